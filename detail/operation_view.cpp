/*
 * Builds one button for each entry of a static table and shows the group that fits the current
 * record kind. A click goes through OnButtonClicked, which first settles the toggle flags and the
 * buttons' looks and then tells the frame by message or command; launch alone acts without the
 * frame. The flags and the latched looks change together through SetLatched and Release. The frame
 * record is picked up in OnInitialUpdate, and until then launch does nothing.
 */
#include "detail/operation_view.h"

#include "app/hover_button.h"
#include "app/ui_font.h"
#include "data/field_items.h"
#include "detail/detail_frame.h"
#include "detail/related_app.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/core/syscolors.h"
#include "res/command_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

struct COperationView::ButtonInfo {
    UINT nID;
    UINT nTextId;
    UINT nIcon;
    UINT nIconHot;
    int nRow; // row of the column, from the top
};

namespace {

// These groups only say which buttons belong together; the place of a button comes from its nRow
// in kButtons, not from the order here.
constexpr COperationView::ButtonId kZoomGroup[] = {IDC_OP_ZOOM_IN, IDC_OP_ZOOM_OUT,
                                                   IDC_OP_SCROLL, IDC_OP_FIT,
                                                   IDC_OP_ACTUAL_SIZE};
constexpr COperationView::ButtonId kPlayGroup[] = {IDC_OP_PLAY, IDC_OP_STOP,
                                                   IDC_OP_PAUSE, IDC_OP_BACK,
                                                   IDC_OP_FORWARD};
constexpr COperationView::ButtonId kVideoGroup[] = {IDC_OP_CAPTURE, IDC_OP_THUMBNAIL};

// The separator's lines from the top: white to the button shadow.
constexpr int kSeparatorLines = 3;

} // namespace

// The index of an entry is also the index of its button in m_buttons, so that array must be as
// long as this table (13), or CreateButtons writes past its end. Rows repeat between groups, as
// with zoom in, launch and play in row 0, because one group is shown at a time; within a group
// they must differ.
static const COperationView::ButtonInfo kButtons[] = {
    {IDC_OP_ZOOM_IN, IDS_OP_ZOOM_IN, IDI_OP_ZOOM_IN, IDI_OP_ZOOM_IN_HOT, 0},
    {IDC_OP_ZOOM_OUT, IDS_OP_ZOOM_OUT, IDI_OP_ZOOM_OUT, IDI_OP_ZOOM_OUT_HOT, 1},
    {IDC_OP_SCROLL, IDS_OP_SCROLL, IDI_OP_SCROLL, IDI_OP_SCROLL_HOT, 2},
    {IDC_OP_FIT, IDS_OP_FIT, IDI_OP_FIT, IDI_OP_FIT_HOT, 3},
    {IDC_OP_ACTUAL_SIZE, IDS_OP_ACTUAL_SIZE, IDI_OP_ACTUAL_SIZE, IDI_OP_ACTUAL_SIZE_HOT, 4},
    {IDC_OP_LAUNCH, IDS_OP_LAUNCH, IDI_OP_LAUNCH, IDI_OP_LAUNCH_HOT, 0},
    {IDC_OP_PLAY, IDS_OP_PLAY, IDI_MEDIA_PLAY, IDI_MEDIA_PLAY + 1, 0},
    {IDC_OP_STOP, IDS_OP_STOP, IDI_MEDIA_STOP, IDI_MEDIA_STOP + 1, 1},
    {IDC_OP_PAUSE, IDS_OP_PAUSE, IDI_MEDIA_PAUSE, IDI_MEDIA_PAUSE + 1, 2},
    {IDC_OP_BACK, IDS_OP_BACK, IDI_OP_BACK, IDI_OP_BACK_HOT, 3},
    {IDC_OP_FORWARD, IDS_OP_FORWARD, IDI_OP_FORWARD, IDI_OP_FORWARD_HOT, 4},
    {IDC_OP_CAPTURE, IDS_OP_CAPTURE, IDI_OP_CAPTURE, IDI_OP_CAPTURE_HOT, 5},
    {IDC_OP_THUMBNAIL, IDS_OP_THUMBNAIL, IDI_OP_THUMBNAIL, IDI_OP_THUMBNAIL_HOT, 6},
};

