// What the detail window does with the rest of the program: a captured
// video frame saved as the record's thumbnail, the related application
// started with the record's file as its one argument, and the group list
// following the groups of the catalogue.

#include "data/field_items.h"
#include "data/main_set.h"
#include "detail/detail_data_view.h"
#include "app/hover_button.h"
#include "detail/general_view.h"
#include "detail/operation_view.h"
#include "media/detail_view.h"
#include "platform/msg/message_params.h"
#include "res/messages.h"
#include "tests/detail/detail_fixture.h"
#include "tests/media/media_fixtures.h"
#include "tests/support/test_env.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QtTest/QTest>

using namespace detailtest;

namespace {

class LinksTest : public DetailTest {};

TEST_F(LinksTest, ACapturedFrameIsSavedAsTheThumbnailWithTheVideosSize)
{
    Record video;
    video.type = RECTYPE_VIDEO;
    video.path = fixtures::Avi();
    video.width = fixtures::kVideoWidth;
    video.height = fixtures::kVideoHeight;
    video.frameNum = fixtures::kAviFrames;
    video.playTime = fixtures::kAviMs;
    OpenCatalog({video});
    ASSERT_TRUE(Open(0));
    ASSERT_TRUE(Detail()->GetDetailView()->m_bVideoLoaded);

    QTest::mouseClick(Detail()->GetOperationView()->GetButton(IDC_OP_THUMBNAIL), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(Detail()->GetDetailView()->m_bFrameCaptured);
    EXPECT_TRUE(Detail()->GetDataView()->m_bModified);
    Run(ID_RECORD_SAVE_CURRENT);
    EXPECT_FALSE(Detail()->GetDataView()->m_bModified);

    CMainSet set(hub->Doc()->m_pDatabase.get());
    set.m_strFilter = QStringLiteral("[ID] = 1");
    set.Open();
    EXPECT_FALSE(set.m_Binary.m_data.isEmpty());
    EXPECT_EQ(set.m_Width, fixtures::kVideoWidth);
    EXPECT_EQ(set.m_Height, fixtures::kVideoHeight);
    set.Close();
    // The document's one-record set was made anew (a save leaves it on the
    // record otherwise), and the window holds the saved row.
    EXPECT_EQ(hub->Doc()->m_pMainSet->m_strFilter, QStringLiteral("[ID] = -1"));
    EXPECT_EQ(Detail()->GetRecord().Width, fixtures::kVideoWidth);
}

TEST_F(LinksTest, TheRelatedApplicationGetsTheFileAsOneArgument)
{
    const QString folder = testenv::MakeDir(QStringLiteral("launch"));
    const QString marker = QDir(folder).filePath(QStringLiteral("argv.txt"));
    const QString program = QDir(folder).filePath(QStringLiteral("show args.sh"));
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1'\n").arg(marker).toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    Record doc;
    doc.type = RECTYPE_OTHER;
    doc.path = QDir(testenv::MakeDir(QStringLiteral("odd names"))).filePath(QStringLiteral("my notes; $(x).txt"));
    QFile(doc.path).open(QIODevice::WriteOnly);
    doc.relatedApp = program;
    OpenCatalog({doc});
    ASSERT_TRUE(Open(0));

    QTest::mouseClick(Detail()->GetOperationView()->GetButton(IDC_OP_LAUNCH), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(marker) && QFile(marker).size() > 0; }, 10000));
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()), QStringLiteral("1|") + doc.path + QLatin1Char('|'));
}

TEST_F(LinksTest, TheGroupListFollowsTheCataloguesGroups)
{
    Record r;
    r.path = PicturePath(QStringLiteral("g.png"), 20, 20);
    const QString path = WriteCatalog({r});
    const long nFirst = AddGroupTo(path, QStringLiteral("家族"));
    OpenCatalogFile(path);
    ASSERT_TRUE(Open(0));
    QComboBox* pList = Detail()->GetDataView()->GetGeneralView()->GetGroupList();
    // The empty entry first, then the groups.
    ASSERT_EQ(pList->count(), 2);
    EXPECT_EQ(pList->itemText(0), QString());
    EXPECT_EQ(pList->itemData(1).toLongLong(), nFirst);

    // A group added in the catalogue: the list gets it with its GID.
    CGroupSet& groups = hub->Doc()->m_groupSet;
    groups.AddNew();
    groups.m_GroupName = QStringLiteral("旅行");
    groups.Update();
    const QString strNew = QStringLiteral("旅行");
    const QString strNone;
    SendMessageTo(&frame, UM_GROUP_ADDED, WPARAM(TextParam(strNew)), TextParam(strNone));
    const int nAdded = pList->findText(strNew);
    ASSERT_GE(nAdded, 0);
    EXPECT_GT(pList->itemData(nAdded).toLongLong(), nFirst);

    // Renamed: same place, same GID.
    const QString strOld = QStringLiteral("家族");
    const QString strRenamed = QStringLiteral("親戚");
    const int nPlace = pList->findText(strOld);
    SendMessageTo(&frame, UM_GROUP_RENAMED, WPARAM(TextParam(strRenamed)), TextParam(strOld));
    EXPECT_EQ(pList->itemText(nPlace), strRenamed);
    EXPECT_EQ(pList->itemData(nPlace).toLongLong(), nFirst);

    // Deleted: gone.
    SendMessageTo(&frame, UM_GROUP_DELETED, WPARAM(TextParam(strNew)), TextParam(strNone));
    EXPECT_EQ(pList->findText(strNew), -1);
    EXPECT_EQ(pList->count(), 2);
}

} // namespace
