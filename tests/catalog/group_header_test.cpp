// The group header on a real document: the group combo following the group
// tree, and the folder combo over a table of mounts, with folders shown
// and chosen.

#include "app/settings/settings_globals.h"
#include "catalog/group_header_view.h"
#include "data/lumarion_doc.h"
#include "fileview/paths/drive_list.h"
#include "fileview/paths/mount_table.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/catalog/header_bar_fixtures.h"
#include "tests/support/test_env.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace cattest;
using namespace headertest;

namespace {

// Drives whose sorted order puts the first fixed drive third.
const CMountTable kMounts({
    {"/data", "ext4", "/dev/nonexistent-a1"},            // fixed
    {"/backup", "nfs4", "server:/backup"},               // remote
    {"/cdrom", "iso9660", "/dev/nonexistent-sr0"},       // CD-ROM
    {"/media/usb", "vfat", "/dev/nonexistent-b1", true}, // removable
    {"/run/ram", "tmpfs", "tmpfs"},                      // RAM disk
    {"/proc", "proc", "proc"},                           // no drive
    {"/sys/kernel", "securityfs", "securityfs"},         // no drive
});

class GroupHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        CMountTable::SetCurrent(&kMounts);
        CGroupHeaderView::ResetFirstFixedDriveChoice();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = testenv::MakeDir(QStringLiteral("groupheader_") + QString::fromLatin1(info->name()));
        m_cat = NewCatalogFile(m_folder, "alpha.mdb");
    }

    void TearDown() override
    {
        m_pFrame.reset();
        m_pDoc.reset();
        CMountTable::SetCurrent(nullptr);
    }

    CGroupHeaderView* Build()
    {
        Register({{m_cat, "Alpha"}});
        g_strDatabasePath = m_cat;
        m_pDoc = std::make_unique<CLumarionDoc>();
        m_pFrame = std::make_unique<HeaderFrame>();
        auto* pHeader = new CGroupHeaderView(m_pFrame.get());
        pHeader->setGeometry(0, 0, 240, 30);
        m_pDoc->AddView(pHeader);
        EXPECT_TRUE(m_pDoc->OnNewDocument());
        pHeader->OnInitialUpdate();
        pHeader->SetMode(1);
        m_pFrame->show();
        Settle();
        return pHeader;
    }

    // The folder combo as "text:kind:level" per entry.
    static QStringList Folders(CGroupHeaderView* pHeader)
    {
        QStringList list;
        CPathComboBox& combo = pHeader->GetPathCombo();
        for (int i = 0; i < combo.count(); ++i) {
            const PathComboItem* pItem = combo.GetItem(i);
            list << QStringLiteral("%1:%2:%3").arg(pItem->m_strPath).arg(pItem->m_nKind).arg(pItem->m_nLevel);
            EXPECT_EQ(combo.itemText(i), pItem->m_strText);
        }
        return list;
    }

    QString m_folder;
    QString m_cat;
    std::unique_ptr<CLumarionDoc> m_pDoc;
    std::unique_ptr<HeaderFrame> m_pFrame;
};

const QStringList kDrives = {"/backup:4:0", "/cdrom:5:0", "/data:3:0", "/media/usb:2:0", "/run/ram:6:0"};