COperationView::COperationView(QWidget* pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("operation_view"));
    setAutoFillBackground(false);
    CreateButtons();
    // The panel keeps its buttons' states itself: the framework's updates
    // never enable or disable them.
    OnUpdateCommandUI(IDC_OP_ZOOM_IN, [](CCmdUI*) {});
}

COperationView::~COperationView() = default;

void COperationView::CreateButtons()
{
    const QFont font = UiFont(12);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonInfo& info = kButtons[i];
        auto* pButton = new CHoverButton(this);
        pButton->setObjectName(QStringLiteral("button_%1").arg(info.nID));
        pButton->SetDlgCtrlID(info.nID);
        pButton->m_nTextId = info.nTextId;
        pButton->m_nIconId = info.nIcon;
        pButton->m_nIconIdHot = info.nIconHot;
        pButton->setFont(font);
        pButton->setFocusPolicy(Qt::NoFocus);
        // Stays hidden until SetMode names a kind with a group.
        pButton->hide();
        const UINT nID = info.nID;
        connect(pButton, &QAbstractButton::clicked, this, [this, nID] { OnButtonClicked(nID); });
        // Fit alone needs the filter, because its double-click means something other than two
        // clicks.
        if (nID == IDC_OP_FIT)
            pButton->installEventFilter(this);
        m_buttons[i] = pButton;
    }
}

CHoverButton* COperationView::GetButton(UINT nID) const
{
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        if (kButtons[i].nID == nID)
            return m_buttons[i];
    }
    return nullptr;
}

void COperationView::OnInitialUpdate()
{
    CDetailFrame* pFrame = dynamic_cast<CDetailFrame*>(CFrameWnd::FromWidget(this));
    // A pointer into the frame's record, not a copy, so it is valid only as long as that record
    // lives.
    m_pRecord = pFrame ? &pFrame->GetRecord() : nullptr;
}

LRESULT COperationView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered here so that the idle pass over command states does not reach CView.
    if (message == WM_IDLEUPDATECMDUI)
        return 0;
    return CView::WindowProc(message, wParam, lParam);
}

// --- groups and states ---------------------------------------------------------

std::vector<UINT> COperationView::ShownGroup() const
{
    std::vector<UINT> group;
    switch (m_nMode) {
    case RECTYPE_IMAGE:
        group.assign(std::begin(kZoomGroup), std::end(kZoomGroup));
        break;
    case RECTYPE_SOUND:
        group.assign(std::begin(kPlayGroup), std::end(kPlayGroup));
        break;
    case RECTYPE_VIDEO:
        // Video takes the whole play group and adds its own buttons below it.
        group.assign(std::begin(kPlayGroup), std::end(kPlayGroup));
        group.insert(group.end(), std::begin(kVideoGroup), std::end(kVideoGroup));
        break;
    case RECTYPE_PROGRAM:
    case RECTYPE_OTHER:
        group.push_back(IDC_OP_LAUNCH);
        break;
    // An unknown kind gives an empty group: SetMode then hides all buttons and paintEvent draws no
    // separators.
    default:
        break;
    }
    return group;
}

// Leaves the toggles alone; ResetToggles is the call that releases them. The repaint is needed
// because the separators depend on the group.
void COperationView::SetMode(UINT nKind)
{
    if (nKind == m_nMode)
        return;
    m_nMode = nKind;
    update();
    const std::vector<UINT> group = ShownGroup();
    for (size_t i = 0; i < std::size(kButtons); ++i)
        m_buttons[i]->setVisible(std::find(group.begin(), group.end(), kButtons[i].nID) != group.end());
}

void COperationView::SetLatched(UINT nID, BOOL bLatched)
{
    if (CHoverButton* pButton = GetButton(nID)) {
        pButton->m_bLatched = bLatched;
        // Draws at once rather than at the next paint event, so the button already looks right
        // when the handler goes on to send its message.
        pButton->repaint();
    }
}

// The caller must pass the flag and the button id that belong together; nothing here checks the
// pair.
void COperationView::Release(BOOL& bFlag, UINT nID)
{
    bFlag = FALSE;
    SetLatched(nID, FALSE);
}

// Changes the panel only: no message tells the frame that a tool was released.
void COperationView::ResetToggles(BOOL bKeepFit)
{
    Release(m_bZoomIn, IDC_OP_ZOOM_IN);
    Release(m_bZoomOut, IDC_OP_ZOOM_OUT);
    Release(m_bScroll, IDC_OP_SCROLL);
    Release(m_bPaused, IDC_OP_PAUSE);
    if (!bKeepFit)
        Release(m_bFitLocked, IDC_OP_FIT);
    m_bPauseAvailable = FALSE;
}

