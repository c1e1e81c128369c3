// The record list on real catalogues made from the template: the texts of
// each kind of field, the row's drawing (texture, row numbers, state
// icons), the thumbnail column, sorting by the header's buttons, opening
// and dragging records, the context menu, the frozen display and a row
// that cannot be read.

#include "tests/data/catalog_fixture.h"
#include "tests/views/lst_view_fixtures.h"
#include "tests/views/view_fixtures.h"

#include "app/animated_link_button.h"
#include "app/font_aliases.h"
#include "app/res_images.h"
#include "data/field_items.h"
#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/launch_request.h"
#include "platform/cmd/menu.h"
#include "res/command_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"
#include "views/lst_cell_text.h"
#include "views/row_selection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace lsttest;

namespace {

// The template's list: thumbnail column shown, row numbers 64 wide, the
// first field RegistratedDate (newest first), then the name (103) and the
// size (102).
constexpr int kThumb = 40;
constexpr int kNoWidth = 64;
constexpr int kFirstFieldX = kThumb + kNoWidth;
constexpr int kHeader = 29;

// The launch icon's x: after the date, the name and the size.
int LaunchX(CLstView* pView)
{
    return kFirstFieldX + pView->GetHeader().GetColumnWidth(ITEM_REGISTERED_DATE) + 103 + 102 + 5;
}
const QString kLaunchedFile = QStringLiteral("/pictures/my 'holiday' $(c).jpg");

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

void Named(CMainSet& set, const QString& name, const char* registered)
{
    set.m_OriginalName = name;
    set.m_OriginalPath = QStringLiteral("/pictures/") + name;
    set.m_RegistratedDate = COleDateTime::FromStorage(QString::fromLatin1(registered));
}

QAbstractButton* Button(CLstView* pView, UINT nID)
{
    return pView->viewport()->findChild<QAbstractButton*>(QStringLiteral("button_%1").arg(nID));
}

// The bounding box of the pixels in rc that satisfy pred.
template <class Pred>
QRect PixelsWhere(const QImage& image, const QRect& rc, Pred pred)
{
    QRect box;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x)
            if (pred(QColor(image.pixel(x, y))))
                box |= QRect(x, y, 1, 1);
    return box;
}

// ---- Cell texts.

class CellTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = fixture::NewCatalog(QStringLiteral("celltext"));
        {
            CDaoDatabase db;
            db.Open(path, TRUE);
            gidHolidays = fixture::AddGroup(db, U("休暇"));
            gidWork = fixture::AddGroup(db, QStringLiteral("Work"));
            db.Close();
        }
        AddRecord(path, 1, [this](CMainSet& s) {
            Named(s, U("海.JPG"), "2001-02-03 04:05:06");
            s.m_OriginalPath = U("/media/disk/写真/海.JPG");
            s.m_Extention = QStringLiteral("JPG");
            s.m_FileSize = 3'000'000'000L; // over 2 GiB
            s.m_BitsPerPixel = 24;
            s.m_Width = 1'234'567;
            s.m_Height = 999;
            s.m_CreatedDate = COleDateTime::FromStorage(QStringLiteral("1999-12-31 23:59:59"));
            s.SetFieldNull(&s.m_ModifiedDate);
            s.m_Title = U("夏の海");
            s.m_Comment = QStringLiteral("a comment");
            s.m_GroupID = gidHolidays;
            s.m_Field1 = U("ﾌｨｰﾙﾄﾞ");
            s.m_NumField1 = -123'456;
            s.m_NumField2 = 0;
            s.m_NumField3 = 1'000;
            s.m_NumField4 = 100;
            s.m_DateField1 = COleDateTime::FromStorage(QStringLiteral("2010-10-09 00:00:00"));
            s.SetFieldNull(&s.m_DateField2);
            s.m_RelatedAppName = QStringLiteral("Viewer");
            s.m_Reserved1 = QStringLiteral("DISK");
        });
        window = std::make_unique<ListWindow>(path);
        set = window->doc.m_pJoinSet.get();
        set->SetAbsolutePosition(0);
        ASSERT_EQ(set->m_ID, 1);
    }

    QString path;
    long gidHolidays = 0;
    long gidWork = 0;
    std::unique_ptr<ListWindow> window;
    CJoinQuerySet* set = nullptr;
};

