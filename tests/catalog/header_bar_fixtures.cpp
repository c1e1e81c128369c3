/*
 * Stands in for the user and the main window in header tests. Messages reaching either window
 * procedure become texts in that object's log, which tests compare or clear between steps. The
 * free functions drive and read combos and prepare catalogue rows.
 */
#include "tests/catalog/header_bar_fixtures.h"

#include "catalog/path_combo_box.h"
#include "platform/dao/dao_database.h"
#include "platform/msg/message_params.h"
#include "res/messages.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace headertest {

// QWidget is the first base, so it is already constructed when this goes to CFrameWnd.
HeaderFrame::HeaderFrame() : CFrameWnd(this)
{
    resize(800, 200);
}

LRESULT HeaderFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_FILE_FILTER_CHANGED:
        log << QStringLiteral("filter changed");
        return 0;
    case UM_SELECT_GROUP:
        log << QStringLiteral("select group ") + ParamText(LPARAM(wParam));
        return 0;
    case UM_FOLDER_COMBO_SELECTED:
        // lParam must point to a live item; only its path text is kept.
        log << QStringLiteral("folder ") + reinterpret_cast<const PathComboItem*>(lParam)->m_strPath;
        return 0;
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

LRESULT DocEventLog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_DATABASE_CLOSED)
        log << QStringLiteral("closed");
    else if (message == UM_DATABASE_OPENED)
        log << QStringLiteral("opened");
    // Logging doesn't consume the message; the base view still handles it.
    return CView::WindowProc(message, wParam, lParam);
}

void Choose(QComboBox* pCombo, int nIndex)
{
    pCombo->setCurrentIndex(nIndex);
    // Qt doesn't emit activated for setCurrentIndex, so it is raised by hand, after the index has
    // changed.
    emit pCombo->activated(nIndex);
}

QStringList Entries(const QComboBox* pCombo)
{
    QStringList texts;
    for (int i = 0; i < pCombo->count(); ++i)
        texts << pCombo->itemText(i);
    return texts;
}

void ExecuteOn(const QString& strPath, const QStringList& statements)
{
    CDaoDatabase db;
    db.Open(strPath);
    for (const QString& sql : statements)
        db.ExecuteSQL(sql);
    db.Close();
}

} // namespace headertest