void COperationView::SetPauseState(BOOL bAvailable, BOOL bPaused)
{
    m_bPauseAvailable = bAvailable;
    // Compares truth, not value: 1 and 2 both mean paused, so going from one to the other neither
    // stores nor repaints.
    if ((bPaused != FALSE) != (m_bPaused != FALSE)) {
        m_bPaused = bPaused;
        SetLatched(IDC_OP_PAUSE, bPaused);
    }
}

void COperationView::RepaintLeftEdge()
{
    repaint(QRect(0, 0, 2, height()));
}

// --- buttons -----------------------------------------------------------------

void COperationView::SendToFrame(UINT message, WPARAM wParam)
{
    SendMessageTo(CFrameWnd::FromWidget(this), message, wParam, 0);
}

// A posted command runs after the click handler has returned; a sent one is finished before the
// next line.
void COperationView::SendCommand(UINT nID, bool bPost)
{
    CFrameWnd* pFrame = CFrameWnd::FromWidget(this);
    if (bPost)
        PostMessageTo(pFrame, WM_COMMAND, WPARAM(nID), 0);
    else
        SendMessageTo(pFrame, WM_COMMAND, WPARAM(nID), 0);
}

void COperationView::OnButtonClicked(UINT nID)
{
    switch (nID) {
    case IDC_OP_ZOOM_IN:
        // The three zoom toggles follow one order: release the rivals, flip the own flag, latch
        // the button, then send the new state. With zoom in held, a click on zoom out clears
        // m_bZoomIn, sets m_bZoomOut and sends UM_ZOOM_OUT_TOOL with 1; no message says that zoom
        // in went off, so the receiver must take the new tool as a replacement. A second click on
        // the same button sends 0.
        Release(m_bZoomOut, IDC_OP_ZOOM_OUT);
        Release(m_bScroll, IDC_OP_SCROLL);
        Release(m_bFitLocked, IDC_OP_FIT);
        m_bZoomIn = !m_bZoomIn;
        SetLatched(IDC_OP_ZOOM_IN, m_bZoomIn);
        SendToFrame(UM_ZOOM_IN_TOOL, WPARAM(m_bZoomIn));
        break;
    case IDC_OP_ZOOM_OUT:
        Release(m_bZoomIn, IDC_OP_ZOOM_IN);
        Release(m_bScroll, IDC_OP_SCROLL);
        Release(m_bFitLocked, IDC_OP_FIT);
        m_bZoomOut = !m_bZoomOut;
        SetLatched(IDC_OP_ZOOM_OUT, m_bZoomOut);
        SendToFrame(UM_ZOOM_OUT_TOOL, WPARAM(m_bZoomOut));
        break;
    case IDC_OP_SCROLL:
        Release(m_bZoomIn, IDC_OP_ZOOM_IN);
        Release(m_bZoomOut, IDC_OP_ZOOM_OUT);
        Release(m_bFitLocked, IDC_OP_FIT);
        m_bScroll = !m_bScroll;
        SetLatched(IDC_OP_SCROLL, m_bScroll);
        SendToFrame(UM_PAN_TOOL, WPARAM(m_bScroll));
        break;
    case IDC_OP_FIT:
        // A single click drops the scroll tool but leaves zoom in and zoom out as they are. While
        // fit is locked, no message follows.
        Release(m_bScroll, IDC_OP_SCROLL);
        if (!m_bFitLocked)
            SendToFrame(UM_ZOOM_FIT);
        break;
    case IDC_OP_ACTUAL_SIZE:
        // Actual size and a sticky fit exclude each other, so the lock goes before the message.
        Release(m_bFitLocked, IDC_OP_FIT);
        SendToFrame(UM_ZOOM_ACTUAL_SIZE);
        break;
    case IDC_OP_LAUNCH:
        if (m_pRecord)
            LaunchRelatedApplication(m_pRecord->RelatedAppExePath, *m_pRecord);
        break;
    case IDC_OP_PLAY:
    case IDC_OP_STOP:
        // Posted, so the pause button is released below before the frame handles the command.
        SendCommand(nID == IDC_OP_PLAY ? ID_MEDIA_PLAY : ID_MEDIA_STOP, true);
        if (m_bPaused)
            Release(m_bPaused, IDC_OP_PAUSE);
        break;
    case IDC_OP_PAUSE:
        if (m_bPauseAvailable) {
            // The flag flips before the command is sent; if the frame answers with SetPauseState
            // and the same state, that call changes nothing more.
            m_bPaused = !m_bPaused;
            SetLatched(IDC_OP_PAUSE, m_bPaused);
            SendCommand(ID_MEDIA_PAUSE, false);
        } else if (CHoverButton* pButton = GetButton(IDC_OP_PAUSE)) {
            // Without a sound or video to pause, the click only restores the button's look.
            pButton->repaint();
        }
        break;
    case IDC_OP_BACK:
        SendCommand(ID_MEDIA_PREV, false);
        break;
    case IDC_OP_FORWARD:
        SendCommand(ID_MEDIA_NEXT, false);
        break;
    case IDC_OP_CAPTURE:
        SendCommand(ID_MEDIA_CAPTURE, false);
        break;
    case IDC_OP_THUMBNAIL:
        SendCommand(ID_MEDIA_INDEX, false);
        break;
    default:
        break;
    }
}