TEST_F(CellTextTest, EachKindOfFieldIsWrittenAsTheListShowsIt)
{
    struct Case {
        long item;
        const char* text;
        bool right;
    } const cases[] = {
        {ITEM_ORIGINAL_PATH, "/media/disk/写真/海.JPG", false},
        {ITEM_ORIGINAL_NAME, "海.JPG", false},
        {ITEM_FILE_SIZE, "3,000,000,000B", true},
        {ITEM_EXTENSION, "JPG", false},
        {ITEM_BITS_PER_PIXEL, "24bits", true},
        {ITEM_WIDTH, "1,234,567pixel", true},
        {ITEM_HEIGHT, "999pixel", true},
        {ITEM_CREATED_DATE, "1999/12/31", true},
        {ITEM_MODIFIED_DATE, "", true}, // no date stored
        {ITEM_REGISTERED_DATE, "2001/02/03", true},
        {ITEM_TITLE, "夏の海", false},
        {ITEM_COMMENT, "", false}, // never shown in the list
        {ITEM_GROUP_NAME, "休暇", false},
        {ITEM_FIELD1, "ﾌｨｰﾙﾄﾞ", false},
        {ITEM_NUM_FIELD1, "-123,456", true},
        {ITEM_NUM_FIELD2, "0", true},
        {ITEM_NUM_FIELD3, "1,000", true},
        {ITEM_NUM_FIELD4, "100", true},
        {ITEM_DATE_FIELD1, "2010/10/09", true},
        {ITEM_DATE_FIELD2, "", true},
        {ITEM_RELATED_APP_NAME, "Viewer", false},
        {ITEM_VOLUME_NAME, "DISK", false},
    };
    CLumarionDoc& doc = window->doc;
    for (const Case& c : cases) {
        const QString group = c.item == ITEM_GROUP_NAME ? ListGroupName(doc, *set) : QString();
        const ListCellText cell = FormatListCell(c.item, *set, group);
        EXPECT_EQ(cell.text, U(c.text)) << c.item;
        EXPECT_EQ(cell.bRight, c.right) << c.item;
    }
}

TEST_F(CellTextTest, GroupNameFollowsGroupsChangedSinceTheQuery)
{
    CLumarionDoc& doc = window->doc;
    struct Case {
        const char* what;
        std::vector<std::pair<long, long>> changes; // record id -> group id
        QString expected;
    } const cases[] = {
        {"no change", {}, U("休暇")},
        {"another record changed", {{99, gidWork}}, U("休暇")},
        {"moved to another group", {{1, gidWork}}, QStringLiteral("Work")},
        {"moved to its own group", {{1, gidHolidays}}, U("休暇")},
        {"moved out of every group", {{1, 0}}, QString()},
        {"moved to a group that is gone", {{1, 4242}}, QString()},
    };
    for (const Case& c : cases) {
        doc.m_mapRecordGroup.clear();
        for (const auto& [record, group] : c.changes)
            doc.m_mapRecordGroup.insert(record, group);
        doc.m_groupSet.SetAbsolutePosition(0);
        EXPECT_EQ(ListGroupName(doc, *set), c.expected) << c.what;
        // The group set stays where it stood.
        EXPECT_EQ(doc.m_groupSet.GetAbsolutePosition(), 0) << c.what;
    }
    doc.m_mapRecordGroup.clear();
}

