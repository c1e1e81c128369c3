/*
 * Writes catalogue files with known records, opens one in a window that plays the catalogue, and
 * gives tests the calls to drive the detail window over it. A catalogue has to be opened before
 * Open is called, because Open takes the document from hub. Requests from the detail window arrive
 * in HubFrame::WindowProc, which logs them and answers navigation and deletion by calling
 * OpenDetailWindow again on the same document. Placement and pane settings are globals shared with
 * the code under test, so SetUp writes starting values before a window exists.
 */
#include "tests/detail/detail_fixture.h"

#include "app/settings/settings_globals.h"
#include "data/group_set.h"
#include "data/main_set.h"
#include "detail/detail_opener.h"
#include "platform/cmd/idle_update.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "tests/data/catalog_fixture.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>

namespace detailtest {

namespace {

// pField must be the address of a member of this same set, since the address is what identifies
// the column. The marker keeps Null apart from an empty string.
QString Null(CMainSet& set, void* pField, const QString& strValue)
{
    return set.IsFieldNull(pField) ? QStringLiteral("<null>") : strValue;
}

} // namespace

// The condition is tested before the first event pass and once more at the end, so it can run many
// times and should have no side effects. One that already holds returns without processing events.
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!cond() && clock.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}

QString WriteCatalog(const std::vector<Record>& records, const QString& name)
{
    static int s_nCatalogs = 0;
    const QString path = fixture::NewCatalog(name.isEmpty() ? QStringLiteral("detail-%1").arg(++s_nCatalogs) : name);
    fixture::AddRecordsTo(path, int(records.size()), [&](CMainSet& set, int n) {
        const Record& r = records[size_t(n)];
        const long id = n + 1;
        set.m_ID = id;
        set.m_Type = r.type;
        set.m_OriginalPath = r.path;
        set.m_OriginalName = QFileInfo(r.path).fileName();
        set.m_Extention = QFileInfo(r.path).suffix().toUpper();
        set.m_FileSize = long(QFileInfo(r.path).size());
        set.m_Width = r.width;
        set.m_Height = r.height;
        set.m_FrameNum = r.frameNum;
        set.m_PlayTime = r.playTime;
        set.m_Title = r.title;
        set.m_GroupID = r.groupId;
        set.m_Comment = r.comment;
        set.m_Field1 = r.field1;
        set.m_NumField1 = r.num1;
        set.m_RelatedAppExePath = r.relatedApp;
        // Newest first: the first record was registered last.
        set.m_RegistratedDate = COleDateTime(2024, 1, 1, 0, 0, 0);
        // Id 1 gets 27 June, id 2 gets 26 June and id 27 gets 1 June. Id 28 wraps round to 28
        // June, so the falling order holds for up to 27 records.
        set.m_RegistratedDate.SetDateTime(2024, 6, 28 - int(id % 28), 12, 0, 0);
        set.m_CreatedDate = COleDateTime(2023, 5, 6, 7, 8, 9);
    });
    return path;
}

// Call it after WriteCatalog and before the file is opened in a window; it closes its own
// connection before returning.
long AddGroupTo(const QString& path, const QString& name)
{
    CDaoDatabase db;
    db.Open(path, TRUE);
    const long gid = fixture::AddGroup(db, name);
    db.Close();
    return gid;
}

QString PicturePath(const QString& name, int width, int height)
{
    const QString path = QDir(testenv::MakeDir(QStringLiteral("pictures-") + name)).filePath(name);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 160));
    // Qt picks the format from the suffix of the name, so the name needs a suffix that Qt can
    // write.
    EXPECT_TRUE(image.save(path));
    return path;
}

QString ProgramPath(const QString& name)
{
    const QString path = QDir(testenv::MakeDir(QStringLiteral("programs-") + name)).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    return path;
}

// --- the catalogue window stand-in ---------------------------------------------

HubFrame::HubFrame(CMainFrame* pMainFrame, const QString& strCatalog)
    : CFrameWnd(this), m_pMainFrame(pMainFrame), m_pDoc(std::make_unique<CLumarionDoc>())
{
    // OnNewDocument takes no path, so the global has to name the catalogue before the call.
    g_strDatabasePath = strCatalog;
    m_pDoc->OnNewDocument();
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
}

HubFrame::~HubFrame()
{
    m_pDoc->OnCloseDocument();
    m_pDoc.reset();
}

void HubFrame::DeleteRecordAt(int nRow)
{
    CJoinQuerySet& join = *m_pDoc->m_pJoinSet;
    // nRow is a position in the joined result, so the ID is read there first and the record is
    // then found in Main by that ID. The document is requeried before the message goes out, so the
    // main window hears of the deletion when the rows have already moved up.
    join.SetAbsolutePosition(nRow);
    const long lID = join.m_ID;
    CMainSet& set = *m_pDoc->m_pMainSet;
    set.m_strFilter = QStringLiteral("[ID] = %1").arg(lID);
    set.Requery();
    set.Delete();
    m_pDoc->Requery(TRUE);
    SendMessageTo(m_pMainFrame, UM_RECORD_DELETED, WPARAM(lID), 0);
}