// Also undoes the lock: a double-click on a locked fit releases it. From the unlocked state, the
// first click sends UM_ZOOM_FIT and the double-click then locks.
void COperationView::OnFitDoubleClicked()
{
    Release(m_bZoomIn, IDC_OP_ZOOM_IN);
    Release(m_bZoomOut, IDC_OP_ZOOM_OUT);
    Release(m_bScroll, IDC_OP_SCROLL);
    // Sent before the lock flips, so IsFitLocked still gives the old state while the frame handles
    // it.
    SendToFrame(UM_ZOOM_TOOLS_OFF);
    m_bFitLocked = !m_bFitLocked;
    SetLatched(IDC_OP_FIT, m_bFitLocked);
}

bool COperationView::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The second press of a double-click is the double-click alone: the
    // first click has already fitted once, and the release that follows
    // clicks nothing.
    if (pEvent->type() == QEvent::MouseButtonDblClick && pWatched == GetButton(IDC_OP_FIT)) {
        OnFitDoubleClicked();
        return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

// --- layout and painting -------------------------------------------------------

void COperationView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // Hidden buttons are placed too, so SetMode has only to show them. With the default measures,
    // row 2 starts at 3 + 2 * (20 + 3) = 49. A change to the measures takes effect at the next
    // resize.
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const int y = m_nTop + kButtons[i].nRow * (m_nButtonHeight + m_nGap);
        m_buttons[i]->setGeometry(m_nLeft, y, m_nButtonWidth, m_nButtonHeight);
    }
}

void COperationView::DrawSeparator(QPainter& painter, int y) const
{
    const QColor shadow = GetSysQColor(COLOR_BTNSHADOW);
    const QColor lines[kSeparatorLines] = {QColor(255, 255, 255), QColor(192, 192, 192), shadow};
    for (int i = 0; i < kSeparatorLines; ++i)
        painter.fillRect(QRect(m_nLeft, y + i, m_nButtonWidth, 1), lines[i]);
}

void COperationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GetSysQColor(COLOR_BTNFACE));
    const std::vector<UINT> group = ShownGroup();
    if (!group.empty()) {
        DrawSeparator(painter, m_nTop - kSeparatorLines);
        if (m_nMode == RECTYPE_IMAGE || m_nMode == RECTYPE_VIDEO) {
            // The lower separator goes right under the lowest button shown. For a picture that is
            // row 4, which gives 3 + 5 * 23 - 3 = 115, the first line below a button that covers
            // 95 to 114.
            int nLastRow = 0;
            for (const ButtonInfo& info : kButtons) {
                if (std::find(group.begin(), group.end(), info.nID) != group.end())
                    nLastRow = std::max(nLastRow, info.nRow);
            }
            DrawSeparator(painter, m_nTop + (nLastRow + 1) * (m_nButtonHeight + m_nGap) - m_nGap);
        }
    }
    // Drawn last, over the top line of the upper separator, which starts at 0 when m_nTop is 3.
    painter.fillRect(QRect(0, 0, width(), 1), GetSysQColor(COLOR_BTNHIGHLIGHT));
    painter.fillRect(QRect(width() - 1, 0, 1, height()), GetSysQColor(COLOR_BTNSHADOW));
}
