#include "tests/views/lst_view_fixtures.h"

#include "app/settings/settings_globals.h"
#include "data/active_frame.h"
#include "data/thumbnail_maker.h"
#include "res/messages.h"
#include "tests/thumbs/thumb_fixtures.h"
#include "tests/views/view_fixtures.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace lsttest {

namespace {

RecordingFrame* g_pActiveFrame = nullptr;

CWnd* ActiveFrame()
{
    return g_pActiveFrame;
}

} // namespace

RecordingFrame::RecordingFrame() : CFrameWnd(this) {}

LRESULT RecordingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= UM_SPLITTER_MOVED && message <= UM_MOVE_COPY_FILE) {
        messages.push_back({message, wParam, lParam});
        if (message == UM_LAUNCH_REQUEST && onLaunch)
            onLaunch(reinterpret_cast<std::unique_ptr<LaunchRequest>*>(lParam));
        return message == UM_DROP_RECORDS ? dropAnswer : 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

std::vector<RecordingFrame::Message> RecordingFrame::Of(UINT message) const
{
    std::vector<Message> found;
    for (const Message& m : messages)
        if (m.message == message)
            found.push_back(m);
    return found;
}

void AddRecord(const QString& path, long nID, const RecordWriter& write)
{
    CDaoDatabase db;
    db.Open(path, TRUE);
    CMainSet set(&db);
    set.m_strFilter = QStringLiteral("[ID] = -1");
    set.Open();
    set.AddNew();
    set.m_ID = nID;
    set.m_Type = 1;
    write(set);
    set.Update();
    set.Close();
    db.Close();
}

QByteArray ThumbnailBlobOf(const QImage& picture, const QString& name)
{
    const QString file = thumbfix::WritePicture(picture, name, 20);
    imaging::ImgBitmap bitmap;
    QSize source;
    EXPECT_EQ(thumbs::LoadThumbnailSource(file, &bitmap, &source), imaging::IMG_SUCCESS);
    QByteArray blob;
    EXPECT_EQ(thumbs::EncodeThumbnail(&bitmap, source, 64, &blob), imaging::IMG_SUCCESS);
    imaging::ImgFree(&bitmap);
    return blob;
}

ListWindow::ListWindow(const QString& path, QSize client)
{
    g_pActiveFrame = &frame;
    SetActiveCatalogFrameLookup(&ActiveFrame);
    g_strDatabasePath = path;
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.m_bDatabaseOpen);
    frame.resize(client);
    m_pView = std::make_unique<CLstView>(&frame);
    view = m_pView.get();
    view->setFrameShape(QFrame::NoFrame);
    view->setGeometry(0, 0, client.width(), client.height());
    doc.AddView(view);
    frame.show();
    (void)QTest::qWaitForWindowExposed(&frame);
    view->setFocus();
    view->OnInitialUpdate();
    Flush();
    frame.Clear();
}

ListWindow::~ListWindow()
{
    doc.RemoveView(view);
    m_pView.reset();
    doc.CloseDatabase(FALSE);
    SetActiveCatalogFrameLookup(nullptr);
    g_pActiveFrame = nullptr;
}

void ListWindow::Flush()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QImage ListWindow::Grab()
{
    Flush();
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint ListWindow::RowPoint(int nRow, int x) const
{
    const int yTop = view->GetRowTop(nRow);
    const int cyRow = view->GetRowTop(nRow + 1) - yTop;
    return QPoint(x, view->GetHeaderHeight() + yTop + cyRow / 2 - view->GetScrollPosition().y());
}

std::vector<long> ListWindow::RowIds()
{
    return viewtest::ResultIds(*doc.m_pJoinSet);
}

} // namespace lsttest
