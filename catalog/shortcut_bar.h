#pragma once
// The shortcut bar: a column of folding groups ("bars"). Each bar is a
// button with its label and a window (usually an icon list); one bar is
// active and its window fills the room between the buttons of the bars
// above it (at the top) and of the bars below it (at the bottom). Clicking
// a button makes its bar the active one.
//
// Dragged records and files are dropped on the active bar's window: the
// frame asks GetActiveBarWnd / ActiveBarWndContains where a drag is.
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolButton;

// Bar style: the bar buttons are drawn flat and light up under the mouse.
constexpr DWORD SEC_OBS_BUTTONFEEDBACK = 0x10;

class SECShortcutBar : public QWidget, public CWnd {
public:
    explicit SECShortcutBar(QWidget* parent = nullptr);
    ~SECShortcutBar() override;

    // Adds a bar for pWnd (which becomes a child of the shortcut bar) with
    // the label on its button; returns its index. The first bar added is
    // the active one until another is activated.
    int AddBar(QWidget* pWnd, const QString& strLabel);
    int GetBarCount() const { return int(m_bars.size()); }
    // Null for an index out of range or a window already destroyed.
    QWidget* GetBarWnd(int nIndex) const;
    QString GetBarLabel(int nIndex) const;
    // The bar that holds pWnd, -1 for none.
    int FindBar(const QWidget* pWnd) const;

    int GetActiveIndex() const { return m_nActive; }
    QWidget* GetActiveBarWnd() const { return GetBarWnd(m_nActive); }
    void ActivateBar(int nIndex);

    // True when the screen point lies in the active bar's window.
    bool ActiveBarWndContains(const QPoint& ptScreen) const;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Bar {
        QPointer<QWidget> pWnd;
        QString strLabel;
        QToolButton* pButton = nullptr;
    };

    void ApplyStyle(QToolButton* pButton) const;
    void Relayout();
    int ButtonHeight() const;

    QList<Bar> m_bars;
    int m_nActive = -1;
    DWORD m_dwStyle = 0;
};
