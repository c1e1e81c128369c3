/*
 * Routes message boxes and beeps through one process-wide notifier: a function set there takes the
 * call, and an empty one falls through to the Qt box or beep. Both AfxMessageBox overloads end in
 * the same place, the id version after a string table lookup. The wait cursor stands apart and
 * pushes onto Qt's stack of override cursors.
 */
#include "platform/core/msgbox.h"
#include "platform/core/string_table.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

UserNotifier& notifier()
{
    static UserNotifier n;
    return n;
}

bool haveWidgets()
{
    // The application object may be null or one without widgets; the cast gives null for both, and
    // a QMessageBox needs a QApplication.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

int showBox(const QString& text, UINT nType)
{
    if (!haveWidgets()) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        // Nobody can answer here, so Yes or OK is returned at once; a box with MB_OKCANCEL also
        // gives IDOK.
        return (nType & MB_TYPEMASK) == MB_YESNO || (nType & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(LoadResString(AFX_IDS_APP_TITLE));
    box.setText(text);
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

} // namespace

int AfxMessageBox(const QString& text, UINT nType)
{
    if (notifier().messageBox)
        return notifier().messageBox(text, nType);
    return showBox(text, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType)
{
    return AfxMessageBox(LoadResString(nIDPrompt), nType);
}

BOOL MessageBeep(UINT uType)
{
    if (notifier().beep) {
        notifier().beep(uType);
        return TRUE;
    }
    if (haveWidgets())
        QApplication::beep();
    return TRUE;
}

void SetUserNotifier(const UserNotifier& n)
{
    notifier() = n;
}

CWaitCursor::CWaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_bActive = true;
    }
}

CWaitCursor::~CWaitCursor()
{
    Restore();
}

void CWaitCursor::Restore()
{
    // The flag lets the pop happen only once, so an early Restore followed by the destructor does
    // not remove another holder's cursor.
    if (m_bActive) {
        QGuiApplication::restoreOverrideCursor();
        m_bActive = false;
    }
}