TEST(ListStateIconTest, BookmarksAndCommentsByLevel)
{
    struct Case {
        int level;
        long bookmarks;
        const char* comment;
        UINT icon;
    } const cases[] = {
        {2, 3, "note", IDI_STATE_BOOKMARKS_COMMENT},
        {2, 3, "", IDI_STATE_BOOKMARKS},
        {2, 0, "note", IDI_STATE_COMMENT},
        {2, 0, "", 0},
        {1, 3, "", 0}, // level 1 keeps no bookmark flag
        {1, 3, "note", IDI_STATE_COMMENT},
    };
    for (const Case& c : cases) {
        CJoinQuerySet set(nullptr, c.level);
        set.m_Reserved3 = c.bookmarks;
        set.m_Comment = QString::fromLatin1(c.comment);
        EXPECT_EQ(ListStateIcon(set), c.icon) << c.level << " " << c.bookmarks << " " << c.comment;
    }
}

// ---- The list over a few records.

class ListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = fixture::NewCatalog(QStringLiteral("list"));
        // Shown newest first, then by name: rows 3, 2 (a), 1 (b), 4 (c).
        AddRecord(path, 1, [](CMainSet& s) { Named(s, QStringLiteral("b.jpg"), "2001-01-01 00:00:00"); });
        AddRecord(path, 2, [](CMainSet& s) {
            Named(s, QStringLiteral("a.jpg"), "2001-01-01 00:00:00");
            s.m_Comment = QStringLiteral("seen");
        });
        AddRecord(path, 3, [](CMainSet& s) { Named(s, QStringLiteral("d.jpg"), "2028-08-28 00:00:00"); });
        AddRecord(path, 4, [](CMainSet& s) {
            Named(s, QStringLiteral("c.jpg"), "2001-01-01 00:00:00");
            s.m_OriginalPath = kLaunchedFile;
            s.m_Type = RECTYPE_IMAGE;
            s.m_RelatedAppExePath = QStringLiteral("\"/opt/my viewer/view\" --quiet");
            s.m_RelatedAppName = QStringLiteral("viewer");
        });
    }
    void Open(QSize client = QSize(900, 400))
    {
        window = std::make_unique<ListWindow>(path, client);
        view = window->view;
    }

    QString path;
    std::unique_ptr<ListWindow> window;
    CLstView* view = nullptr;
};

TEST_F(ListTest, RowsAreDrawnWithNumbersTextureAndStateIcons)
{
    Open();
    ASSERT_EQ(window->RowIds(), (std::vector<long>{3, 2, 1, 4}));
    const QImage image = window->Grab();
    const int cyRow = view->GetRowTop(1);
    ASSERT_EQ(cyRow, 40);

    // The row-number cell's lines, from a row's top, right of the number.
    const QRgb lines[] = {qRgb(16, 20, 16), qRgb(57, 60, 57), qRgb(82, 81, 82), qRgb(82, 81, 82),
                          qRgb(49, 52, 49), qRgb(8, 12, 8)};
    for (int nRow = 0; nRow < 3; ++nRow) {
        const int y = kHeader + nRow * cyRow;
        EXPECT_EQ(image.pixel(kFirstFieldX - 4, y + 12), qRgb(0, 0, 0)) << nRow;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(image.pixel(kFirstFieldX - 4, y + 13 + i), lines[i]) << nRow << " " << i;
        EXPECT_EQ(image.pixel(kFirstFieldX - 4, y + 19), qRgb(0, 0, 0)) << nRow;
        EXPECT_EQ(image.pixel(kFirstFieldX - 1, y + 15), qRgb(0, 0, 0)) << nRow; // its right edge

        // The number in white, centred in its cell, right of the state icon.
        const QRect numberBox = PixelsWhere(image, QRect(kThumb + 17, y, kNoWidth - 18, cyRow - 3),
                                            [](const QColor& c) { return c.lightness() > 200; });
        ASSERT_FALSE(numberBox.isEmpty()) << nRow;
        EXPECT_NEAR(numberBox.center().x(), kThumb + kNoWidth / 2, 2) << nRow;
        EXPECT_NEAR(numberBox.center().y(), y + (cyRow - 3) / 2, 3) << nRow;
    }

    // Row 1 (record 2) has a comment: icon 281 at (40, y + 2); row 0 none.
    const QImage icon = LoadResIcon(IDI_STATE_COMMENT).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = image.copy(kThumb, kHeader + cyRow + 2, 16, 16);
    int nSame = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(icon.pixel(x, y)) == 255 && (icon.pixel(x, y) & 0xFFFFFF) == (drawn.pixel(x, y) & 0xFFFFFF))
                ++nSame;
    EXPECT_GT(nSame, 60);
    const QImage none = image.copy(kThumb, kHeader + 2, 16, 16);
    EXPECT_EQ(PixelsWhere(none, none.rect(), [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() < 150; }),
              QRect());

    // The texture runs on from row to row on a period of 112 pixels: a
    // column of the middle piece with no text on it.
    const QImage texture = LoadResBitmap(IDB_ROW_TEXTURE_MIDDLE).toImage().convertToFormat(QImage::Format_RGB32);
    // Between the date's end and the next column.
    const int x = kFirstFieldX + view->GetHeader().GetColumnWidth(ITEM_REGISTERED_DATE) - 4;
    for (int nRow = 1; nRow < 4; ++nRow)
        for (int dy = 0; dy < cyRow - 3; ++dy)
            ASSERT_EQ(image.pixel(x, kHeader + nRow * cyRow + dy),
                      texture.pixel(x - kFirstFieldX - 36, (nRow * cyRow + dy) % 112))
                << nRow << " " << dy;
}

