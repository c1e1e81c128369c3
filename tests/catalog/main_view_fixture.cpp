/*
 * Builds throwaway catalogue files and drives the real main window over them for the view tests.
 * The free functions write or alter a file through a database connection of their own, opened and
 * closed per call, and are meant to run before the fixture opens that file. The fixture then
 * creates the frame, opens the catalogue window and keeps pointers to its child, view and
 * document, which the later helpers dereference unchecked. Those helpers read the document's live
 * recordset and the shared row selection, and pump events so that a click's effects have landed
 * before a test looks.
 */
#include "tests/catalog/main_view_fixture.h"

#include "app/settings/settings_globals.h"
#include "catalog/catalog_window.h"
#include "data/main_set.h"
#include "platform/cmd/idle_update.h"
#include "platform/dao/dao_database.h"
#include "platform/dao/dao_transaction.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/data/catalog_fixture.h"
#include "views/row_selection.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QTest>

namespace mvtest {

QString WriteCatalog(const QString& name, const std::vector<Rec>& records)
{
    const QString path = fixture::NewCatalog(name);
    std::vector<fixture::Record> rows;
    long id = 0;
    for (const Rec& r : records) {
        // Counts before use, so ids start at 1. Record 1 is stamped 2023-12-31 23:59:59 and record
        // 3 23:59:57, which gives each row a distinct sort key.
        ++id;
        // Newest first: record 1 was registered last.
        const QString registered =
            QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(-id).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        rows.push_back({id, QFileInfo(r.path).fileName(), r.size, registered, r.groupId, r.title, r.type, r.path,
                        r.playTime});
    }
    CDaoDatabase db;
    db.Open(path, TRUE);
    {
        CDaoTransaction trans(db);
        fixture::AddRecords(db, rows);
        trans.Commit();
    }
    // Without a WHERE clause this marks every row just added, giving tests known old values to
    // compare with what Stored() reads back.
    db.ExecuteSQL(QStringLiteral("UPDATE Main SET Reserved1 = 'OLDVOLUME', VolumeSerialNo = 'OLD-0000'"));
    db.Close();
    return path;
}

std::vector<Rec> Pictures(int n)
{
    std::vector<Rec> records;
    for (int i = 1; i <= n; ++i) {
        Rec r;
        r.path = QStringLiteral("/pictures/photo %1.jpg").arg(i);
        records.push_back(r);
    }
    return records;
}

void ExecuteOn(const QString& path, const QString& sql)
{
    CDaoDatabase db;
    db.Open(path, TRUE);
    db.ExecuteSQL(sql);
    db.Close();
}

// Relies on ids running from 1: with nLastID 5 in a file of 12, records 6 to 12 keep the group
// they were written with.
long GroupFirstRecords(const QString& path, const QString& name, long nLastID)
{
    CDaoDatabase db;
    db.Open(path, TRUE);
    const long gid = fixture::AddGroup(db, name);
    db.Close();
    ExecuteOn(path, QStringLiteral("UPDATE Main SET GroupID = %1 WHERE ID <= %2").arg(gid).arg(nLastID));
    return gid;
}

// For record 4 and a count of 2 the names are "mark 4-0" and "mark 4-1".
void AddBookmarks(const QString& path, long lRecID, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        ExecuteOn(path, QStringLiteral("INSERT INTO Bookmark (RecID, Name, Sequence, FilePath, IsShow) "
                                       "VALUES (%1, 'mark %1-%2', 0, '/pictures', 1)")
                            .arg(lRecID)
                            .arg(i));
}

long DetailRecordID(CMainFrame& frame)
{
    return frame.m_bDetailOpen ? long(SendMessageTo(frame.m_pDetailFrame, UM_GET_DETAIL_RECORD_ID)) : -1;
}

// Reads through the document's own connection, so the catalogue must be open. An unknown id leaves
// found false and the other fields at their defaults.
StoredRecord Stored(CLumarionDoc* pDoc, long lID)
{
    StoredRecord r;
    CMainSet set(pDoc->m_pDatabase.get());
    set.m_strFilter = QStringLiteral("[ID] = %1").arg(lID);
    set.Open();
    if (!set.IsEOF()) {
        r.found = true;
        r.path = set.m_OriginalPath;
        r.volume = set.m_Reserved1;
        r.serial = set.m_VolumeSerialNo;
        r.groupId = set.m_GroupID;
    }
    set.Close();
    return r;
}

void MainViewTest::SetUp()
{
    cattest::ResetGlobals();
    g_bDetailZoomed = 0;
    g_ptDetailTopLeft = QPoint(-1, -1);
    g_bCheckSame = 1;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
    frame.resize(1100, 800);
    frame.show();
    (void)QTest::qWaitForWindowExposed(&frame);
}

void MainViewTest::TearDown()
{
    // A test may have left IDCANCEL here, an answer that keeps a modified detail window on its
    // record.
    ui.answer = IDNO;
    if (frame.m_bDetailOpen && frame.m_pDetailFrame)
        frame.m_pDetailFrame->GetFrameWidget()->close();
    Settle();
    if (QMdiArea* pArea = frame.GetMdiArea())
        pArea->closeAllSubWindows();
    // Outside a running event loop processEvents() leaves deleteLater() objects pending, so their
    // deletion is delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
}

// A failed ASSERT returns from this helper only; the calling test carries on.
void MainViewTest::Open(const QString& path)
{
    cattest::Register({{path, QFileInfo(path).baseName()}});
    g_strDatabasePath = path;
    child = OpenCatalogWindow(&frame);
    ASSERT_NE(child, nullptr);
    view = child->GetMainView();
    doc = child->GetDocument();
    ASSERT_TRUE(doc->m_bDatabaseOpen);
    ASSERT_TRUE(cattest::WaitUntil([this] { return view->height() > 100; }));
    Settle();
}

// Handling one posted message may post another, hence several rounds before the idle pass.
void MainViewTest::Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    AfxWaitForIdlePass();
}

