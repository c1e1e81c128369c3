#pragma once
// The tab control of the main record view: a strip of tabs along its top
// and, under it, the framed area where the view of the chosen tab lies. The
// views are children of this control; their owner lays them out inside the
// frame. Choosing a tab with the mouse or the keys calls onSelChange;
// SetCurSel changes the tab quietly.

#include "app/pane_tab_ctrl.h"

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

class CRecordTabCtrl : public QWidget {
public:
    // The height of the tab row: the views start this far below the top.
    static constexpr int kTabRowHeight = 24;

    explicit CRecordTabCtrl(QWidget* parent = nullptr);

    int InsertItem(int nItem, const QString& strText, const QIcon& icon);
    int GetItemCount() const { return m_pBar->count(); }
    int GetCurSel() const { return m_pBar->currentIndex(); }
    // The previous tab; no notification.
    int SetCurSel(int nItem);
    CPaneTabCtrl* GetTabBar() const { return m_pBar; }

    // The user chose another tab.
    std::function<void()> onSelChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CPaneTabCtrl* m_pBar;
    bool m_bQuiet = false;
};
