// The list and header controls: the paired header resizing its list and
// telling the owner once, files dropped on the drop list, the information
// list that ignores clicks, and the label check list's entries and strip.

#include "app/drop_list_ctrl.h"
#include "app/info_list_ctrl.h"
#include "app/label_check_list_box.h"
#include "app/paired_header_ctrl.h"
#include "res/messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The dialog or view that owns the controls; keeps copies of what it is told.
class Owner : public QWidget, public CWnd {
public:
    // Filled by copying, since wParam is just a pointer to a list that belongs to the sender.
    std::vector<QStringList> fileDrops;
    // Keeps plain values from the notification, whose pitem pointer need not stay valid after the
    // message.
    struct WidthChange {
        int iItem;
        int cxy;
        UINT idFrom;
        UINT mask;
    };
    std::vector<WidthChange> widthChanges;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == UM_ADD_FILES)
            fileDrops.push_back(*reinterpret_cast<QStringList*>(wParam));
        if (message == UM_HEADER_WIDTH_CHANGED) {
            const auto* pNotify = reinterpret_cast<NMHEADER*>(wParam);
            widthChanges.push_back({pNotify->iItem, pNotify->pitem->cxy, pNotify->hdr.idFrom, pNotify->pitem->mask});
        }
        return 0;
    }
};

// Qt wants the button that changed and, apart from it, the buttons held after the event: a drag
// move is NoButton with LeftButton held, a release is LeftButton with none held. The event is
// delivered before the call returns, so the results can be checked at once.
void SendMouse(QWidget* pTarget, QEvent::Type type, const QPoint& pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pt), QPointF(pTarget->mapToGlobal(pt)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &event);
}

