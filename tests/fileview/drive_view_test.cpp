// The drive tree over a table of mounts whose mount points are folders made
// here: its drives, their caches, opening and closing folders, selection
// and the folder combo's entries.

#include "fileview/drive_view.h"
#include "fileview/paths/mount_table.h"
#include "fileview/paths/path_combo_item.h"
#include "platform/cmd/frame_wnd.h"
#include "res/messages.h"
#include "tests/paths/volume_images.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A frame that records the folders the tree posts.
class TreeFrame : public QWidget, public CFrameWnd {
public:
    TreeFrame() : CFrameWnd(this) { resize(240, 400); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_FOLDER_SELECTED)
            folders.append(ParamText(lParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    QStringList folders;
};

class DriveViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = testenv::MakeDir(QStringLiteral("drives_") + QString::fromLatin1(info->name()));
        for (const char* sub : {"fixed/A/B/C", "fixed/A/files-only", "fixed/Zeta", "fixed/alpha", "ram", "images"})
            QDir().mkpath(m_dir + QLatin1Char('/') + QLatin1String(sub));
        QFile(m_dir + QStringLiteral("/fixed/A/files-only/x.txt")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(WriteFatImage(m_dir + QStringLiteral("/images/data.img"), 43981, QStringLiteral("DATA")));
        ASSERT_TRUE(WriteFatImage(m_dir + QStringLiteral("/images/twin.img"), 43981, QStringLiteral("TWIN")));
        ASSERT_TRUE(WriteFatImage(m_dir + QStringLiteral("/images/neg.img"), 0x8000ABCD, QString()));
        ASSERT_TRUE(WriteFatImage(m_dir + QStringLiteral("/images/stick.img"), 77, QStringLiteral("STICK")));
        m_table = CMountTable({
            {m_dir + QStringLiteral("/twin"), QStringLiteral("vfat"), m_dir + QStringLiteral("/images/twin.img")},
            {m_dir + QStringLiteral("/fixed"), QStringLiteral("vfat"), m_dir + QStringLiteral("/images/data.img")},
            {m_dir + QStringLiteral("/neg"), QStringLiteral("vfat"), m_dir + QStringLiteral("/images/neg.img")},
            {m_dir + QStringLiteral("/stick"), QStringLiteral("vfat"), m_dir + QStringLiteral("/images/stick.img"),
             true},
            {m_dir + QStringLiteral("/cd"), QStringLiteral("iso9660"), QStringLiteral("/dev/nonexistent-sr0")},
            {m_dir + QStringLiteral("/ram"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs")},
            {QStringLiteral("/proc"), QStringLiteral("proc"), QStringLiteral("proc")},
        });
        CMountTable::SetCurrent(&m_table);
        CDriveView::ResetFirstFixedDriveChoice();
        m_pFrame = std::make_unique<TreeFrame>();
        m_pTree = new CDriveView(m_pFrame.get());
        m_pTree->resize(240, 400);
        m_pTree->FillDrives();
        m_pFrame->show();
        QTest::qWait(1);
    }
    void TearDown() override
    {
        m_pFrame.reset();
        CMountTable::SetCurrent(nullptr);
    }

    QTreeWidgetItem* Drive(const char* name) const
    {
        for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
            if (CDriveView::GetItemPath(m_pTree->topLevelItem(i)) == m_dir + QLatin1Char('/') + QLatin1String(name))
                return m_pTree->topLevelItem(i);
        }
        return nullptr;
    }
    static QStringList ChildTexts(const QTreeWidgetItem* pItem)
    {
        QStringList texts;
        for (int i = 0; i < pItem->childCount(); ++i)
            texts << pItem->child(i)->text(0);
        return texts;
    }
    static QTreeWidgetItem* Child(QTreeWidgetItem* pItem, const char* name)
    {
        for (int i = 0; i < pItem->childCount(); ++i) {
            if (pItem->child(i)->text(0) == QLatin1String(name))
                return pItem->child(i);
        }
        return nullptr;
    }
    // Openable: a placeholder or folders below it.
    static bool Openable(const QTreeWidgetItem* pItem) { return pItem->childCount() > 0; }
    // Flushes the posted messages.
    static void Settle() { QTest::qWait(1); }

    QString m_dir;
    CMountTable m_table;
    std::unique_ptr<TreeFrame> m_pFrame;
    CDriveView* m_pTree = nullptr;
};

TEST_F(DriveViewTest, DrivesInMountPointOrderWithTheirMarksAndCaches)
{
    QStringList texts;
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i)
        texts << m_pTree->topLevelItem(i)->text(0);
    const QString d = m_dir;
    EXPECT_EQ(texts, (QStringList{"cd (" + d + "/cd)", "DATA (" + d + "/fixed)", "neg (" + d + "/neg)",
                                  "ram (" + d + "/ram)", "STICK (" + d + "/stick)", "TWIN (" + d + "/twin)"}));
    // Media always look openable; a drive without folders does not.
    EXPECT_TRUE(Openable(Drive("cd")));
    EXPECT_TRUE(Openable(Drive("stick")));
    EXPECT_FALSE(Openable(Drive("ram")));
    EXPECT_FALSE(Openable(Drive("twin")));

    struct Cached {
        const char* root;
        const char* name;
        QString serial;
    };
    const Cached cached[] = {
        {"fixed", "DATA", "F-43981"},
        {"twin", "TWIN", "F-43981"},
        {"neg", "neg", QStringLiteral("F-%1").arg(qint32(0x8000ABCD))},
        {"stick", "STICK", "R-0"},
        {"cd", "", "C-0"},
        {"ram", "ram", "M-0"},
    };
    for (const Cached& c : cached) {
        const QString root = d + QLatin1Char('/') + QLatin1String(c.root);
        EXPECT_EQ(m_pTree->GetVolumeName(root), QString::fromUtf8(c.name)) << c.root;
        EXPECT_EQ(m_pTree->GetVolumeSerial(root), c.serial) << c.root;
    }
    EXPECT_TRUE(m_pTree->GetVolumeSerial(QStringLiteral("/proc")).isEmpty());
    EXPECT_TRUE(m_pTree->GetVolumeName(d + QStringLiteral("/fixed/A")).isEmpty());
    // A serial with the top bit set is written with its sign.
    EXPECT_TRUE(m_pTree->GetVolumeSerial(d + QStringLiteral("/neg")).startsWith(QStringLiteral("F--")));
    // Two volumes of one serial: the first in mount order answers.
    EXPECT_EQ(m_pTree->FindDriveByVolumeSerial(QStringLiteral("F-43981")), d + QStringLiteral("/twin"));
    EXPECT_EQ(m_pTree->FindDriveByVolumeSerial(QStringLiteral("R-0")), d + QStringLiteral("/stick"));
    EXPECT_TRUE(m_pTree->FindDriveByVolumeSerial(QStringLiteral("F-1")).isEmpty());
}

TEST_F(DriveViewTest, TheFirstFixedDriveOpensOncePerRun)
{
    QTreeWidgetItem* pFixed = Drive("fixed");
    ASSERT_NE(pFixed, nullptr);
    EXPECT_EQ(m_pTree->currentItem(), pFixed);
    EXPECT_TRUE(pFixed->isExpanded());
    Settle();
    EXPECT_EQ(m_pFrame->folders, QStringList{m_dir + QStringLiteral("/fixed")});

    // A second window of the same run leaves its tree closed.
    CDriveView second(m_pFrame.get());
    second.FillDrives();
    EXPECT_EQ(second.currentItem(), nullptr);
}

TEST_F(DriveViewTest, FoldersOpenSortedAndAreReadAgainEachTime)
{
    QTreeWidgetItem* pFixed = Drive("fixed");
    EXPECT_EQ(ChildTexts(pFixed), (QStringList{"A", "alpha", "Zeta"}));
    QTreeWidgetItem* pA = Child(pFixed, "A");
    EXPECT_EQ(CDriveView::GetItemPath(pA), m_dir + QStringLiteral("/fixed/A"));
    EXPECT_TRUE(Openable(pA));
    EXPECT_FALSE(Openable(Child(pFixed, "alpha")));

    pA->setExpanded(true);
    EXPECT_EQ(ChildTexts(pA), (QStringList{"B", "files-only"}));
    // A folder of files only loses its openable mark when opened.
    QTreeWidgetItem* pFiles = Child(pA, "files-only");
    EXPECT_FALSE(Openable(pFiles));

    // Closing drops the sub-tree and selects the item; folders made
    // meanwhile are there when it opens again.
    Child(pA, "B")->setExpanded(true);
    pA->setExpanded(false);
    EXPECT_EQ(m_pTree->currentItem(), pA);
    EXPECT_EQ(pA->childCount(), 1);
    QDir().mkpath(m_dir + QStringLiteral("/fixed/A/New folder"));
    pA->setExpanded(true);
    EXPECT_EQ(ChildTexts(pA), (QStringList{"B", "files-only", "New folder"}));
    EXPECT_FALSE(Child(pA, "B")->isExpanded());
}

TEST_F(DriveViewTest, AnUnreadableDriveStaysOpenableAndAGoneFolderDoesNot)
{
    QTreeWidgetItem* pCd = Drive("cd");
    pCd->setExpanded(true);
    EXPECT_FALSE(pCd->isExpanded());
    EXPECT_TRUE(Openable(pCd));

    QTreeWidgetItem* pZeta = Child(Drive("fixed"), "Zeta");
    QDir().mkpath(m_dir + QStringLiteral("/fixed/Zeta/sub"));
    // Zeta was listed without sub-folders; collapse and open its drive so
    // that it gets its mark, then take the folder away before opening it.
    Drive("fixed")->setExpanded(false);
    Drive("fixed")->setExpanded(true);
    pZeta = Child(Drive("fixed"), "Zeta");
    ASSERT_TRUE(Openable(pZeta));
    QDir(m_dir + QStringLiteral("/fixed/Zeta")).removeRecursively();
    pZeta->setExpanded(true);
    EXPECT_FALSE(pZeta->isExpanded());
    EXPECT_FALSE(Openable(pZeta));
}

TEST_F(DriveViewTest, SelectionPostsTheFolderAndComboEntriesSelectTheirItems)
{
    Settle();
    m_pFrame->folders.clear();
    QTreeWidgetItem* pA = Child(Drive("fixed"), "A");
    pA->setExpanded(true);
    QTreeWidgetItem* pB = Child(pA, "B");
    pB->setExpanded(true);
    QTreeWidgetItem* pC = Child(pB, "C");
    m_pTree->setCurrentItem(pC);
    Settle();
    EXPECT_EQ(m_pFrame->folders, QStringList{m_dir + QStringLiteral("/fixed/A/B/C")});
    EXPECT_EQ(m_pTree->m_strCurrentFolder, m_dir + QStringLiteral("/fixed/A/B/C"));

    // The combo's entry at level 2 while A/B/C is selected: A/B.
    PathComboItem level2;
    level2.m_nLevel = 2;
    level2.m_strRoot = m_dir + QStringLiteral("/fixed");
    m_pTree->SelectPathItem(&level2);
    EXPECT_EQ(m_pTree->currentItem(), pB);
    EXPECT_EQ(m_pTree->m_strCurrentFolder, m_dir + QStringLiteral("/fixed/A/B"));

    // A drive entry selects the drive whose root is exactly the entry's:
    // another drive's root that begins the same way is not it.
    PathComboItem drive;
    drive.m_nLevel = 0;
    drive.m_strRoot = m_dir + QStringLiteral("/stick");
    m_pTree->SelectPathItem(&drive);
    EXPECT_EQ(m_pTree->currentItem(), Drive("stick"));
    drive.m_strRoot = m_dir + QStringLiteral("/sti");
    m_pTree->SelectPathItem(&drive);
    EXPECT_EQ(m_pTree->currentItem(), Drive("stick"));
    Settle();
    EXPECT_EQ(m_pFrame->folders.last(), m_dir + QStringLiteral("/stick"));
}

} // namespace

namespace {

// A picture of the tree with a folder open, left in the build folder for a
// person to look at.
TEST_F(DriveViewTest, Screenshot)
{
    QTreeWidgetItem* pA = Child(Drive("fixed"), "A");
    pA->setExpanded(true);
    m_pTree->setCurrentItem(Child(pA, "B"));
    m_pTree->resize(420, 260);
    m_pFrame->resize(420, 260);
    QTest::qWait(20);
    ASSERT_TRUE(m_pFrame->grab().save(testenv::BinaryDir() + QStringLiteral("/fileview_drives.png")));
}

} // namespace
