/*
 * Builds the row of panes and keeps their texts current. SetIndicators fills m_panes, and the
 * other methods address a pane by its index there: pane 0 has no label and stands for the bar's
 * own message, the later ones each have a QLabel. In the idle pass UpdateLockPanes writes the lock
 * panes from the keyboard state, while UpdatePanesFrom sends a CStatusPaneCmdUI along a command
 * route, whose SetText comes back through SetPaneText. AnswerBorrower lends out the progress
 * control and writes pane 0 for other windows.
 */
#include "app/progress_status_bar.h"

#include "app/lock_indicators.h"
#include "platform/cmd/cmd_target.h"
#include "platform/cmd/idle_update.h"
#include "platform/msg/message_params.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// Room around a pane's text, as the panes' borders take it.
constexpr int kPaneMargin = 6;

// Whether lock indicator nID is on; false for every other id.
bool LockOn(UINT nID, const LockStates& states)
{
    switch (nID) {
    case ID_INDICATOR_KANA:
        return states.bKana;
    case ID_INDICATOR_CAPS:
        return states.bCaps;
    case ID_INDICATOR_NUM:
        return states.bNum;
    case ID_INDICATOR_SCRL:
        return states.bScroll;
    default:
        return false;
    }
}

bool IsLockIndicator(UINT nID)
{
    return nID == ID_INDICATOR_KANA || nID == ID_INDICATOR_CAPS || nID == ID_INDICATOR_NUM ||
           nID == ID_INDICATOR_SCRL;
}

// The update object of one pane: SetText writes the pane.
class CStatusPaneCmdUI : public CCmdUI {
public:
    CStatusPaneCmdUI(CProgressStatusBar& bar, int nIndex) : m_bar(bar), m_nPane(nIndex) {}
    void SetText(const QString& strText) override
    {
        // Idle passes come again and again, so a text that has not changed is not written a second
        // time.
        if (m_bar.GetPaneText(m_nPane) != strText)
            m_bar.SetPaneText(m_nPane, strText);
    }

private:
    CProgressStatusBar& m_bar;
    int m_nPane;
};

} // namespace

CProgressStatusBar::CProgressStatusBar(QWidget* pParent) : QStatusBar(pParent)
{
    setSizeGripEnabled(true);
    m_wndProgress.setParent(this);
    m_wndProgress.setObjectName(ControlName("progress", IDC_STATUS_PROGRESS));
    // Width and height are right minus left and bottom minus top: 140 by 15 pixels.
    m_wndProgress.setGeometry(120, 3, 260 - 120, 18 - 3);
    m_wndProgress.hide();
    AfxAddIdleUpdate(this, [this] { UpdateLockPanes(); });
}

// The labels are children of the bar and Qt deletes them with it. m_wndProgress is a member: it is
// destroyed before the QStatusBar part and leaves the child list then, so Qt does not delete it
// again.
CProgressStatusBar::~CProgressStatusBar() = default;

// Replaces all panes, so label pointers and indexes from before the call are void. A null
// lpIDArray makes nIDCount separator panes.
void CProgressStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    ClearPanes();
    clearMessage();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        if (i > 0) {
            pane.pLabel = new QLabel(this);
            pane.pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            pane.pLabel->setFrameShape(QFrame::Panel);
            pane.pLabel->setFrameShadow(QFrame::Sunken);
            // Measured from the full string even though a lock pane may be empty, so the panes do
            // not shift when a lock goes on or off.
            if (pane.nID != ID_SEPARATOR)
                pane.cxWidth = fontMetrics().horizontalAdvance(LoadResString(pane.nID));
            ApplyPaneWidth(pane);
            addPermanentWidget(pane.pLabel);
        } else {
            // Only recorded for GetPaneInfo: ApplyPaneWidth does nothing for a pane without a
            // label.
            pane.nStyle = SBPS_STRETCH;
        }
        m_panes.push_back(pane);
    }
    // Over the panes, so that a borrower's progress is never hidden.
    m_wndProgress.raise();
    // Fills the new lock panes at once instead of leaving them empty until the next idle pass.
    UpdateLockPanes();
}

UINT CProgressStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[std::size_t(nIndex)].nID : ID_SEPARATOR;
}

// The first match wins, so ID_SEPARATOR finds the leftmost separator pane.
int CProgressStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[std::size_t(i)].nID == nIDFind)
            return i;
    }
    return -1;
}

void CProgressStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[std::size_t(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxWidth = cxWidth;
    ApplyPaneWidth(pane);
}

void CProgressStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // A bad index still sets all three outputs, so the caller never reads values left unset.
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = ID_SEPARATOR;
        nStyle = SBPS_NORMAL;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[std::size_t(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxWidth;
}

BOOL CProgressStatusBar::SetPaneText(int nIndex, const QString& strText)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    const Pane& pane = m_panes[std::size_t(nIndex)];
    // Without a timeout the message stays until it is replaced or cleared.
    if (!pane.pLabel) {
        if (strText.isEmpty())
            clearMessage();
        else
            showMessage(strText);
        return TRUE;
    }
    pane.pLabel->setText(strText);
    return TRUE;
}

QString CProgressStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return {};
    const Pane& pane = m_panes[std::size_t(nIndex)];
    return pane.pLabel ? pane.pLabel->text() : currentMessage();
}

void CProgressStatusBar::UpdateLockPanes()
{
    bool bAny = false;
    for (const Pane& pane : m_panes)
        bAny = bAny || IsLockIndicator(pane.nID);
    // Spares bars without lock panes the keyboard query in each idle pass.
    if (!bAny)
        return;
    const LockStates states = ReadLockStates();
    for (const Pane& pane : m_panes) {
        if (!pane.pLabel || !IsLockIndicator(pane.nID))
            continue;
        const QString strText = states.bKnown && LockOn(pane.nID, states) ? LoadResString(pane.nID) : QString();
        if (pane.pLabel->text() != strText)
            pane.pLabel->setText(strText);
    }
}

void CProgressStatusBar::ApplyPaneWidth(Pane& pane)
{
    if (!pane.pLabel)
        return;
    // The margin is added here and not kept in cxWidth: a pane given 40 is 46 pixels wide, and
    // GetPaneInfo still reports 40.
    pane.pLabel->setFixedWidth(pane.cxWidth + kPaneMargin);
    pane.pLabel->setEnabled(!(pane.nStyle & SBPS_DISABLED));
    if (pane.nStyle & SBPS_NOBORDERS)
        pane.pLabel->setFrameShape(QFrame::NoFrame);
    else
        pane.pLabel->setFrameShape(QFrame::Panel);
    pane.pLabel->setFrameShadow(pane.nStyle & SBPS_POPOUT ? QFrame::Raised : QFrame::Sunken);
}

void CProgressStatusBar::ClearPanes()
{
    for (Pane& pane : m_panes) {
        if (pane.pLabel) {
            // removeWidget only takes the label out of the bar's layout; the delete is what frees
            // it.
            removeWidget(pane.pLabel);
            delete pane.pLabel;
        }
    }
    m_panes.clear();
}

void CProgressStatusBar::UpdatePanesFrom(CCmdTarget* pTarget, int nFirst, int nLast)
{
    // Starts at 1 even when nFirst is 0, so that an unanswered id cannot clear the message pane.
    // An nLast past the end stops at the last pane.
    for (int nPane = std::max(nFirst, 1); nPane <= nLast && nPane < GetCount(); ++nPane) {
        CStatusPaneCmdUI cmdUI(*this, nPane);
        cmdUI.m_nID = GetItemID(nPane);
        cmdUI.m_nIndex = UINT(nPane);
        cmdUI.m_nIndexMax = UINT(GetCount());
        if (cmdUI.m_nID == ID_SEPARATOR)
            continue;
        if (!cmdUI.DoUpdate(pTarget, FALSE))
            cmdUI.SetText(QString());
    }
}

BOOL CProgressStatusBar::AnswerBorrower(UINT message, WPARAM wParam, LRESULT& lResult)
{
    switch (message) {
    case UM_GET_PROGRESS_CTRL:
        // The pointer travels as an integer. The bar keeps ownership, so a borrower must not
        // delete the control or use it after the bar is gone.
        lResult = reinterpret_cast<LRESULT>(&m_wndProgress);
        return TRUE;
    case UM_SET_STATUS_TEXT:
        SetPaneText(0, ParamText(LPARAM(wParam)));
        // Paints now, since a borrower busy with a long operation may not return to the event loop
        // for a while.
        repaint();
        lResult = 0;
        return TRUE;
    default:
        return FALSE;
    }
}
