/*
 * Keeps a row of buttons as records in m_buttons, each paired with a QAction for which Qt makes
 * the widget, and passes changes of a record on to both through Apply. Buttons enter through
 * InsertButton, and their iBitmap is an index into m_images, which only grows. A click comes in
 * through OnTriggered, which settles the check states with ReplaceButton and then queues the
 * command. The image size has to be set before images are added, because AddBitmap cuts with the
 * size in force at that moment.
 */
#include "app/toolbar_ctrl.h"

#include "app/parent_wnd.h"
#include "app/res_images.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/command_ui.h"
#include "platform/core/winstyles.h"
#include "res/command_resources.h"

#include <QAction>
#include <QBitmap>
#include <QCoreApplication>
#include <QColor>
#include <QEvent>
#include <QHelpEvent>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRect>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {

bool IsSeparator(const TBBUTTON& button)
{
    return (button.fsStyle & TBSTYLE_SEP) != 0;
}

// A button is its image and a 7 x 6 pixel frame around it.
constexpr QSize kButtonFrame(7, 6);
constexpr int kSeparatorWidth = 8;

// The metrics of a common-controls toolbar: buttons side by side without
// gaps or margins, separators 8 pixels wide. One style serves every
// toolbar; it lives as long as the application.
class ToolBarMetricsStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarItemSpacing:
        case PM_ToolBarItemMargin:
        case PM_ToolBarFrameWidth:
        case PM_ToolBarHandleExtent: return 0;
        case PM_ToolBarSeparatorExtent: return kSeparatorWidth;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

QStyle* ToolBarStyle()
{
    // A widget does not own the style set on it, so the application object does. The QPointer
    // turns null when that object goes, and a later application gets a fresh style instead of a
    // dangling pointer.
    static QPointer<ToolBarMetricsStyle> s_pStyle;
    if (!s_pStyle) {
        s_pStyle = new ToolBarMetricsStyle;
        s_pStyle->setParent(QCoreApplication::instance());
    }
    return s_pStyle;
}

} // namespace

CToolBarCtrl::CToolBarCtrl(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setOrientation(Qt::Horizontal);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(m_bitmapSize);
    setStyle(ToolBarStyle());
    setContentsMargins(0, 0, 0, 0);
    // The signal belongs to the toolbar and covers its actions as a group, so buttons inserted
    // later need no connection of their own.
    connect(this, &QToolBar::actionTriggered, this, [this](QAction* action) { OnTriggered(action); });
}

CToolBarCtrl::~CToolBarCtrl() = default;

void CToolBarCtrl::Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID)
{
    m_dwStyle = dwStyle;
    m_nID = nID;
    if (pParentWnd && parentWidget() != pParentWnd)
        setParent(pParentWnd);
    const bool bFlat = (dwStyle & TBSTYLE_FLAT) != 0;
    // Buttons may have been inserted before Create, when m_dwStyle was still 0; they get their
    // look here. Later ones read m_dwStyle in InsertButton.
    for (const Button& entry : m_buttons) {
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(entry.action)))
            button->setAutoRaise(bFlat);
    }
    m_bFitToParent = !(dwStyle & CCS_NORESIZE) && pParentWnd;
    if (m_bFitToParent) {
        // The parent's resize events now pass through eventFilter, which fits the toolbar again.
        pParentWnd->installEventFilter(this);
        FitToParent();
    } else {
        setGeometry(rect);
    }
    // This comes last because setParent hides a widget, even one that was visible before.
    setVisible((dwStyle & WS_VISIBLE) != 0);
}

// Resizes the buttons already present, but images already in m_images keep the pixels they were
// cut with. With 16 x 15 images a button measures 23 x 21. The cast leaves out separators, whose
// width is their own.
BOOL CToolBarCtrl::SetBitmapSize(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return FALSE;
    m_bitmapSize = size;
    setIconSize(size);
    for (const Button& entry : m_buttons) {
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(entry.action)))
            button->setFixedSize(size + kButtonFrame);
    }
    FitToParent();
    return TRUE;
}