TEST_F(ListTest, DatesAreDrawnWholeInTheRowFont)
{
    // The catalogue keeps its column widths in pixels; a date must still
    // show whole in the font that stands for the row font here (IPAPGothic,
    // whose digits are wider than the widths were laid out for).
    ASSERT_TRUE(LoadFontAliases());
    Open();
    const QString date = QStringLiteral("2028/08/28"); // row 0, record 3
    const int cxDate = view->GetHeader().GetColumnWidth(ITEM_REGISTERED_DATE);
    ASSERT_GT(cxDate, 0);
    auto lit = [](const QColor& c) { return c.lightness() > 200; };
    const QImage image = window->Grab();
    const QRect text = PixelsWhere(image, QRect(kFirstFieldX, kHeader, cxDate, 37), lit);

    // The same date written whole in the row font, white on black.
    QImage whole(200, 40, QImage::Format_RGB32);
    whole.fill(Qt::black);
    {
        QPainter dc(&whole);
        dc.setFont(view->m_fontRow);
        dc.setPen(Qt::white);
        dc.drawText(20, 30, date);
    }
    const QRect expected = PixelsWhere(whole, whole.rect(), lit);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_NEAR(text.width(), expected.width(), 1);

    // Every shown date column is wide enough for any date between the
    // cell's insets (5 left, 10 right).
    const QFontMetrics metrics(view->m_fontRow);
    for (const auto& pItem : window->doc.m_lstShownItems)
        if (FieldItemKind(pItem->nItemID) == FieldKind::Date)
            EXPECT_GE(pItem->nRowWidth, metrics.horizontalAdvance(QStringLiteral("0000/00/00")) + 15) << pItem->nItemID;
}