// Walks the document's own cursor, so the caller's position is lost and the set ends on its first
// row.
std::vector<long> MainViewTest::RowIds()
{
    std::vector<long> ids;
    CJoinQuerySet& set = *doc->m_pJoinSet;
    if (!set.IsOpen() || set.GetRecordCount() == 0)
        return ids;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        ids.push_back(set.m_ID);
    set.MoveFirst();
    return ids;
}

// An empty result can also mean that no shared selection exists.
std::set<int> MainViewTest::Selected()
{
    std::set<int> rows;
    if (const auto pSelection = g_pRowSelection.lock()) {
        for (int nRow : pSelection->GetSelectedRows())
            rows.insert(nRow);
    }
    return rows;
}

void MainViewTest::Select(const std::vector<int>& rows)
{
    const auto pSelection = g_pRowSelection.lock();
    ASSERT_TRUE(pSelection);
    pSelection->Reset(int(doc->m_pJoinSet->GetRecordCount()), -1);
    for (int nRow : rows)
        pSelection->Select(nRow, TRUE);
}

void MainViewTest::ClickTab(int nTab)
{
    QTabBar* pBar = view->m_wndTabs.GetTabBar();
    QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, pBar->tabRect(nTab).center());
    Settle();
}

QString MainViewTest::Pane(int n)
{
    // Requested first, so that the pass waited for next refreshes the pane text.
    AfxRequestIdleUpdate();
    AfxWaitForIdlePass();
    return frame.m_wndStatusBar.GetPaneText(n);
}

int MainViewTest::BookmarkCount(long lRecID)
{
    // A separate recordset leaves the position of the joined result untouched.
    CBookmarkSet set(doc->m_pDatabase.get());
    set.m_strFilter = QStringLiteral("[RecID] = %1").arg(lRecID);
    set.Open();
    int n = 0;
    for (; !set.IsEOF(); set.MoveNext())
        ++n;
    set.Close();
    return n;
}

} // namespace mvtest
