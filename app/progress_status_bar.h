#pragma once
// The status bar of the main window and of the detail window: a row of
// panes with a progress control inside that other windows borrow.
//
// Pane 0 is the message pane (the bar's own message text: prompts and
// texts set by the frame); the other panes sit at the right, each with a
// fixed width. A pane whose id is one of the lock indicators shows the
// indicator's text while that lock is on, and stays empty while it is off
// or when the window system does not tell (see lock_indicators.h). The
// lock panes follow the keyboard in the idle pass.
//
// The progress control lies over the message pane at (120, 3)-(260, 18)
// and is hidden until a borrower shows it. The main window and the detail
// window answer their borrowers through AnswerBorrower.

#include "app/progress_ctrl.h"
#include "platform/core/wintypes.h"
#include "res/command_ids.h"

#include <QStatusBar>
#include <QString>

#include <vector>

class CCmdTarget;
class QLabel;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CProgressStatusBar : public QStatusBar {
public:
    explicit CProgressStatusBar(QWidget* pParent = nullptr);
    ~CProgressStatusBar() override;

    // The panes, one per id in order (ID_SEPARATOR for a pane without an
    // id); texts are cleared. A named pane is as wide as its string's text,
    // a separator pane has width 0 until SetPaneInfo gives it one.
    void SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    // The index of the pane with this id, -1 when none.
    int CommandToIndex(UINT nIDFind) const;

    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;

    BOOL SetPaneText(int nIndex, const QString& strText);
    QString GetPaneText(int nIndex) const;

    // Shows the current lock states in the lock panes (run in every idle pass).
    void UpdateLockPanes();
    // Runs the update handlers of panes nFirst to nLast on pTarget's route
    // (in the idle pass): each pane shows the text its handler sets, and a
    // pane whose id no handler on the route answers is emptied.
    void UpdatePanesFrom(CCmdTarget* pTarget, int nFirst, int nLast);

    // What a frame answers for the windows that borrow its bar:
    // UM_GET_PROGRESS_CTRL gives the progress control, UM_SET_STATUS_TEXT
    // shows wParam's text in the message pane at once. TRUE with the answer
    // in lResult for those two; FALSE for any other message.
    BOOL AnswerBorrower(UINT message, WPARAM wParam, LRESULT& lResult);

    CProgressCtrl m_wndProgress;

private:
    struct Pane {
        UINT nID = ID_SEPARATOR;
        UINT nStyle = SBPS_NORMAL;
        int cxWidth = 0;
        QLabel* pLabel = nullptr; // null for pane 0, the bar's message
    };

    void ApplyPaneWidth(Pane& pane);
    void ClearPanes();

    std::vector<Pane> m_panes;
};