TEST_F(ListTest, ThumbnailColumnCommandsChangeTheRows)
{
    Open();
    CLumarionDoc& doc = window->doc;
    const int cxFields = view->GetHeader().GetTotalWidth();
    ASSERT_EQ(view->GetRowTop(1), 40);
    EXPECT_EQ(view->GetTotalSize().width(), cxFields + kNoWidth + kThumb);

    view->OnCmdMsg(ID_HIDE_THUMBNAIL_COLUMN, CN_COMMAND, nullptr);
    EXPECT_EQ(view->GetRowTop(1), 20);
    EXPECT_EQ(view->GetTotalSize().width(), cxFields + kNoWidth);
    EXPECT_EQ(doc.m_bListThumb, 0);
    // The first field's buttons moved left with the columns.
    EXPECT_EQ(Button(view, ITEM_REGISTERED_DATE)->geometry().left(), kNoWidth);
    // Without thumbnails the comment's icon stands at x 1, y + 1.
    const QImage image = window->Grab();
    const QImage icon = LoadResIcon(IDI_STATE_COMMENT).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(1 + 5, kHeader + 20 + 1 + 8) & 0xFFFFFF, icon.pixel(5, 8) & 0xFFFFFF);

    // Asking again for what holds changes nothing.
    view->OnCmdMsg(ID_HIDE_THUMBNAIL_COLUMN, CN_COMMAND, nullptr);
    EXPECT_EQ(view->GetRowTop(1), 20);

    Button(view, ID_SHOW_THUMBNAIL_COLUMN)->click();
    EXPECT_EQ(view->GetRowTop(1), 40);
    EXPECT_EQ(doc.m_bListThumb, 1);
    EXPECT_EQ(view->GetTotalSize().width(), cxFields + kNoWidth + kThumb);
}

TEST_F(ListTest, SortButtonsGiveTheRecordsInOrder)
{
    Open();
    CLumarionDoc& doc = window->doc;
    auto body = [this] { return window->Grab().copy(0, kHeader, 900, 4 * 40); };
    const QImage first = body();
    constexpr UINT kDescend = ID_SORT_DESCEND_FIRST - ID_SORT_ASCEND_FIRST;
    struct Case {
        UINT button;
        std::vector<long> rows;
    } const cases[] = {
        {ITEM_ORIGINAL_NAME + kDescend, {3, 4, 1, 2}},
        {ITEM_REGISTERED_DATE, {4, 1, 2, 3}},
        {ITEM_ORIGINAL_NAME, {2, 1, 4, 3}},
        {ITEM_REGISTERED_DATE + kDescend, {3, 2, 1, 4}},
    };
    QImage previous = first;
    for (const Case& c : cases) {
        Button(view, c.button)->click();
        EXPECT_EQ(window->RowIds(), c.rows) << c.button;
        // The rows drawn are those of the new order, never the rows read before.
        const QImage now = body();
        EXPECT_NE(now, previous) << c.button;
        previous = now;
    }
    EXPECT_EQ(previous, first); // back in the first order, drawn as at first

    // The button of the direction in force re-queries nothing (a re-query
    // would forget the group changes shown since the last one).
    doc.m_mapRecordGroup.insert(1, 7);
    Button(view, ITEM_REGISTERED_DATE + kDescend)->click();
    EXPECT_EQ(doc.m_mapRecordGroup.value(1), 7);
    doc.m_mapRecordGroup.clear();

    // Another view of the catalogue sorts (the matrix): the list, told
    // nothing, draws the new order at its next paint.
    doc.m_lstShownItems[1]->bAscend = FALSE; // the name, descending
    doc.RequeryForSort(nullptr);
    ASSERT_EQ(window->RowIds(), (std::vector<long>{3, 4, 1, 2}));
    view->viewport()->repaint();
    const QImage repainted = body();
    view->InvalidateBody(TRUE);
    EXPECT_EQ(body(), repainted);
    EXPECT_NE(repainted, first);
}

TEST_F(ListTest, DoubleClickOpensTheRowInTheDetailWindow)
{
    Open();
    RecordingFrame& frame = window->frame;
    struct Case {
        const char* what;
        QPoint point;
        std::vector<LPARAM> opened;
    } const cases[] = {
        {"a field of row 2", window->RowPoint(2), {2}},
        {"the row-number column of row 1", window->RowPoint(1, kThumb + 10), {1}},
        {"the header", QPoint(300, 15), {}},
        {"below the last row", QPoint(300, kHeader + 4 * 40 + 10), {}},
    };
    for (const Case& c : cases) {
        frame.Clear();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, c.point);
        std::vector<LPARAM> opened;
        for (const auto& m : frame.Of(UM_OPEN_DETAIL)) {
            EXPECT_EQ(m.wParam, 0u);
            opened.push_back(m.lParam);
        }
        EXPECT_EQ(opened, c.opened) << c.what;
    }
}

