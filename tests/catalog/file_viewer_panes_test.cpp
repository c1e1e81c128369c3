// The file viewer's panes in the real catalogue window: the information
// view in the sub view, fed by UM_SHOW_FILE_INFO, with video facts read by
// the window's hidden video control.

#include "app/settings/settings_globals.h"
#include "catalog/catalog_window.h"
#include "catalog/child_frame.h"
#include "catalog/main_sub_view.h"
#include "fileview/file_info_view.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/media/media_fixtures.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using namespace cattest;

namespace {

// Checks that a file sent to a real catalogue window with UM_SHOW_FILE_INFO appears as text in the
// information view, and that UM_GET_VIDEO_INFO fills in a request only for files it accepts. SetUp
// depends on its order: the catalogue is created and registered before the window opens, and the
// window must be in file viewer mode before a test sends anything. ShowFile passes a request in
// through m_pFrame; Info and KindText read the outcome back from the widgets. m_pFrame is a plain
// pointer and must not be used once TearDown has destroyed m_pHost.
class FileViewerPanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = testenv::MakeDir(QStringLiteral("panes_") + QString::fromLatin1(info->name()));
        g_strDatabasePath = NewCatalogFile(m_folder, QStringLiteral("panes.mdb"));
        Register({{g_strDatabasePath, QStringLiteral("Panes")}});
        m_pHost = std::make_unique<TestMainFrame>();
        m_pHost->show();
        m_pFrame = OpenCatalogWindowIn(m_pHost.get());
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->ExecuteCommand(ID_VIEW_FILE_VIEWER);
        // The window answers 0 once it has left catalogue mode. A fatal failure here makes gtest
        // skip the test body, so no test runs in the wrong mode.
        ASSERT_TRUE(WaitUntil([this] { return m_pFrame->SendMessage(UM_IS_CATALOGUE_MODE) == 0; }));
        Settle();
    }
    void TearDown() override
    {
        m_pHost.reset();
        Settle();
    }

    void ShowFile(const QString& path)
    {
        auto pInfo = std::make_unique<SelectedFileInfo>();
        // Keeps what follows the last slash: in "/a/b.avi" that slash is at 2, so mid(3) gives
        // "b.avi". Without a slash lastIndexOf gives -1 and mid(0) keeps the whole string.
        pInfo->m_strName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        pInfo->m_strPath = path;
        // The address is that of the unique_ptr, not of the object, so the receiver can take
        // ownership. The null check after the call shows that it did.
        m_pFrame->SendMessage(UM_SHOW_FILE_INFO, reinterpret_cast<WPARAM>(&pInfo), 0);
        EXPECT_EQ(pInfo, nullptr);
    }

    QString KindText(int nColumn) const
    {
        // topLevelItem gives null for an empty list, so a missing row and an empty cell both read
        // as an empty string.
        const QTreeWidgetItem* pItem = Info()->m_listKind.topLevelItem(0);
        return pItem ? pItem->text(nColumn) : QString();
    }
    CFileInfoView* Info() const { return m_pFrame->GetMainSubView()->GetFileInfoView(); }

    QString m_folder;
    std::unique_ptr<TestMainFrame> m_pHost;
    CChildFrame* m_pFrame = nullptr;
};

TEST_F(FileViewerPanesTest, TheSubViewShowsTheSelectedFileAndItsVideoFacts)
{
    EXPECT_TRUE(Info()->isVisible());
    ShowFile(fixtures::Avi());
    EXPECT_EQ(Info()->m_nKind, 3);
    EXPECT_EQ(KindText(0), QStringLiteral("AVIﾌｫｰﾏｯﾄ"));
    EXPECT_EQ(KindText(1), QStringLiteral("00 : 00 : 02"));
    EXPECT_EQ(KindText(2), QStringLiteral("%1 Frames").arg(fixtures::kAviFrames));
    EXPECT_EQ(KindText(3), QStringLiteral("%1 x %2").arg(fixtures::kVideoWidth).arg(fixtures::kVideoHeight));

    // A file the control cannot open keeps the request's values.
    ShowFile(fixtures::Garbage(QStringLiteral("broken.mov")));
    EXPECT_EQ(KindText(1), QStringLiteral("-- : -- : --"));
    EXPECT_EQ(KindText(2), QString());

    // A clear empties the view.
    m_pFrame->SendMessage(UM_SHOW_FILE_INFO, 0, 1);
    // Asks for visibility relative to the view, so the list itself must be hidden; a hidden
    // ancestor of the view would not satisfy this.
    EXPECT_FALSE(Info()->m_listGeneral.isVisibleTo(Info()));

    // Back in catalogue mode the information view goes.
    m_pFrame->ExecuteCommand(ID_VIEW_DATABASE_VIEWER);
    ASSERT_TRUE(WaitUntil([this] { return m_pFrame->SendMessage(UM_IS_CATALOGUE_MODE) == 1; }));
    EXPECT_FALSE(Info()->isVisible());
}

TEST_F(FileViewerPanesTest, VideoFactsOfOtherFilesAreRefused)
{
    VideoInfoRequest request;
    request.m_strPath = fixtures::Wav();
    request.m_strExt = QStringLiteral("WAV");
    // An answer of 1 means refused, and the request still holds -1 and 0. The accepted file below
    // gets the answer 0 and real values in the same object.
    EXPECT_EQ(m_pFrame->SendMessage(UM_GET_VIDEO_INFO, reinterpret_cast<WPARAM>(&request)), 1);
    EXPECT_EQ(request.m_nPlayTime, -1);
    EXPECT_EQ(request.m_nWidth, 0);

    request.m_strPath = fixtures::Mpeg();
    request.m_strExt = QStringLiteral("MPEG");
    EXPECT_EQ(m_pFrame->SendMessage(UM_GET_VIDEO_INFO, reinterpret_cast<WPARAM>(&request)), 0);
    EXPECT_EQ(request.m_nFrames, fixtures::kMpegFrames);
    EXPECT_EQ(request.m_nPlayTime, fixtures::kMpegMs);
}

} // namespace