TEST(PairedHeader, DividerDragResizesTheListAndNotifiesOnce)
{
    Owner owner;
    owner.resize(500, 200);
    QTreeWidget list(&owner);
    list.setColumnCount(3);
    list.setGeometry(0, 40, 500, 100);
    CPairedHeaderCtrl header;
    header.Create(WS_CHILD | WS_VISIBLE, QRect(0, 0, 500, 20), &owner, 105);
    // Links the two controls; a column of the list then follows the header section of the same
    // index.
    header.m_pPairedList = &list;

    const char* titles[] = {"名前", "サイズ", "種類"};
    for (int i = 0; i < 3; ++i) {
        HDITEM item;
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = 120;
        item.pszText = QString::fromUtf8(titles[i]);
        // The middle column differs in alignment, so reading back HDF_RIGHT below cannot succeed
        // by a uniform default.
        item.fmt = i == 1 ? HDF_RIGHT : HDF_LEFT;
        EXPECT_EQ(header.InsertItem(i, &item), i);
    }
    ASSERT_EQ(header.GetItemCount(), 3);
    EXPECT_EQ(header.GetTotalWidth(), 360);
    HDITEM read;
    // The mask is input here too: it names the fields GetItem is to fill.
    read.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
    ASSERT_TRUE(header.GetItem(1, &read));
    EXPECT_EQ(read.pszText, QString::fromUtf8("サイズ"));
    EXPECT_EQ(read.fmt, HDF_RIGHT);
    EXPECT_EQ(read.cxy, 120);

    owner.show();
    QApplication::processEvents();

    // Drag the divider after column 0 forty pixels to the right, in steps.
    QWidget* pViewport = header.viewport();
    const int y = header.height() / 2;
    // Section 1 starts at 120, so x is 119, the last pixel of column 0, near enough to the divider
    // to grab it.
    const int x = header.sectionViewportPosition(1) - 1;
    SendMouse(pViewport, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);
    for (int dx = 10; dx <= 40; dx += 10)
        SendMouse(pViewport, QEvent::MouseMove, QPoint(x + dx, y), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(owner.widthChanges.empty()); // nothing while the drag goes on
    SendMouse(pViewport, QEvent::MouseButtonRelease, QPoint(x + 40, y), Qt::LeftButton, Qt::NoButton);

    // 120 plus the 40 pixels dragged gives 160 in both controls, and the total goes from 360 to
    // 400.
    EXPECT_EQ(header.sectionSize(0), 160);
    EXPECT_EQ(list.columnWidth(0), 160);
    EXPECT_EQ(header.GetTotalWidth(), 400);
    ASSERT_EQ(owner.widthChanges.size(), 1u);
    EXPECT_EQ(owner.widthChanges[0].iItem, 0);
    EXPECT_EQ(owner.widthChanges[0].cxy, 160);
    EXPECT_EQ(owner.widthChanges[0].idFrom, 105u);
    EXPECT_EQ(owner.widthChanges[0].mask, HDI_WIDTH);

    // A click that resizes nothing tells nobody.
    const QPoint middle(header.sectionViewportPosition(2) + 60, y);
    // Section 2 now starts at 280, so the click lands at 340, 60 pixels from either edge of the
    // section.
    SendMouse(pViewport, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pViewport, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(owner.widthChanges.size(), 1u);

    EXPECT_TRUE(header.DeleteItem(2));
    // Index 2 is past the end after the first deletion; widths 160 and 120 remain, 280 in all.
    EXPECT_FALSE(header.DeleteItem(2));
    EXPECT_EQ(header.GetTotalWidth(), 280);
}

TEST(DropList, DroppedFilesReachTheOwnerInOneMessage)
{
    const QDir dir(testenv::MakeDir(QStringLiteral("drop")));
    QList<QUrl> urls;
    QStringList paths;
    // The names are out of alphabetical order and one holds a space, so the later comparison shows
    // that the drop order is kept and the path comes back unescaped.
    for (const char* name : {"b.jpg", "a.wav", "c d.txt"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        paths.append(path);
        urls.append(QUrl::fromLocalFile(path));
    }

    Owner owner;
    auto* pPanel = new QWidget(&owner); // the list sits deeper than the owner
    CDropListCtrl list(pPanel);
    list.DragAcceptFiles(TRUE);
    EXPECT_TRUE(list.viewport()->acceptDrops());

    QMimeData files;
    files.setUrls(urls);
    // The drag and drop events store a pointer to the mime data, so files has to outlive them.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    // The three files travel together, and the message has to get past the plain panel to reach
    // Owner.
    ASSERT_EQ(owner.fileDrops.size(), 1u);
    EXPECT_EQ(owner.fileDrops[0], paths);

    // A drop without files is refused and sends nothing.
    QMimeData web;
    // These are URLs too, so checking just for their presence would not be enough: they have to be
    // local files.
    web.setUrls({QUrl(QStringLiteral("https://www.example.com/a.jpg"))});
    QDragEnterEvent webEnter(QPoint(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &webEnter);
    EXPECT_FALSE(webEnter.isAccepted());
    // Sent although the enter was refused, so the drop handler has to check for files on its own.
    QDropEvent webDrop(QPointF(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &webDrop);
    EXPECT_EQ(owner.fileDrops.size(), 1u);
}

TEST(InfoList, ClicksSelectNothing)
{
    QWidget owner;
    owner.resize(300, 100);
    CInfoListCtrl list;
    list.setParent(&owner);
    list.setGeometry(0, 0, 300, 100);
    list.setColumnCount(2);
    auto* pRow = new QTreeWidgetItem(&list, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    owner.show();
    QApplication::processEvents();

    const QPoint pt = list.visualItemRect(pRow).center();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Press, release, double click, release is the order Qt delivers for a real double click.
        SendMouse(list.viewport(), QEvent::MouseButtonPress, pt, button, button);
        SendMouse(list.viewport(), QEvent::MouseButtonRelease, pt, button, Qt::NoButton);
        SendMouse(list.viewport(), QEvent::MouseButtonDblClick, pt, button, button);
        SendMouse(list.viewport(), QEvent::MouseButtonRelease, pt, button, Qt::NoButton);
    }
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_FALSE(pRow->isSelected());
    EXPECT_EQ(list.focusPolicy(), Qt::NoFocus);

    // The owner may still select what it shows.
    list.setCurrentItem(pRow);
    // Shows that selection itself still works, so the empty result above comes from ignoring the
    // mouse.
    EXPECT_TRUE(pRow->isSelected());
}

TEST(LabelCheckList, EntriesAndTheirColourStrips)
{
    CLabelCheckListBox list;
    EXPECT_EQ(list.m_nColWidth1, 120);
    EXPECT_EQ(list.m_nColWidth2, 100);
    EXPECT_EQ(list.m_nColWidth3, 135);
    list.resize(400, 120);
    // AddItem returns the new row's index, 0 and then 1, which the calls below use.
    EXPECT_EQ(list.AddItem(QString::fromUtf8("ﾌｧｲﾙ名\tOriginalName\t注釈"), {10001, RGB(255, 0, 0)}, TRUE), 0);
    EXPECT_EQ(list.AddItem(QString::fromUtf8("ｻｲｽﾞ"), {10002, RGB(0, 0, 255)}, FALSE), 1);
    EXPECT_EQ(list.GetItemData(1).nItemId, 10002);
    EXPECT_EQ(list.GetItemData(1).crColor, RGB(0, 0, 255));
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_FALSE(list.GetCheck(1));
    list.SetCheck(1, TRUE);
    EXPECT_TRUE(list.GetCheck(1));

    // Each row shows its own colour in a strip right of the check box.
    list.show();
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    // Scans the first 60 pixels along the middle of a row for an exact match, so the test needs no
    // knowledge of where the strip begins.
    auto stripColourFound = [&](int nRow, const QColor& colour) {
        const int y = list.visualItemRect(list.item(nRow)).center().y();
        for (int x = 0; x < 60; ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
        return false;
    };
    EXPECT_TRUE(stripColourFound(0, QColor(255, 0, 0)));
    EXPECT_TRUE(stripColourFound(1, QColor(0, 0, 255)));
    // Catches one colour being painted for both rows.
    EXPECT_FALSE(stripColourFound(0, QColor(0, 0, 255)));

    list.ClearItems();
    EXPECT_EQ(list.count(), 0);
    // With no rows left, index 0 is out of range and has to yield an entry with id 0 instead of
    // failing.
    EXPECT_EQ(list.GetItemData(0).nItemId, 0);
}

} // namespace