TEST_F(ListTest, DraggedRecordsAreReportedAndDroppedOnTheFrame)
{
    Open();
    RecordingFrame& frame = window->frame;
    const QPoint press = window->RowPoint(1);

    // Within four pixels of the press nothing is dragged yet.
    viewtest::Press(view, press);
    viewtest::Move(view, press + QPoint(3, 3));
    EXPECT_TRUE(frame.Of(UM_DRAG_RECORDS_OVER).empty());
    const QPoint over = press + QPoint(40, 90);
    viewtest::Move(view, over);
    const auto drags = frame.Of(UM_DRAG_RECORDS_OVER);
    ASSERT_EQ(drags.size(), 1u);
    const QPoint screen = view->viewport()->mapToGlobal(over);
    EXPECT_EQ(int(drags[0].wParam), screen.x());
    EXPECT_EQ(int(drags[0].lParam), screen.y());
    // Once started, every move is reported.
    viewtest::Move(view, over + QPoint(1, 0));
    EXPECT_EQ(frame.Of(UM_DRAG_RECORDS_OVER).size(), 2u);
    viewtest::Release(view, over);
    const auto drops = frame.Of(UM_DROP_RECORDS);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(int(drops[0].wParam), screen.x());
    EXPECT_EQ(int(drops[0].lParam), screen.y());
    // Dropped over no target: as after a plain click on the pressed row.
    EXPECT_EQ(viewtest::Selected(), (std::set<int>{1}));
}