// A bitmap resource is preferred; only when there is none is a strip put together from the toolbar
// resource with the same id. Three images 16 pixels wide give a strip of 48, which the other
// overload cuts apart again. If neither exists the bitmap stays null and the result is -1.
int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    QPixmap bitmap = LoadResBitmap(nBitmapID);
    const ToolbarRes* res = bitmap.isNull() ? FindToolbarResource(nBitmapID) : nullptr;
    if (res && !res->images.empty()) {
        // A toolbar resource's bitmap has the toolbar's id: its images side
        // by side, in button order.
        bitmap = QPixmap(res->width * int(res->images.size()), res->height);
        bitmap.fill(Qt::transparent);
        // The painter ends with this block, so the strip is finished before it is copied.
        QPainter painter(&bitmap);
        int x = 0;
        for (const char* path : res->images) {
            painter.drawPixmap(x, 0, QPixmap(QString::fromUtf8(path)));
            x += res->width;
        }
    }
    return AddBitmap(nNumButtons, bitmap);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, const QPixmap& bitmap)
{
    if (bitmap.isNull() || nNumButtons <= 0)
        return -1;
    // The mask is set on a copy, as the caller's pixmap must stay as it is.
    QPixmap strip = bitmap;
    if (!strip.hasAlphaChannel())
        strip.setMask(strip.createMaskFromColor(QColor(192, 192, 192), Qt::MaskInColor));
    const int nFirst = int(m_images.size());
    const int cx = m_bitmapSize.width();
    // Image i starts at i * cx: with a width of 16, image 2 covers the columns 32 to 47.
    for (int i = 0; i < nNumButtons; ++i)
        m_images.push_back(strip.copy(i * cx, 0, cx, m_bitmapSize.height()));
    return nFirst;
}

BOOL CToolBarCtrl::AddButtons(int nNumButtons, const TBBUTTON* pButtons)
{
    // A count of 0 is accepted even with a null pointer, which is what an empty vector may hand
    // over.
    if (nNumButtons < 0 || (nNumButtons > 0 && !pButtons))
        return FALSE;
    for (int i = 0; i < nNumButtons; ++i)
        InsertButton(GetButtonCount(), &pButtons[i]);
    return TRUE;
}

QAction* CToolBarCtrl::MakeAction(const TBBUTTON& button)
{
    // As a child of the toolbar the action goes with it; DeleteButton deletes it earlier.
    auto* action = new QAction(this);
    action->setSeparator(IsSeparator(button));
    return action;
}

// An index equal to the button count appends. The record, its action and its widget must end up at
// the same position, since the other methods go from index to record to widget.
BOOL CToolBarCtrl::InsertButton(int nIndex, const TBBUTTON* pButton)
{
    if (!pButton || nIndex < 0 || nIndex > GetButtonCount())
        return FALSE;
    Button entry{*pButton, MakeAction(*pButton)};
    // The button widget is made from the action's state as it is added.
    Apply(entry, nullptr);
    // Looked up before the record is inserted, because afterwards nIndex names the new entry. Null
    // makes insertAction append.
    QAction* before = nIndex < GetButtonCount() ? m_buttons[std::size_t(nIndex)].action : nullptr;
    insertAction(before, entry.action);
    m_buttons.insert(m_buttons.begin() + nIndex, entry);
    if (QWidget* widget = widgetForAction(entry.action)) {
        // Tooltip events of the button go to its own widget, so the toolbar has to watch each one.
        widget->installEventFilter(this);
        // A separator given a width keeps it; one without keeps the style's.
        if (IsSeparator(entry.tb) && entry.tb.iBitmap > 0)
            widget->setFixedWidth(entry.tb.iBitmap);
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            button->setFixedSize(m_bitmapSize + kButtonFrame);
            button->setAutoRaise((m_dwStyle & TBSTYLE_FLAT) != 0);
            // Apply ran before the widget existed and could not pass this bit on.
            if (entry.tb.fsState & TBSTATE_PRESSED)
                button->setDown(true);
        }
    }
    FitToParent();
    return TRUE;
}

BOOL CToolBarCtrl::DeleteButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return FALSE;
    QAction* action = m_buttons[std::size_t(nIndex)].action;
    // The action pointer was saved first because erase destroys the entry; the record goes before
    // the action, so m_buttons never holds a deleted one.
    m_buttons.erase(m_buttons.begin() + nIndex);
    removeAction(action);
    delete action;
    FitToParent();
    return TRUE;
}

// The stored record does not follow the mouse, so the pressed bit of the result is read from the
// widget. Only the caller's copy is changed; a separator is returned as stored.
BOOL CToolBarCtrl::GetButton(int nIndex, TBBUTTON* pButton) const
{
    if (!pButton || nIndex < 0 || nIndex >= GetButtonCount())
        return FALSE;
    const Button& entry = m_buttons[std::size_t(nIndex)];
    *pButton = entry.tb;
    if (!IsSeparator(entry.tb)) {
        // Held down by the mouse counts as pressed, as it does for the control.
        auto* button = qobject_cast<QToolButton*>(widgetForAction(entry.action));
        if (button && button->isDown())
            pButton->fsState |= TBSTATE_PRESSED;
        else
            pButton->fsState &= BYTE(~TBSTATE_PRESSED);
    }
    return TRUE;
}

