// The shortcut bar and its icon lists: folding bars, item clicks, hot items
// and the hit tests that drops use.

#include "catalog/shortcut_bar.h"
#include "catalog/shortcut_list_ctrl.h"
#include "tests/catalog/catalog_test_support.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

using namespace cattest;

namespace {

// An icon list that records its clicks.
class ClickList : public SECShortcutListCtrl {
public:
    std::vector<int> clicks;

protected:
    void OnItemClicked(int nItem) override { clicks.push_back(nItem); }
};

QToolButton* ButtonOf(SECShortcutBar& bar, const QString& label)
{
    for (QToolButton* pButton : bar.findChildren<QToolButton*>()) {
        if (pButton->text() == label)
            return pButton;
    }
    return nullptr;
}

TEST(ShortcutBar, ClickingAButtonUnfoldsItsBar)
{
    SECShortcutBar bar;
    bar.resize(90, 400);
    auto* pFirst = new ClickList;
    auto* pSecond = new ClickList;
    auto* pThird = new ClickList;
    EXPECT_EQ(bar.AddBar(pFirst, "One"), 0);
    EXPECT_EQ(bar.AddBar(pSecond, "Two"), 1);
    EXPECT_EQ(bar.AddBar(pThird, "Three"), 2);
    bar.show();
    Settle();

    EXPECT_EQ(bar.GetActiveIndex(), 0);
    EXPECT_EQ(bar.GetActiveBarWnd(), pFirst);
    EXPECT_EQ(bar.FindBar(pThird), 2);
    EXPECT_TRUE(pFirst->isVisible());
    EXPECT_FALSE(pSecond->isVisible());

    QTest::mouseClick(ButtonOf(bar, "Two"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(bar.GetActiveIndex(), 1);
    EXPECT_FALSE(pFirst->isVisible());
    EXPECT_TRUE(pSecond->isVisible());
    // Buttons of the bars up to the active one at the top, the rest at the
    // bottom, the active window between them.
    QToolButton* pOne = ButtonOf(bar, "One");
    QToolButton* pTwo = ButtonOf(bar, "Two");
    QToolButton* pThree = ButtonOf(bar, "Three");
    EXPECT_EQ(pOne->y(), 0);
    EXPECT_EQ(pTwo->y(), pOne->height());
    EXPECT_EQ(pSecond->y(), pTwo->y() + pTwo->height());
    EXPECT_EQ(pThree->geometry().bottom(), bar.height() - 1);
    EXPECT_EQ(pSecond->geometry().bottom() + 1, pThree->y());

    // Drops land on the active bar's window only.
    EXPECT_TRUE(bar.ActiveBarWndContains(pSecond->mapToGlobal(QPoint(5, 5))));
    EXPECT_FALSE(bar.ActiveBarWndContains(pThree->mapToGlobal(QPoint(5, 5))));

    // A window destroyed with its owner leaves its bar empty.
    delete pThird;
    EXPECT_EQ(bar.GetBarWnd(2), nullptr);
    QTest::mouseClick(pThree, Qt::LeftButton);
    EXPECT_EQ(bar.GetActiveIndex(), 2);

    // The feedback style makes the buttons light up under the mouse.
    bar.SetBarStyle(SEC_OBS_BUTTONFEEDBACK);
    EXPECT_TRUE(pOne->autoRaise());
    bar.SetBarStyle(0);
    EXPECT_FALSE(pOne->autoRaise());
}

TEST(ShortcutList, ItemsKeepTheirTextImageAndData)
{
    ClickList list;
    list.resize(80, 300);
    EXPECT_EQ(list.InsertItem(0, "c", 2), 0);
    EXPECT_EQ(list.InsertItem(0, "a", 0), 0);
    EXPECT_EQ(list.InsertItem(1, "b", 1), 1);
    EXPECT_EQ(list.InsertItem(99, "d", 3), 3);
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(0), "a");
    EXPECT_EQ(list.GetItemText(1), "b");
    EXPECT_EQ(list.GetItemText(2), "c");
    EXPECT_EQ(list.GetItemImage(2), 2);
    EXPECT_TRUE(list.SetItemData(2, 42));
    EXPECT_EQ(list.GetItemData(2), 42);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0), "b");
    EXPECT_EQ(list.GetItemData(1), 42);
    EXPECT_FALSE(list.DeleteItem(5));
    EXPECT_FALSE(list.SetItemImage(-1, 0));
    EXPECT_EQ(list.GetItemText(7), QString());
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ShortcutList, AClickIsAPressAndReleaseOnTheSameItem)
{
    ClickList list;
    list.resize(80, 400);
    for (const char* text : {"one", "two\nlines", "three"})
        list.InsertItem(-1, text, 0);
    list.show();
    Settle();

    // Items stack from the top, each below the last.
    EXPECT_EQ(list.GetItemRect(0).top(), 0);
    EXPECT_EQ(list.GetItemRect(1).top(), list.GetItemRect(0).bottom() + 1);
    EXPECT_GT(list.GetItemRect(1).height(), list.GetItemRect(0).height()); // two lines
    EXPECT_EQ(list.HitTest(list.GetIconRect(2).center()), 2);
    EXPECT_EQ(list.HitTest(QPoint(5, list.GetItemRect(2).bottom() + 5)), -1);

    QWidget* pView = list.viewport();
    QTest::mouseMove(pView, list.GetIconRect(1).center());
    EXPECT_EQ(list.GetHotItem(), 1);
    QTest::mouseClick(pView, Qt::LeftButton, Qt::NoModifier, list.GetIconRect(1).center());
    EXPECT_EQ(list.clicks, std::vector<int>{1});

    // Pressed on one item and released on another: no click.
    QTest::mousePress(pView, Qt::LeftButton, Qt::NoModifier, list.GetIconRect(0).center());
    EXPECT_EQ(list.GetPressedItem(), 0);
    QTest::mouseRelease(pView, Qt::LeftButton, Qt::NoModifier, list.GetIconRect(2).center());
    EXPECT_EQ(list.clicks, std::vector<int>{1});
    EXPECT_EQ(list.GetPressedItem(), -1);

    // A drag over the list marks the item a drop would reach.
    list.SetHotItem(list.HitTest(list.GetLabelRect(2).center()));
    EXPECT_EQ(list.GetHotItem(), 2);
    list.SetHotItem(7);
    EXPECT_EQ(list.GetHotItem(), -1);
}

