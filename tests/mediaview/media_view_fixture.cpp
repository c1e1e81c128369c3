/*
 * Hosts a detail view in a small frame window that answers the view's messages from plain fields
 * and logs what it is sent, so tests can set the answers and read the log. Records are written to
 * a new catalogue file and read back through the join query, and StartShowing hands one row to the
 * view. A frame needs MakeView, or a view placed by hand, before anything is shown. Show also runs
 * the pending events, while WaitForPicture waits for the full decode.
 */
#include "tests/mediaview/media_view_fixture.h"

#include "data/main_set.h"
#include "platform/imaging/imaging.h"
#include "res/messages.h"
#include "tests/data/catalog_fixture.h"
#include "tests/media/notify_window.h"
#include "tests/support/test_env.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace mediaview {

TestFrame::TestFrame()
    : CFrameWnd(this)
{
    // The frame is the parent and deletes the control.
    progress = new CProgressCtrl(this);
    progress->hide();
}

TestFrame::~TestFrame()
{
    // The view goes first, while the progress control and the logs it may reach through the frame
    // still exist.
    view.reset();
}

LRESULT TestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_GET_PROGRESS_CTRL:
        return reinterpret_cast<LRESULT>(progress);
    case UM_SET_STATUS_TEXT:
        // The text comes in wParam, while ParamText expects an LPARAM.
        statusTexts << ParamText(LPARAM(wParam));
        return 0;
    case UM_GET_CURRENT_FOLDER:
        return TextParam(path);
    case UM_GET_PANE_STATE:
        return paneState;
    case UM_IS_FIT_LOCKED:
        return fitLocked;
    case UM_ZOOM_TOOL_CANCELLED:
        ++toolCancelled;
        return 0;
    case UM_VIDEO_STOPPED:
        ++videoStopped;
        return 0;
    case UM_SOUND_STOPPED:
        ++soundStopped;
        return 0;
    case UM_SET_RECORD_MODIFIED:
        recordModified.push_back(wParam);
        return 0;
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

void TestFrame::SetMessageText(const QString& strText)
{
    messageTexts << strText;
}

CDetailView& TestFrame::MakeView(QSize size)
{
    // The old view is gone before the new one is made, so references from an earlier call end
    // here.
    view.reset();
    view = std::make_unique<CDetailView>(this);
    // This makes the frame the view's parent as well, but the unique_ptr still deletes it; a
    // deleted child leaves its parent by itself.
    setCentralWidget(view.get());
    resize(size);
    show();
    // The view takes its size from the frame's layout.
    view->resize(size);
    QApplication::processEvents();
    return *view;
}

Record PlainRecord(long type, const QString& path, long width, long height)
{
    Record r;
    r.type = type;
    r.path = path;
    r.width = width;
    r.height = height;
    return r;
}

QString WriteCatalog(const std::vector<Record>& records)
{
    // Numbers the files, so each call gets its own catalogue.
    static int s_nCatalogs = 0;
    const QString path = fixture::NewCatalog(QStringLiteral("mediaview-%1").arg(++s_nCatalogs));
    fixture::AddRecordsTo(path, int(records.size()), [&](CMainSet& set, int n) {
        const Record& r = records[size_t(n)];
        // IDs count from 1 in list order, so sorting by ID makes row n the record at index n.
        set.m_ID = n + 1;
        set.m_Type = r.type;
        set.m_OriginalPath = r.path;
        set.m_OriginalName = QFileInfo(r.path).fileName();
        set.m_Width = r.width;
        set.m_Height = r.height;
        set.m_FrameNum = r.frameNum;
        set.m_PlayTime = r.playTime;
        set.m_Title = QStringLiteral("No Title");
        set.m_RegistratedDate = COleDateTime::FromStorage(QStringLiteral("2024-01-02 03:04:05"));
        if (!r.thumbnail.isEmpty()) {
            set.m_Binary.m_data = r.thumbnail;
            set.SetFieldNull(&set.m_Binary, FALSE);
        }
    });
    return path;
}

Catalog::Catalog(const std::vector<Record>& records)
{
    m_db.Open(WriteCatalog(records), TRUE);
    m_join = std::make_unique<CJoinQuerySet>(&m_db, 2);
    // The sort order is read by Open, so it is set first.
    m_join->m_strSort = QStringLiteral("[ID]");
    m_join->Open();
}

Catalog::~Catalog()
{
    // The recordset uses the database and has to go before it closes.
    m_join.reset();
    m_db.Close();
}

CJoinQuerySet& Catalog::At(int row)
{
    // Rows count from 0. Each call moves the same recordset, so an earlier reference then shows
    // the new row.
    m_join->SetAbsolutePosition(row);
    return *m_join;
}

void Show(TestFrame& frame, Catalog& catalog, int row)
{
    StartShowing(frame, catalog, row);
    QApplication::processEvents();
}

void StartShowing(TestFrame& frame, Catalog& catalog, int row)
{
    CJoinQuerySet& set = catalog.At(row);
    // The view can ask the frame for this path while it loads, so it is set before Refresh.
    frame.path = set.m_OriginalPath;
    frame.view->SetRecordInfo(&set);
    frame.view->Refresh(int(set.m_Type), int(set.m_Height));
}

QImage Screenshot(QWidget& widget, const QString& name)
{
    // Checks use the image in memory; the file is for looking at, and a repeated name overwrites
    // it.
    const QImage image = widget.grab().toImage();
    const QString dir = testenv::BinaryDir() + QStringLiteral("/tests/mediaview/screenshots");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
    return image;
}

bool WaitForPicture(CDetailView& view, int width)
{
    return ServeUntil([&] { return view.m_bitmap.width == width; }, 20000);
}

QByteArray ThumbnailBlob(int width, int height)
{
    imaging::ImgBitmap bitmap;
    imaging::ImgFromDeviceBitmap(&bitmap, thumbfix::Gradient(width, height));
    QByteArray blob;
    EXPECT_EQ(imaging::ImgSaveMemory(&blob, bitmap, imaging::IMG_FMT_JFIF, 24, 16), imaging::IMG_SUCCESS);
    return blob;
}

} // namespace mediaview