int CToolBarCtrl::CommandToIndex(UINT nID) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // Separators carry command id 0, so without the second test a search for 0 would find one.
        if (UINT(m_buttons[i].tb.idCommand) == nID && !IsSeparator(m_buttons[i].tb))
            return int(i);
    }
    return -1;
}

BOOL CToolBarCtrl::GetItemRect(int nIndex, QRect* pRect) const
{
    QWidget* widget = GetButtonWidget(nIndex);
    // The widget test comes first: a non-null widget proves that nIndex is in range for the access
    // to m_buttons.
    if (!widget || !pRect || (m_buttons[std::size_t(nIndex)].tb.fsState & TBSTATE_HIDDEN))
        return FALSE;
    *pRect = widget->geometry();
    return TRUE;
}

QWidget* CToolBarCtrl::GetButtonWidget(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return nullptr;
    return widgetForAction(m_buttons[std::size_t(nIndex)].action);
}

// Appends to whatever images and buttons the toolbar already has, so the new image indices need
// not start at 0.
BOOL CToolBarCtrl::LoadToolBar(UINT nIDResource)
{
    const ToolbarRes* res = FindToolbarResource(nIDResource);
    if (!res)
        return FALSE;
    // Must precede AddBitmap, which cuts each picture to this size.
    SetBitmapSize(QSize(res->width, res->height));
    int nImage = -1;
    for (const char* path : res->images) {
        // A picture that cannot be loaded gives -1 and adds no image; nImage keeps the first index
        // that was really assigned.
        const int nAdded = AddBitmap(1, QPixmap(QString::fromUtf8(path)));
        if (nImage < 0)
            nImage = nAdded;
    }
    if (nImage < 0)
        nImage = int(m_images.size()); // no pictures: the indices stay in step
    std::vector<TBBUTTON> buttons;
    for (UINT nID : res->buttons) {
        TBBUTTON button;
        if (nID == 0) {
            button.fsStyle = TBSTYLE_SEP;
        } else {
            // Separators use up no image. If the first new image has index 5, the entries {101, 0,
            // 102} become a button with image 5, a separator, and a button with image 6.
            button.iBitmap = nImage++;
            button.idCommand = int(nID);
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = TBSTYLE_BUTTON;
        }
        buttons.push_back(button);
    }
    return AddButtons(int(buttons.size()), buttons.data());
}

QString CToolBarCtrl::GetToolTipText(int nIndex)
{
    if (!(m_dwStyle & TBSTYLE_TOOLTIPS) || nIndex < 0 || nIndex >= GetButtonCount())
        return {};
    const TBBUTTON& button = m_buttons[std::size_t(nIndex)].tb;
    if (IsSeparator(button))
        return {};
    // The receiver writes its text into this local record, which is read as soon as the send
    // returns; the message therefore cannot be queued.
    TOOLTIPTEXT tip;
    tip.hwndFrom = this;
    tip.idFrom = UINT(button.idCommand);
    tip.code = TTN_NEEDTEXT;
    SendMessageTo(ParentWndOf(this), WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&tip));
    return tip.szText;
}

void CToolBarCtrl::ReplaceButton(int nIndex, const TBBUTTON& button)
{
    // GetButton also checks the index, so a bad one ends here without effect.
    TBBUTTON old;
    if (!GetButton(nIndex, &old))
        return;
    // An action's kind and a separator's width are settled when it is inserted, so a change in
    // either needs a new button. After the deletion nIndex is at most the button count, which
    // InsertButton accepts.
    if (IsSeparator(old) != IsSeparator(button) || (IsSeparator(button) && old.iBitmap != button.iBitmap)) {
        DeleteButton(nIndex);
        InsertButton(nIndex, &button);
        return;
    }
    Button& entry = m_buttons[std::size_t(nIndex)];
    // Stored before Apply, which takes the new values from the entry and uses old only for
    // comparison.
    entry.tb = button;
    Apply(entry, &old);
}

QIcon CToolBarCtrl::IconFor(const TBBUTTON& button) const
{
    // An index without an image gives an empty icon: the button stays, with no picture.
    if (button.iBitmap < 0 || std::size_t(button.iBitmap) >= m_images.size())
        return {};
    QIcon icon(m_images[std::size_t(button.iBitmap)]);
    if (button.fsState & TBSTATE_INDETERMINATE) {
        // Indeterminate: the picture greyed while the button stays usable.
        return QIcon(icon.pixmap(m_bitmapSize, QIcon::Disabled));
    }
    return icon;
}