TEST_F(ListTest, ADropTakenElsewhereKeepsTheWholeSelection)
{
    Open();
    RecordingFrame& frame = window->frame;
    struct Case {
        const char* what;
        LRESULT answer;
        std::set<int> after;
    } const cases[] = {
        {"no target", 0, {2}},
        {"the group tree", 1, {0, 1, 2}},
        {"the application list", 0x10000, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        viewtest::Click(view, window->RowPoint(0));
        viewtest::Click(view, window->RowPoint(2), Qt::ShiftModifier);
        ASSERT_EQ(viewtest::Selected(), (std::set<int>{0, 1, 2})) << c.what;
        frame.dropAnswer = c.answer;
        // Press on a selected row of the selection and drag it away.
        viewtest::Press(view, window->RowPoint(2));
        viewtest::Move(view, window->RowPoint(2) + QPoint(0, 60));
        viewtest::Release(view, window->RowPoint(2) + QPoint(0, 60));
        EXPECT_EQ(viewtest::Selected(), c.after) << c.what;
    }
}

TEST_F(ListTest, LaunchIconAsksTheFrameToStartTheRelatedApplication)
{
    Open();
    RecordingFrame& frame = window->frame;
    std::vector<std::unique_ptr<LaunchRequest>> taken;
    frame.onLaunch = [&](std::unique_ptr<LaunchRequest>* pHolder) { taken.push_back(std::move(*pHolder)); };
    const QImage launch = LoadResBitmap(IDB_LAUNCH_ICON).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage released = launch.copy(0, 0, 16, 16), pressed = launch.copy(16, 0, 16, 16);
    // Row 3 is record 4; its icon's 16 x 16 box, vertically centred.
    const QRect icon(LaunchX(view), kHeader + 3 * 40 + 12, 16, 16);
    auto shown = [&] { return window->Grab().copy(icon); };
    ASSERT_EQ(shown(), released);

    viewtest::Click(view, window->RowPoint(1));
    // Pressed, it shows pressed; moved off, released; back on, pressed.
    viewtest::Press(view, icon.center());
    EXPECT_EQ(shown(), pressed);
    viewtest::Move(view, icon.center() + QPoint(30, 0));
    EXPECT_EQ(shown(), released);
    viewtest::Release(view, icon.center() + QPoint(30, 0));
    EXPECT_TRUE(taken.empty()); // released elsewhere: nothing starts
    viewtest::Press(view, icon.center());
    viewtest::Move(view, icon.center() + QPoint(30, 0));
    viewtest::Move(view, icon.center() + QPoint(1, 1));
    EXPECT_EQ(shown(), pressed);
    viewtest::Release(view, icon.center() + QPoint(1, 1));
    EXPECT_EQ(shown(), released);

    ASSERT_EQ(taken.size(), 1u);
    const LaunchRequest& request = *taken[0];
    EXPECT_EQ(request.m_strProgram, QStringLiteral("\"/opt/my viewer/view\" --quiet"));
    // The file is one argument, exactly as stored.
    EXPECT_EQ(SplitLaunchArguments(request.m_strArguments), QStringList{kLaunchedFile});
    EXPECT_EQ(request.m_nItem, 3);
    EXPECT_EQ(request.m_nKind, int(RECTYPE_IMAGE));
    // The icon selects nothing and drags nothing.
    EXPECT_EQ(viewtest::Selected(), (std::set<int>{1}));
    EXPECT_TRUE(frame.Of(UM_DRAG_RECORDS_OVER).empty());

    // A record whose related program has no path: its icon starts nothing.
    viewtest::Click(view, QPoint(icon.center().x(), window->RowPoint(0).y()));
    EXPECT_EQ(taken.size(), 1u);
    // A double-click on an icon opens no record.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, icon.center());
    EXPECT_TRUE(frame.Of(UM_OPEN_DETAIL).empty());
}

TEST_F(ListTest, ContextMenuOffersTheOtherThumbnailChoice)
{
    Open();
    auto menuAt = [this](QPoint point) {
        const auto actions = viewtest::ContextMenuAt(view, point);
        if (!actions)
            return QStringList{QStringLiteral("(none)")};
        QStringList shown;
        for (const viewtest::MenuItemShown& item : *actions)
            shown << (item.command ? item.text : QStringLiteral("----"));
        return shown;
    };
    const QStringList withThumbs = menuAt(window->RowPoint(0));
    EXPECT_TRUE(withThumbs.contains(U("ｻﾑﾈｰﾙなし表示"))) << withThumbs.join('|').toStdString();
    EXPECT_FALSE(withThumbs.contains(U("ｻﾑﾈｰﾙ付き表示")));
    EXPECT_TRUE(withThumbs.contains(U("全ﾚｺｰﾄﾞを選択")));

    view->OnHideThumbnailColumn();
    const QStringList without = menuAt(window->RowPoint(0));
    EXPECT_TRUE(without.contains(U("ｻﾑﾈｰﾙ付き表示"))) << without.join('|').toStdString();
    EXPECT_FALSE(without.contains(U("ｻﾑﾈｰﾙなし表示")));

    // Below the rows it opens too; in the header band it does not.
    EXPECT_NE(menuAt(QPoint(300, 380)), QStringList{QStringLiteral("(none)")});
    EXPECT_EQ(menuAt(QPoint(300, 15)), QStringList{QStringLiteral("(none)")});
}

// The animated button over the thumbnail column's header runs while the
// column is shown and the strip has been painted; hidden, it stops.
TEST_F(ListTest, TheAnimatedButtonRunsWhileTheThumbnailColumnIsShown)
{
    Open();
    CLumarionDoc& doc = window->doc;
    CAnimatedLinkButton* pBusy = view->GetHeader().GetBusyButton();
    ASSERT_NE(pBusy, nullptr);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool running;
    };
    const Step steps[] = {
        {"the list painted with the column", [] {}, true},
        {"the column hidden", [&] { view->OnHideThumbnailColumn(); }, false},
        {"the column shown again", [&] { view->OnShowThumbnailColumn(); }, true},
        {"the catalogue closed", [&] { doc.CloseDatabaseFile(nullptr); }, false},
        {"the catalogue opened again", [&] { ASSERT_TRUE(doc.OpenDatabaseFile(path)); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        window->Flush();
        ASSERT_EQ(view->GetHeader().GetBusyButton(), pBusy); // made once
        EXPECT_EQ(pBusy->isVisible(), step.running);
        EXPECT_EQ(bool(pBusy->IsAnimating()), step.running);
    }
}

TEST_F(ListTest, FrozenListShowsItsSnapshotUntilUnfrozen)
{
    Open();
    const QImage before = window->Grab();
    view->FreezeDisplay();
    // The result changes under the snapshot (as when records move to
    // another group while the question is up).
    CLumarionDoc& doc = window->doc;
    doc.m_strSearchFilter = QStringLiteral("[ID] > 2");
    doc.Requery(TRUE);
    ASSERT_EQ(window->RowIds(), (std::vector<long>{3, 4}));
    view->InvalidateBody(TRUE);
    EXPECT_EQ(window->Grab(), before);
    view->UnfreezeDisplay();
    const QImage after = window->Grab();
    EXPECT_NE(after, before);
    // What is shown now is what a fresh paint of the new order shows.
    view->RedrawAll();
    EXPECT_EQ(window->Grab(), after);
}

TEST_F(ListTest, ClosedCatalogueShowsNothingUntilOpenedAgain)
{
    Open();
    CLumarionDoc& doc = window->doc;
    const QImage open = window->Grab();
    doc.CloseDatabaseFile(nullptr);
    EXPECT_FALSE(view->GetHeader().IsValid());
    EXPECT_EQ(view->GetRowCount(), 0);
    const QImage closed = window->Grab();
    // Nothing is drawn: black where the header band and the rows were.
    for (const QPoint pt : {QPoint(300, 15), window->RowPoint(0), QPoint(5, 300)})
        EXPECT_EQ(closed.pixel(pt), qRgb(0, 0, 0)) << pt.x() << "," << pt.y();

    ASSERT_TRUE(doc.OpenDatabaseFile(path));
    EXPECT_TRUE(view->GetHeader().IsValid());
    EXPECT_EQ(view->GetRowCount(), 4);
    EXPECT_EQ(window->Grab(), open);
}

TEST_F(ListTest, ARowThatCannotBeReadIsReportedOnceAfterThePaint)
{
    Open();
    CLumarionDoc& doc = window->doc;
    // Record 1 (row 2) goes behind the result's back.
    CMainSet& main = *doc.m_pMainSet;
    main.m_strFilter = QStringLiteral("[ID] = 1");
    main.Requery();
    main.Delete();
    window->ui.Clear();

    view->InvalidateBody(TRUE); // paints now: no box inside the paint
    EXPECT_TRUE(window->ui.boxes.isEmpty());
    window->Flush();
    ASSERT_EQ(window->ui.boxes.size(), 1);
    // Painting again reports nothing new; the other rows are drawn.
    view->RedrawAll();
    view->viewport()->repaint();
    window->Flush();
    EXPECT_EQ(window->ui.boxes.size(), 1);
    const QImage image = window->Grab();
    const int y3 = kHeader + 3 * 40 + 15;
    const QRect text3 = PixelsWhere(image, QRect(kFirstFieldX + 90, y3 - 8, 100, 16),
                                    [](const QColor& c) { return c.lightness() > 200; });
    EXPECT_FALSE(text3.isEmpty()); // row 3's name is written
    const int y2 = kHeader + 2 * 40 + 15;
    const QRect text2 = PixelsWhere(image, QRect(kFirstFieldX + 90, y2 - 8, 100, 16),
                                    [](const QColor& c) { return c.lightness() > 200; });
    EXPECT_TRUE(text2.isEmpty()); // row 2 stops after its number
}

} // namespace
