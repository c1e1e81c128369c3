// A record that cannot be read, in both record views: the record list and
// the thumbnail matrix show the engine's text once for a result, however
// often the record's row or card is read again while the user pages back
// and forth, and settle (nothing keeps reading and painting) around it.

#include "tests/data/catalog_fixture.h"
#include "tests/support/ui_recorder.h"
#include "tests/views/view_fixtures.h"

#include "data/join_query_set.h"
#include "data/lumarion_doc.h"
#include "data/main_set.h"
#include "views/lst_view.h"
#include "views/matrix_view.h"

#include <QEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

constexpr int kRecords = 120;

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A catalogue window with one record view of an open document in it.
struct ViewWindow {
    ViewWindow(const QString& path, CRowView* pView) : view(pView)
    {
        viewtest::OpenCatalogDocument(doc, path);
        viewtest::ShowInFrame(frame, view.get(), QSize(800, 600), &doc);
    }
    ~ViewWindow()
    {
        doc.RemoveView(view.get());
        view.reset();
        doc.CloseDatabase(FALSE);
    }

    // The record goes behind the result's back: its row stays in the
    // result, but reading it fails. Answers the record's row.
    int DeleteRecord(long nID)
    {
        CJoinQuerySet& set = *doc.m_pJoinSet;
        int nRow = 0;
        for (set.SetAbsolutePosition(0); !set.IsEOF() && set.m_ID != nID; set.MoveNext())
            ++nRow;
        EXPECT_FALSE(set.IsEOF()) << nID;
        CMainSet& main = *doc.m_pMainSet;
        main.m_strFilter = QStringLiteral("[ID] = %1").arg(nID);
        main.Requery();
        main.Delete();
        return nRow;
    }

    // Scrolls the item (a row, a card) into the middle of the body.
    void ScrollToItem(int nItem)
    {
        QScrollBar* pBar = view->verticalScrollBar();
        const int yItem = view->GetItemRect(nItem).top() - view->GetHeaderHeight() + pBar->value();
        pBar->setValue(yItem - view->GetBodyRect().height() / 2);
        viewtest::Flush();
        ASSERT_TRUE(view->GetBodyRect().contains(view->GetItemRect(nItem).center())) << nItem;
    }

    // Scrolls a page at a time to the last page and back to the top,
    // painting every page.
    void PageDownAndUp()
    {
        QScrollBar* pBar = view->verticalScrollBar();
        ASSERT_GT(pBar->maximum(), 2 * pBar->pageStep()) << "fewer than three pages";
        for (int y = 0; y < pBar->maximum() + pBar->pageStep(); y += pBar->pageStep()) {
            pBar->setValue(y);
            viewtest::Flush();
        }
        for (int y = pBar->maximum(); y > -pBar->pageStep(); y -= pBar->pageStep()) {
            pBar->setValue(y);
            viewtest::Flush();
        }
    }

    CLumarionDoc doc;
    viewtest::CatalogFrame frame;
    std::unique_ptr<CRowView> view;
    UiRecorder ui;
};

struct ViewCase {
    const char* name;
    std::function<CRowView*()> make;
};

void PrintTo(const ViewCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadErrorTest : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override
    {
        path = fixture::NewCatalog(QStringLiteral("read-error"));
        std::vector<fixture::Record> records;
        for (int i = 0; i < kRecords; ++i) {
            fixture::Record r;
            r.id = i + 1;
            r.name = QStringLiteral("p%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0'));
            r.size = 1000;
            r.registered = QStringLiteral("2003-04-05 06:07:08");
            records.push_back(r);
        }
        CDaoDatabase db;
        db.Open(path, TRUE);
        fixture::AddRecords(db, records);
        db.Close();
    }

    QString path;
};

TEST_P(ReadErrorTest, ABrokenRecordIsReportedOnceForEachResult)
{
    ViewWindow window(path, GetParam().make());
    const int nBroken = window.DeleteRecord(kRecords / 2);
    window.ui.Clear();

    // Paging over the broken record twice: one box, shown after the paint
    // that met it.
    window.PageDownAndUp();
    window.PageDownAndUp();
    EXPECT_EQ(window.ui.boxes.size(), 1);

    // With the broken record on the screen the view settles: nothing reads
    // and paints again on its own.
    window.ScrollToItem(nBroken);
    PaintCounter counter(window.view->viewport());
    viewtest::Flush();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(window.ui.boxes.size(), 1);

    // A new result (the broken record gone), with another broken record:
    // its error is a new one.
    window.doc.Requery(TRUE);
    ASSERT_EQ(window.doc.m_pJoinSet->GetRecordCount(), kRecords - 1);
    window.DeleteRecord(kRecords / 4);
    window.PageDownAndUp();
    window.PageDownAndUp();
    EXPECT_EQ(window.ui.boxes.size(), 2);
}

const ViewCase kViews[] = {
    {"record list", [] { return static_cast<CRowView*>(new CLstView); }},
    {"thumbnail matrix (small cards)", [] { return static_cast<CRowView*>(new CMatrixView(2)); }},
};

INSTANTIATE_TEST_SUITE_P(RecordViews, ReadErrorTest, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return viewtest::TestName(info.param.name); });

} // namespace