TEST_F(GroupHeaderTest, GroupComboFollowsTheGroupTree)
{
    // "Photos2020" was made before "Photo" and begins with its name.
    ExecuteOn(m_cat, {"INSERT INTO \"Group\" (\"GroupName\", \"ParentID\") VALUES ('Photos2020', 0)",
                      "INSERT INTO \"Group\" (\"GroupName\", \"ParentID\") VALUES ('Photo', 0)",
                      "INSERT INTO \"Group\" (\"GroupName\", \"ParentID\") VALUES ('Music', 0)"});
    CGroupHeaderView* pHeader = Build();
    QComboBox* pGroups = pHeader->GetGroupCombo();
    const QString all = LoadResString(IDS_ALL_GROUPS);
    EXPECT_EQ(all, "全ｸﾞﾙｰﾌﾟ");
    EXPECT_EQ(Entries(pGroups), (QStringList{all, "Photos2020", "Photo", "Music"}));
    EXPECT_EQ(pGroups->currentIndex(), 0);

    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList entries;
        int nChosen;
    };
    const Step steps[] = {
        {"select without regard to case", [&] { pHeader->SelectGroup("mUSIC"); },
         {all, "Photos2020", "Photo", "Music"}, 3},
        {"select a name that is not there", [&] { pHeader->SelectGroup("Nothing"); },
         {all, "Photos2020", "Photo", "Music"}, 3},
        {"add under a parent whose name begins an earlier group's",
         [&] { pHeader->AddGroup("Trips", "Photo"); }, {all, "Photos2020", "Photo", "Music", "Trips"}, 1},
        {"rename the chosen group", [&] { pHeader->RenameGroup("photos2020", "Archive"); },
         {all, "Archive", "Photo", "Music", "Trips"}, -1},
        {"rename another group", [&] {
             pHeader->SelectGroup("Trips");
             pHeader->RenameGroup("Music", "Songs");
         },
         {all, "Archive", "Photo", "Songs", "Trips"}, 4},
        {"delete a group; the tree selected another", [&] { pHeader->DeleteGroup("ARCHIVE", "Songs"); },
         {all, "Photo", "Songs", "Trips"}, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Entries(pGroups), step.entries);
        EXPECT_EQ(pGroups->currentIndex(), step.nChosen);
    }

    // The user's choice asks the frame to select the group in the tree.
    Choose(pGroups, 1);
    EXPECT_EQ(m_pFrame->log, QStringList{"select group Photo"});

    // The combo follows the catalogue.
    m_pDoc->CloseDatabaseFile(nullptr);
    EXPECT_EQ(pGroups->count(), 0);
    ASSERT_TRUE(m_pDoc->OpenDatabaseFile(m_cat));
    EXPECT_EQ(Entries(pGroups), (QStringList{all, "Photos2020", "Photo", "Music"}));
    EXPECT_EQ(pGroups->currentIndex(), 0);
}

TEST_F(GroupHeaderTest, DrivesComeFromTheMountTable)
{
    const QList<DriveEntry> drives = ListDrives(kMounts);
    ASSERT_EQ(drives.size(), 5);
    CGroupHeaderView* pFirst = Build();
    EXPECT_EQ(Folders(pFirst), kDrives);
    // Nothing readable names these volumes: a drive shows its mount point's
    // last part and the mount point.
    EXPECT_EQ(pFirst->GetPathCombo().itemText(2), "data (/data)");
    // The first window of the run starts on the first fixed drive.
    EXPECT_EQ(pFirst->GetDriveIndex(), 2);
    EXPECT_EQ(pFirst->GetLastFolderSel(), 2);
    EXPECT_EQ(pFirst->GetPathCombo().currentIndex(), 2);

    // A second window starts on its first entry.
    auto* pSecond = new CGroupHeaderView(m_pFrame.get());
    m_pDoc->AddView(pSecond);
    pSecond->OnInitialUpdate();
    EXPECT_EQ(Folders(pSecond), kDrives);
    EXPECT_EQ(pSecond->GetDriveIndex(), 0);
    EXPECT_EQ(pSecond->GetPathCombo().currentIndex(), 0);
}

