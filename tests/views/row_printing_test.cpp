// The row view's own printing, by whole rows, into a PDF file: the print
// dialog's choices, the page count, every row once, and at least one row a
// page on paper smaller than a row.

#include "tests/views/view_fixtures.h"

#include "tests/support/test_env.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace viewtest;

namespace {

int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

struct Printed {
    int pages;
    int pdfPages;
    CPrintInfo info;
};

Printed PrintToPdf(CRowView* pView, const QString& path, const QPageSize& page)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(page);
    Printed printed;
    printed.info.m_pPrinter = &printer;
    printed.info.m_bDirect = TRUE;
    EXPECT_TRUE(pView->OnPreparePrinting(&printed.info));
    printed.pages = PrintPages(*pView, printed.info);
    printed.pdfPages = PdfPages(path);
    return printed;
}

TEST(RowViewPrinting, WholeRowsOnEveryPage)
{
    Shown<TestRowView> shown(QSize(400, 229), 100);
    TestRowView* pView = shown.view;
    Click(pView, RowPoint(pView, 3));
    pView->drawnRows.clear();
    const QString path = testenv::MakeDir(QStringLiteral("print")) + QStringLiteral("/rows.pdf");
    const Printed printed = PrintToPdf(pView, path, QPageSize(QPageSize::A4));

    // The dialog offers the selection and no page numbers.
    EXPECT_FALSE(printed.info.m_dwFlags & PD_NOSELECTION);
    EXPECT_TRUE(printed.info.m_dwFlags & PD_NOPAGENUMS);
    const int nRowsPerPage = printed.info.m_rectDraw.height() / 20;
    ASSERT_GT(nRowsPerPage, 0);
    const int nPages = (100 + nRowsPerPage - 1) / nRowsPerPage;
    EXPECT_EQ(int(printed.info.GetMaxPage()), nPages);
    EXPECT_EQ(printed.pages, nPages);
    EXPECT_EQ(printed.pdfPages, nPages);
    // Every row printed, none twice across pages, and the screen's view kept.
    EXPECT_EQ(pView->drawnRows.size(), 100u);
    EXPECT_EQ(Selected(), std::set<int>{3});
}

TEST(RowViewPrinting, PaperSmallerThanARowStillPrintsOneRowAPage)
{
    Shown<TestRowView> shown(QSize(400, 229), 3, 2000);
    const QString path = testenv::MakeDir(QStringLiteral("print_small")) + QStringLiteral("/rows.pdf");
    const Printed printed = PrintToPdf(shown.view, path, QPageSize(QSizeF(30, 30), QPageSize::Millimeter));
    EXPECT_EQ(printed.pages, 3);
    EXPECT_EQ(printed.pdfPages, 3);
}

} // namespace
