/*
 * Turns key presses into commands by way of per-widget accelerator tables. InstallAccelerators
 * records a widget's table and command target with a single application-wide event filter, which
 * is created on first use. For a key press the filter climbs from the receiving widget to its
 * window, asks the tables bound along the way, and runs the first command found on that binding's
 * target. The tables are filled from resources by Load, and the same entries can be turned into
 * display text.
 */
#include "platform/cmd/accel_table.h"

#include "platform/cmd/cmd_target.h"
#include "platform/cmd/command_resources.h"
#include "platform/cmd/idle_update.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <map>

namespace {

constexpr BYTE kModifierFlags = FSHIFT | FCONTROL | FALT;

// Leaves key untouched when it returns FALSE.
BOOL QtKeyToVirtualKey(int qtKey, WORD& key)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        key = WORD(qtKey); // the same codes
        return TRUE;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // Both ranges are contiguous, so the offset carries over: Key_F5 is 4 past Key_F1 and
        // becomes VK_F1 + 4.
        key = WORD(VK_F1 + (qtKey - Qt::Key_F1));
        return TRUE;
    }
    switch (qtKey) {
    case Qt::Key_Backspace: key = VK_BACK; return TRUE;
    // Qt reports Shift+Tab as Key_Backtab; mapping it to VK_TAB lets an entry with FSHIFT and
    // VK_TAB match it.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: key = VK_TAB; return TRUE;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = VK_RETURN; return TRUE;
    case Qt::Key_Escape: key = VK_ESCAPE; return TRUE;
    case Qt::Key_Space: key = VK_SPACE; return TRUE;
    case Qt::Key_PageUp: key = VK_PRIOR; return TRUE;
    case Qt::Key_PageDown: key = VK_NEXT; return TRUE;
    case Qt::Key_End: key = VK_END; return TRUE;
    case Qt::Key_Home: key = VK_HOME; return TRUE;
    case Qt::Key_Left: key = VK_LEFT; return TRUE;
    case Qt::Key_Up: key = VK_UP; return TRUE;
    case Qt::Key_Right: key = VK_RIGHT; return TRUE;
    case Qt::Key_Down: key = VK_DOWN; return TRUE;
    case Qt::Key_Insert: key = VK_INSERT; return TRUE;
    case Qt::Key_Delete: key = VK_DELETE; return TRUE;
    default: return FALSE;
    }
}

// Both pointers are borrowed: table and target must stay alive until the binding is replaced or
// removed.
struct Binding {
    const CAccelTable* table;
    CCmdTarget* target;
};

// Translates key presses for every widget that has a table. An application
// filter sees a key press before the widget it is aimed at, which is what
// lets a table take a key away from an edit control.
class Translator : public QObject {
public:
    std::map<QWidget*, Binding> bindings;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Key events also pass through here for objects that are not widgets, such as the native
        // window; the type check has to come before the cast below.
        if (event->type() != QEvent::KeyPress || bindings.empty() || !watched->isWidgetType())
            return false;
        auto* receiver = static_cast<QWidget*>(watched);
        // Open popup menus answer their own keys.
        if (qobject_cast<QMenu*>(receiver->window()))
            return false;
        const auto& keyEvent = *static_cast<QKeyEvent*>(event);
        // A key press that a widget left unanswered goes on to its parent
        // and passes here again; the walk from there finds nothing new.
        for (QWidget* w = receiver; w; w = w->parentWidget()) {
            if (auto it = bindings.find(w); it != bindings.end()) {
                const UINT nID = it->second.table->Translate(keyEvent);
                if (nID) {
                    // Copied out before the command runs, since a command may remove the binding
                    // or destroy the widget, after which the iterator is no longer valid.
                    CCmdTarget* target = it->second.target;
                    AfxRequestIdleUpdate();
                    AfxExecuteCommand(target, nID);
                    return true;
                }
            }
            // A dialog can have a parent widget in another window; without this stop the climb
            // would go on into that window's tables.
            if (w->isWindow())
                break;
        }
        return false;
    }
};

Translator* TheTranslator()
{
    // The application owns the filter as its child. QPointer turns null when the application
    // deletes it, so a later application object gets a new filter. Without an application the
    // result is null, which callers must check.
    static QPointer<Translator> translator;
    if (!translator && QCoreApplication::instance()) {
        translator = new Translator;
        translator->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(translator);
    }
    return translator;
}

} // namespace

BOOL CAccelTable::Load(UINT nIDResource)
{
    // Cleared before the lookup, so a failed load leaves an empty table with ID 0 instead of the
    // earlier entries.
    m_entries.clear();
    m_nIDResource = 0;
    const AccelRes* res = FindAccelResource(nIDResource);
    if (!res)
        return FALSE;
    m_entries.assign(res->entries.begin(), res->entries.end());
    m_nIDResource = nIDResource;
    return TRUE;
}

// Compares virtual-key entries alone and skips character entries. The modifiers must match
// exactly: Ctrl+Shift+C does not trigger an entry for Ctrl+C.
UINT CAccelTable::Translate(BYTE fVirt, WORD key) const
{
    for (const ACCEL& entry : m_entries) {
        if ((entry.fVirt & FVIRTKEY) && entry.key == key
            && (entry.fVirt & kModifierFlags) == (fVirt & kModifierFlags))
            return entry.cmd;
    }
    return 0;
}