// Heights are kept from one use to the next: after every change they must
// be those a list made afresh in the same state lays out.
TEST(ShortcutList, ItemHeightsFollowTheWidthTheTextTheFontAndTheArrangement)
{
    ClickList list;
    list.resize(300, 400);
    const QStringList texts = {QStringLiteral("one"), QStringLiteral("many words that wrap when narrow"),
                               QString(20000, QLatin1Char('W'))};
    for (const QString& text : texts)
        list.InsertItem(-1, text, 0);
    list.show();
    Settle();
    const auto heights = [](const ClickList& l) {
        std::vector<int> h;
        for (int i = 0; i < l.GetItemCount(); ++i)
            h.push_back(l.GetItemRect(i).height());
        return h;
    };
    const auto expectFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        ClickList fresh;
        fresh.setFont(list.font());
        fresh.resize(list.size());
        fresh.SetArrangement(list.GetArrangement());
        for (int i = 0; i < list.GetItemCount(); ++i)
            fresh.InsertItem(-1, list.GetItemText(i), 0);
        fresh.show();
        Settle();
        EXPECT_EQ(heights(list), heights(fresh));
    };
    const std::vector<int> wide = heights(list);
    expectFresh("wide");
    list.resize(60, 400);
    Settle();
    EXPECT_GT(heights(list)[1], wide[1]);
    expectFresh("narrow");
    list.SetItemText(1, QStringLiteral("short"));
    expectFresh("text changed");
    QFont big = list.font();
    big.setPixelSize(30);
    list.setFont(big);
    Settle();
    expectFresh("larger font");
    list.SetArrangement(SECShortcutListCtrl::SmallIcons);
    expectFresh("small icons");
    list.SetArrangement(SECShortcutListCtrl::LargeIcons);
    expectFresh("large icons again");
    list.resize(300, 400);
    Settle();
    expectFresh("wide again");
}

TEST(ShortcutList, ItemsThatDoNotFitScroll)
{
    ClickList list;
    list.resize(80, 120);
    for (int i = 0; i < 10; ++i)
        list.InsertItem(-1, QString::number(i), 0);
    list.show();
    Settle();
    QScrollBar* pBar = list.verticalScrollBar();
    ASSERT_GT(pBar->maximum(), 0);
    const int nTop = list.GetItemRect(3).top();
    pBar->setValue(40);
    EXPECT_EQ(list.GetItemRect(3).top(), nTop - 40);
    EXPECT_EQ(list.HitTest(QPoint(5, list.GetItemRect(3).top() + 2)), 3);
}

} // namespace
