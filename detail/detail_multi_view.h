#pragma once
// The lower pane of the detail window's left column: a tab window with the
// "Comment" tab (CDetailCommentView) and the "Infomation" tab
// (CDetailInfoView), a close button that hides the pane (UM_TOGGLE_PANE 2
// to the frame) and a grip under it at the pane's left edge. Each tab view
// scrolls with its own bars, which the pane names to whoever asks
// (UM_GET_TAB_SCROLLBAR).

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QWidget>

class CDetailCommentView;
class CDetailInfoView;
class CPaneCloseButton;
class QScrollBar;
class QStackedWidget;
class QTabBar;

class CDetailMultiView : public QWidget, public CView {
public:
    explicit CDetailMultiView(QWidget* pParent = nullptr);
    ~CDetailMultiView() override;

    // Both tab views' first updates (they are views of the same document).
    void OnInitialUpdate() override;

    // The scroll bar kept for a tab view, vertical or horizontal; null for
    // a widget that is no tab view here.
    QScrollBar* GetTabScrollBar(bool bVertical, QWidget* pView) const;

    QTabBar* GetTabBar() const { return m_pTabs; }
    void ActivateTab(int nTab);

    CDetailCommentView* m_pCommentView;
    CDetailInfoView* m_pInfoView;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QWidget* m_pTabWindow;
    QStackedWidget* m_pStack;
    QTabBar* m_pTabs;
    CPaneCloseButton* m_pClose;
};
