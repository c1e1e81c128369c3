#pragma once
// The splash window shown while the program starts: bitmap 220 (634 x 268
// pixels) in a popup without caption or border, centred on the screen.
//
// The object lives as long as the application object; its window exists
// only while the splash is up (Create makes it, DestroyWindow ends it).

#include "platform/core/wintypes.h"

#include <QPointer>
#include <QWidget>

class CSplashDlg {
public:
    // The splash picture's size.
    static constexpr int kWidth = 634;
    static constexpr int kHeight = 268;

    CSplashDlg() = default;
    ~CSplashDlg() { delete m_wnd.data(); }
    CSplashDlg(const CSplashDlg&) = delete;
    CSplashDlg& operator=(const CSplashDlg&) = delete;

    // Makes the window, owned by pParent (the main window), not yet shown.
    void Create(QWidget* pParent);
    // The window, null when there is none.
    QWidget* GetSafeHwnd() const { return m_wnd.data(); }
    // Hides the window and lets it go once the current event is handled
    // (the splash may be closed from inside one of its own events). From
    // here on the object has no window.
    void DestroyWindow()
    {
        if (QWidget* pWnd = m_wnd.data()) {
            m_wnd.clear();
            pWnd->hide();
            pWnd->deleteLater();
        }
    }

private:
    QPointer<QWidget> m_wnd;
};