TEST_F(GroupHeaderTest, ShownFolderListsItsWayFromTheDrive)
{
    CGroupHeaderView* pHeader = Build();
    struct Case {
        const char* path;
        QStringList entries;
        int nChosen;
        int nDrive;
    };
    const Case cases[] = {
        {"/data/photos/2024",
         {"/backup:4:0", "/cdrom:5:0", "/data:3:0", "/data/photos:10:1", "/data/photos/2024:11:2", "/media/usb:2:0",
          "/run/ram:6:0"},
         4, 2},
        // The drive's root itself, written with a slash at the end.
        {"/data/", kDrives, 2, 2},
        // Another drive: the folders of the last one go.
        {"/media/usb/DCIM",
         {"/backup:4:0", "/cdrom:5:0", "/data:3:0", "/media/usb:2:0", "/media/usb/DCIM:11:1", "/run/ram:6:0"}, 4, 3},
        // Only whole parts of a path make a drive's root.
        {"/media/usbstick/x", kDrives, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        pHeader->SetFolderPath(c.path);
        EXPECT_EQ(Folders(pHeader), c.entries);
        EXPECT_EQ(pHeader->GetPathCombo().currentIndex(), c.nChosen);
        EXPECT_EQ(pHeader->GetLastFolderSel(), c.nChosen);
        EXPECT_EQ(pHeader->GetDriveIndex(), c.nDrive);
    }
    EXPECT_EQ(pHeader->GetPathCombo().itemText(1), "cdrom (/cdrom)");
    EXPECT_TRUE(m_pFrame->log.isEmpty());
}

TEST_F(GroupHeaderTest, ChosenFolderEntriesTellTheFrame)
{
    CGroupHeaderView* pHeader = Build();
    CPathComboBox& combo = pHeader->GetPathCombo();
    pHeader->SetFolderPath("/data/photos/2024");

    struct Step {
        const char* what;
        int nChoice;
        QStringList entries;
        int nChosen;
        int nDrive;
        QString message;
    };
    const Step steps[] = {
        {"a folder on the way", 3,
         {"/backup:4:0", "/cdrom:5:0", "/data:3:0", "/data/photos:11:1", "/media/usb:2:0", "/run/ram:6:0"}, 3, 2,
         "folder /data/photos"},
        {"the same entry again", 3,
         {"/backup:4:0", "/cdrom:5:0", "/data:3:0", "/data/photos:11:1", "/media/usb:2:0", "/run/ram:6:0"}, 3, 2,
         ""},
        {"a drive after the current one's folders", 4, kDrives, 3, 3, "folder /media/usb"},
        {"a drive before the current one", 0, kDrives, 0, 0, "folder /backup"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        m_pFrame->log.clear();
        Choose(&combo, step.nChoice);
        EXPECT_EQ(Folders(pHeader), step.entries);
        EXPECT_EQ(combo.currentIndex(), step.nChosen);
        EXPECT_EQ(pHeader->GetLastFolderSel(), step.nChosen);
        EXPECT_EQ(pHeader->GetDriveIndex(), step.nDrive);
        EXPECT_EQ(m_pFrame->log, step.message.isEmpty() ? QStringList() : QStringList{step.message});
    }

    // A folder shown on the current drive, then a drive root shown: the
    // entry that held the last folder can be chosen at once.
    pHeader->SetFolderPath("/backup/a/b");
    EXPECT_EQ(pHeader->GetLastFolderSel(), 2);
    pHeader->SetFolderPath("/cdrom");
    EXPECT_EQ(pHeader->GetLastFolderSel(), 1);
    m_pFrame->log.clear();
    Choose(&combo, 2);
    EXPECT_EQ(m_pFrame->log, QStringList{"folder /data"});
    EXPECT_EQ(pHeader->GetDriveIndex(), 2);
}

TEST_F(GroupHeaderTest, ModesShowTheirOwnCombo)
{
    CGroupHeaderView* pHeader = Build();
    for (int nMode : {0, 1, 0}) {
        SCOPED_TRACE(nMode);
        pHeader->SetMode(nMode);
        EXPECT_EQ(pHeader->GetGroupCombo()->isVisible(), nMode == 0);
        EXPECT_EQ(pHeader->GetPathCombo().isVisible(), nMode == 1);
    }
    // The folder combo lies under the group combo's place, as wide.
    pHeader->resize(300, 30);
    Settle();
    EXPECT_EQ(pHeader->GetPathCombo().geometry().left(), pHeader->GetGroupCombo()->geometry().left());
    EXPECT_EQ(pHeader->GetPathCombo().geometry().right(), 300 - 3);
    EXPECT_EQ(pHeader->GetPathCombo().geometry().top(), (30 - 14) / 2 - 3);
    // Too narrow to lay out: the controls stay where they were.
    const QRect before = pHeader->GetGroupCombo()->geometry();
    pHeader->resize(50, 30);
    Settle();
    EXPECT_EQ(pHeader->GetGroupCombo()->geometry(), before);
}

} // namespace