UINT CAccelTable::Translate(const QKeyEvent& event) const
{
    BYTE fVirt = 0;
    WORD key = 0;
    // May fail for a key such as the question mark; the loop still runs, because a character entry
    // can match by its text.
    const BOOL bVirtual = KeyEventToAccel(event, fVirt, key);
    const QString text = event.text();
    for (const ACCEL& entry : m_entries) {
        // For a character entry Shift is not compared, as it already shaped the text: a typed "?"
        // matches an entry for "?" although Shift is held. Alt does have to agree.
        if (entry.fVirt & FVIRTKEY) {
            if (bVirtual && entry.key == key && (entry.fVirt & kModifierFlags) == (fVirt & kModifierFlags))
                return entry.cmd;
        } else if (text.size() == 1 && text.at(0).unicode() == entry.key
                   && ((entry.fVirt & FALT) != 0) == ((event.modifiers() & Qt::AltModifier) != 0)) {
            return entry.cmd;
        }
    }
    return 0;
}

BOOL KeyEventToAccel(const QKeyEvent& event, BYTE& fVirt, WORD& key)
{
    if (!QtKeyToVirtualKey(event.key(), key))
        return FALSE;
    fVirt = FVIRTKEY;
    // Other modifiers, such as Qt::KeypadModifier, are dropped, so a keypad digit matches the same
    // entry as that digit in the top row.
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ShiftModifier)
        fVirt |= FSHIFT;
    if (mods & Qt::ControlModifier)
        fVirt |= FCONTROL;
    if (mods & Qt::AltModifier)
        fVirt |= FALT;
    return TRUE;
}

QString AccelKeyName(BYTE fVirt, WORD key)
{
    // Has to come first, because character codes and virtual-key codes overlap: "." has the same
    // value as VK_DELETE.
    if (!(fVirt & FVIRTKEY))
        return QString(QChar(key));
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return QString(QChar(key));
    if (key >= VK_F1 && key < VK_F1 + 24)
        return QStringLiteral("F%1").arg(key - VK_F1 + 1);
    switch (key) {
    case VK_PRIOR: return QStringLiteral("PageUp");
    case VK_NEXT: return QStringLiteral("PageDown");
    case VK_END: return QStringLiteral("End");
    case VK_HOME: return QStringLiteral("Home");
    case VK_DELETE: return QStringLiteral("Delete");
    case VK_INSERT: return QStringLiteral("Insert");
    case VK_BACK: return QStringLiteral("Backspace");
    case VK_TAB: return QStringLiteral("Tab");
    case VK_RETURN: return QStringLiteral("Enter");
    case VK_ESCAPE: return QStringLiteral("Esc");
    case VK_SPACE: return QStringLiteral("Space");
    case VK_LEFT: return QStringLiteral("Left");
    case VK_UP: return QStringLiteral("Up");
    case VK_RIGHT: return QStringLiteral("Right");
    case VK_DOWN: return QStringLiteral("Down");
    // For a key without a name AccelEntryText returns just the modifier prefixes.
    default: return QString();
    }
}

QString AccelEntryText(const ACCEL& accel)
{
    QString text;
    if (accel.fVirt & FALT)
        text += QStringLiteral("Alt+");
    if (accel.fVirt & FCONTROL)
        text += QStringLiteral("Ctrl+");
    if (accel.fVirt & FSHIFT)
        text += QStringLiteral("Shift+");
    return text + AccelKeyName(accel.fVirt, accel.key);
}

void InstallAccelerators(QWidget* pWidget, const CAccelTable* pTable, CCmdTarget* pTarget)
{
    Translator* translator = TheTranslator();
    if (!translator || !pWidget)
        return;
    // A null table or target acts as a removal, so a stored binding has both pointers set.
    if (!pTable || !pTarget) {
        RemoveAccelerators(pWidget);
        return;
    }
    // Must be determined before the assignment below creates the entry. Replacing a table keeps
    // the existing connection rather than adding a second one.
    const bool bNew = translator->bindings.find(pWidget) == translator->bindings.end();
    translator->bindings[pWidget] = Binding{pTable, pTarget};
    if (bNew) {
        // By the time destroyed is emitted the QWidget part is gone, so the pointer serves only as
        // a map key. Erasing it keeps a later widget at the same address from inheriting the
        // table.
        QObject::connect(pWidget, &QObject::destroyed, translator,
                         [translator, pWidget] { translator->bindings.erase(pWidget); });
    }
}

void RemoveAccelerators(QWidget* pWidget)
{
    Translator* translator = TheTranslator();
    if (!translator || !pWidget)
        return;
    // Dropping the connection along with the entry matters because a later install counts the
    // widget as new and connects again.
    if (translator->bindings.erase(pWidget))
        QObject::disconnect(pWidget, &QObject::destroyed, translator, nullptr);
}

// Looks at this widget alone, without climbing to its parents as the filter does. A null widget is
// never stored, so asking for one gives null.
const CAccelTable* InstalledAccelerators(QWidget* pWidget)
{
    Translator* translator = TheTranslator();
    if (!translator)
        return nullptr;
    auto it = translator->bindings.find(pWidget);
    return it == translator->bindings.end() ? nullptr : it->second.table;
}