// Carries a record over to its action and, once there is one, its widget. A null pOld marks a new
// button, for which everything is set.
void CToolBarCtrl::Apply(const Button& entry, const TBBUTTON* pOld)
{
    const TBBUTTON& b = entry.tb;
    QAction* action = entry.action;
    if (IsSeparator(b)) {
        action->setVisible(!(b.fsState & TBSTATE_HIDDEN));
        return;
    }
    // Only what changed is passed on, so that an unchanged button is not
    // repainted.
    if (!pOld || pOld->idCommand != b.idCommand) {
        action->setData(b.idCommand);
        action->setStatusTip(CommandPrompt(UINT(b.idCommand)));
    }
    // The exclusive or leaves the bits that changed: from 0x04 to 0x14 it gives 0x10 and the icon
    // is made again; from 0x04 to 0x05 it gives 0x01 and the icon stays.
    if (!pOld || pOld->iBitmap != b.iBitmap
        || ((pOld->fsState ^ b.fsState) & TBSTATE_INDETERMINATE))
        action->setIcon(IconFor(b));
    // Qt ignores setChecked on an action that is not checkable, so this comes first. A plain
    // button whose record is checked is made checkable too, or its state could not be shown.
    action->setCheckable((b.fsStyle & TBSTYLE_CHECK) || (b.fsState & TBSTATE_CHECKED));
    action->setChecked((b.fsState & TBSTATE_CHECKED) != 0);
    action->setEnabled((b.fsState & TBSTATE_ENABLED) != 0);
    action->setVisible(!(b.fsState & TBSTATE_HIDDEN));
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
        const bool bDown = (b.fsState & TBSTATE_PRESSED) != 0;
        if (button->isDown() != bDown)
            button->setDown(bDown);
    }
}

void CToolBarCtrl::OnTriggered(QAction* action)
{
    const auto it = std::find_if(m_buttons.begin(), m_buttons.end(),
                                 [action](const Button& entry) { return entry.action == action; });
    // Actions that were put on the toolbar without a record are ignored.
    if (it == m_buttons.end() || IsSeparator(it->tb))
        return;
    const int nIndex = int(it - m_buttons.begin());
    TBBUTTON button;
    GetButton(nIndex, &button);
    button.fsState &= BYTE(~TBSTATE_PRESSED); // the click is over
    // Both bits are needed: TBSTYLE_GROUP alone also gives a non-zero result here, but not the
    // full 0x06.
    if ((button.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
        // The clicked one is checked; the rest of its run of group buttons not.
        button.fsState |= TBSTATE_CHECKED;
        auto inGroup = [this](int i) {
            const TBBUTTON& other = m_buttons[std::size_t(i)].tb;
            return !IsSeparator(other) && (other.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
        };
        // Walks outwards in both directions until a separator, a button of another kind or the end
        // of the row. With group buttons at 2, 3 and 4 between separators, a click on 3 releases 2
        // and stops at 1, then releases 4 and stops at 5.
        for (int step : {-1, 1}) {
            for (int i = nIndex + step; i >= 0 && i < GetButtonCount() && inGroup(i); i += step) {
                TBBUTTON other;
                GetButton(i, &other);
                other.fsState &= BYTE(~TBSTATE_CHECKED);
                ReplaceButton(i, other);
            }
        }
    } else if (button.fsStyle & TBSTYLE_CHECK) {
        button.fsState ^= TBSTATE_CHECKED;
    }
    ReplaceButton(nIndex, button);
    // Qt has toggled the action by itself; the record decides.
    action->setChecked((button.fsState & TBSTATE_CHECKED) != 0);

    // The id is copied because the buttons may have changed by the time the queued call runs. With
    // this as its context, Qt drops the call if the toolbar is destroyed first. The cast to CWnd
    // matters: with two base classes that part may lie at another address than the QToolBar part,
    // and lParam carries the CWnd pointer.
    const UINT nID = UINT(button.idCommand);
    QMetaObject::invokeMethod(
        this,
        [this, nID] {
            SendMessageTo(ParentWndOf(this), WM_COMMAND, MAKELONG(WORD(nID), 0),
                          reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
        },
        Qt::QueuedConnection);
}

// Runs after each change to the buttons or the image size, since either can alter the height in
// sizeHint. It does nothing before Create or when the caller's rectangle is to be kept.
void CToolBarCtrl::FitToParent()
{
    if (!m_bFitToParent || !parentWidget())
        return;
    setGeometry(0, 0, parentWidget()->width(), sizeHint().height());
}

// Receives events of the parent and of the button widgets. Comparing with parentWidget() also
// leaves out a former parent on which the filter is still installed.
bool CToolBarCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        FitToParent();
        // The parent still has to handle its own resize.
        return false;
    }
    if (event->type() == QEvent::ToolTip) {
        for (int i = 0; i < GetButtonCount(); ++i) {
            QWidget* widget = GetButtonWidget(i);
            if (widget != watched)
                continue;
            const QString text = GetToolTipText(i);
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
            // Ends the event here even when there is no text; otherwise the button would go on to
            // show a tip of its own.
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}