LRESULT HubFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_GOTO_RECORD:
        gotoRows.push_back(int(wParam));
        OpenDetailWindow(m_pMainFrame, m_pDoc.get(), int(wParam));
        return 0;
    case UM_DELETE_DETAIL_RECORD: {
        deleteKinds.push_back(wParam);
        const int nRow = int(lParam);
        DeleteRecordAt(nRow);
        if (wParam > 2)
            return 0;
        if (wParam == 0)
            CloseDetailWindow(m_pMainFrame);
        // The record after the deleted one has moved into nRow, so kind 2 reopens the same row and
        // the others step back by one. With IDs 1, 2, 3 in rows 0 to 2, kind 2 at row 1 shows ID 3
        // and kind 1 at row 2 shows ID 2. Kind 0 at row 0 asks for row -1, which opens nothing.
        const int nTarget = wParam == 2 ? nRow : nRow - 1;
        OpenDetailWindow(m_pMainFrame, m_pDoc.get(), nTarget);
        return 0;
    }
    case UM_OPEN_SETTINGS:
        ++openSettings;
        return 0;
    case UM_SHOW_RECORD_INFO:
        recordInfos.emplace_back(wParam, lParam);
        return 0;
    case UM_FIND_VOLUME_DRIVE:
    case UM_GET_VOLUME_SERIAL:
        return TextParam(m_strNone);
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

// --- the test base ---------------------------------------------------------------

void DetailTest::SetUp()
{
    g_bDetailZoomed = 0;
    g_ptDetailTopLeft = QPoint(-1, -1);
    g_bDetailDataPaneShown = 1;
    g_bDetailCommentPaneShown = 1;
    g_nDetailDataPaneSize = kDefaultDetailDataPaneSize;
    g_nDetailCommentPaneSize = kDefaultDetailCommentPaneSize;
    g_nDefaultBookmark = 10001;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
    frame.show();
    QApplication::processEvents();
}

void DetailTest::TearDown()
{
    // The detail window goes first because it shows the hub's document. A question raised while it
    // closes is answered with No.
    if (CDetailFrame* pDetail = Detail()) {
        ui.answer = IDNO;
        pDetail->close();
    }
    Settle();
    if (hub) {
        hub->close();
        // processEvents does not deliver deferred deletions, so they are sent explicitly. The
        // hub's destructor then closes the document while the main window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
    }
}

void DetailTest::OpenCatalogFile(const QString& path)
{
    hub = new HubFrame(&frame, path);
    hub->setAttribute(Qt::WA_DeleteOnClose);
    frame.GetMdiArea()->addSubWindow(hub);
    hub->show();
    frame.GetMdiArea()->setActiveSubWindow(hub);
    QApplication::processEvents();
}

void DetailTest::OpenCatalog(const std::vector<Record>& records)
{
    OpenCatalogFile(WriteCatalog(records));
}

BOOL DetailTest::Open(int nRow)
{
    const BOOL bOpened = OpenDetailWindow(&frame, hub->Doc(), nRow);
    Settle();
    return bOpened;
}

CDetailFrame* DetailTest::Detail() const
{
    return frame.m_bDetailOpen ? dynamic_cast<CDetailFrame*>(frame.m_pDetailFrame) : nullptr;
}

BOOL DetailTest::Run(UINT nID)
{
    CDetailFrame* pDetail = Detail();
    if (!pDetail)
        return FALSE;
    const BOOL bRan = pDetail->ExecuteCommand(nID);
    Settle();
    return bRan;
}

void DetailTest::Settle()
{
    // Handling one event can post another, hence several passes. Their number is fixed, so a timer
    // that is not yet due is not waited for; WaitUntil serves for that.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    AfxWaitForIdlePass();
}

QImage Screenshot(QWidget& widget, const QString& name)
{
    const QImage image = widget.grab().toImage();
    const QString folder = testenv::BinaryDir() + QStringLiteral("/tests/detail/screenshots");
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

MainRow ReadMainRow(CLumarionDoc& doc, long lID)
{
    MainRow row;
    CMainSet set(doc.m_pDatabase.get());
    set.m_strFilter = QStringLiteral("[ID] = %1").arg(lID);
    set.Open();
    if (!set.IsEOF()) {
        row.found = true;
        row.title = Null(set, &set.m_Title, set.m_Title);
        row.comment = Null(set, &set.m_Comment, set.m_Comment);
        row.field1 = Null(set, &set.m_Field1, set.m_Field1);
        row.field5 = Null(set, &set.m_Field5, set.m_Field5);
        row.appPath = Null(set, &set.m_RelatedAppExePath, set.m_RelatedAppExePath);
        row.appName = Null(set, &set.m_RelatedAppName, set.m_RelatedAppName);
        row.num1 = Null(set, &set.m_NumField1, QString::number(set.m_NumField1));
        row.date1 = Null(set, &set.m_DateField1, set.m_DateField1.ToStorage());
        row.groupId = set.m_GroupID;
        row.reserved3 = set.m_Reserved3;
    }
    set.Close();
    return row;
}

} // namespace detailtest
