#pragma once
// A common-controls toolbar as a Qt widget: a row of image buttons kept as
// TBBUTTON records, each shown by a QToolButton.
//
// A click sends WM_COMMAND (LOWORD = the button's command id, HIWORD 0,
// lParam the toolbar) to the window the toolbar reports to: the nearest
// message-answering window around it (for an embedded toolbar, its relay
// static). The command is delivered after the click has been worked off, as
// a menu command is. A check button toggles its checked state first; a
// check-group button becomes checked and releases the others of its group.
// With TBSTYLE_TOOLTIPS, resting the mouse on a button asks the same window
// for the text with WM_NOTIFY / TTN_NEEDTEXT; an empty answer shows no tip.
// A button shows the status prompt of its command (the string-table text
// before the line break) in the status bar of the frame around it.
//
// Interface thread only.

#include "app/toolbar_button.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QToolBar>

#include <vector>

class QAction;
class QRect;

class CToolBarCtrl : public QToolBar, public CWnd {
public:
    explicit CToolBarCtrl(QWidget* parent = nullptr);
    ~CToolBarCtrl() override;

    // Makes the control a child of pParentWnd. Styles honoured: WS_VISIBLE,
    // TBSTYLE_TOOLTIPS, TBSTYLE_FLAT (buttons drawn raised only under the
    // mouse), CCS_NORESIZE (keep rect; otherwise the control spans its
    // parent's width along the top, at its own height, as it follows the
    // parent's size). CCS_NODIVIDER is what Qt draws anyway.
    void Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID);
    UINT GetDlgCtrlID() const { return m_nID; }
    DWORD GetStyle() const { return m_dwStyle; }

    // Size of each button image (16 x 15 until set).
    BOOL SetBitmapSize(QSize size);
    QSize GetBitmapSize() const { return m_bitmapSize; }
    // Cuts nNumButtons images of the bitmap size, left to right, from the
    // bitmap resource nBitmapID (or from bitmap) and appends them to the
    // control's images. A toolbar resource serves as the bitmap of its own
    // id: its images side by side in button order. Light grey (192, 192, 192) is transparent in a
    // bitmap without an alpha channel. Returns the index of the first new
    // image, -1 when the bitmap does not exist.
    int AddBitmap(int nNumButtons, UINT nBitmapID);
    int AddBitmap(int nNumButtons, const QPixmap& bitmap);

    BOOL AddButtons(int nNumButtons, const TBBUTTON* pButtons);
    BOOL InsertButton(int nIndex, const TBBUTTON* pButton);
    BOOL DeleteButton(int nIndex);
    int GetButtonCount() const { return int(m_buttons.size()); }
    // The record as the control holds it (TBSTATE_ENABLED set = enabled);
    // TBSTATE_PRESSED is set while the button is held down.
    BOOL GetButton(int nIndex, TBBUTTON* pButton) const;
    // Index of the first button with command nID, -1 when none.
    int CommandToIndex(UINT nID) const;
    // The button's rectangle in the control; FALSE for a hidden button or a
    // bad index.
    BOOL GetItemRect(int nIndex, QRect* pRect) const;

    // Adds the images and buttons of the program's toolbar resource
    // nIDResource (0 entries as separators), all enabled. FALSE when the
    // resource does not exist.
    BOOL LoadToolBar(UINT nIDResource);

    // The tooltip text of the button at nIndex, asked from the window the
    // toolbar reports to (TTN_NEEDTEXT); empty without TBSTYLE_TOOLTIPS.
    QString GetToolTipText(int nIndex);

    // The widget that shows the button at nIndex (a QToolButton, or the
    // separator's widget), null for a bad index.
    QWidget* GetButtonWidget(int nIndex) const;

protected:
    // Puts record button at nIndex in place of the one there, changing only
    // what differs, so that only that button is repainted; a button that
    // becomes or stops being a separator (or a separator of another width)
    // is replaced, which lays out the whole row again.
    void ReplaceButton(int nIndex, const TBBUTTON& button);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Button {
        TBBUTTON tb;
        QAction* action = nullptr;
    };

    QAction* MakeAction(const TBBUTTON& button);
    void Apply(const Button& entry, const TBBUTTON* pOld);
    QIcon IconFor(const TBBUTTON& button) const;
    void OnTriggered(QAction* action);
    void FitToParent();

    std::vector<Button> m_buttons;
    std::vector<QPixmap> m_images;
    QSize m_bitmapSize{16, 15};
    DWORD m_dwStyle = 0;
    UINT m_nID = 0;
    bool m_bFitToParent = false; // created without CCS_NORESIZE in a parent
};
