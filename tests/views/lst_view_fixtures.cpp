/*
 * Writes records into a catalogue file, then opens it in a document and shows its record list in a
 * recording frame. Records go in first, because the window's constructor opens the document and
 * shows the list at once. Row points and grabbed images both use viewport coordinates.
 */
#include "tests/views/lst_view_fixtures.h"

#include "app/animated_link_button.h"

#include "tests/data/catalog_fixture.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QPainter>

namespace lsttest {

void AddRecord(const QString& path, long nID, const RecordWriter& write)
{
    fixture::AddRecordsTo(path, 1, [&](CMainSet& set, int) {
        set.m_ID = nID;
        // Set before the writer runs, so a writer can replace it.
        set.m_Type = 1;
        write(set);
    });
}

QByteArray ThumbnailBlobOf(const QImage& picture, const QString& name)
{
    return viewtest::ThumbnailOf(thumbfix::WritePicture(picture, name, 20));
}

ListWindow::ListWindow(const QString& path, QSize client)
{
    viewtest::OpenCatalogDocument(doc, path);
    m_pView = std::make_unique<CLstView>(&frame);
    view = m_pView.get();
    viewtest::ShowInFrame(frame, view, client, &doc);
    // Drops messages recorded during setup, so tests count only later ones.
    frame.Clear();
}

ListWindow::~ListWindow()
{
    // Detach the view while both objects exist, then destroy it before the database closes.
    doc.RemoveView(view);
    m_pView.reset();
    doc.CloseDatabase(FALSE);
}

void ListWindow::Flush()
{
    viewtest::Flush();
}

QImage ListWindow::Grab()
{
    Flush();
    QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The busy button turns on its own clock, so two grabs a moment apart
    // would differ there alone: its square is blanked and the grabs compare
    // what the view itself drew.
    const QWidget* pBusy = view->GetHeader().GetBusyButton();
    if (pBusy != nullptr && pBusy->isVisible())
        QPainter(&image).fillRect(pBusy->geometry(), Qt::magenta);
    return image;
}

QPoint ListWindow::RowPoint(int nRow, int x) const
{
    const int yTop = view->GetRowTop(nRow);
    const int cyRow = view->GetRowTop(nRow + 1) - yTop;
    // With a 29 pixel header, 40 pixel rows and no scrolling, row 2 gives 29 + 80 + 20 = 129.
    return QPoint(x, view->GetHeaderHeight() + yTop + cyRow / 2 - view->GetScrollPosition().y());
}

std::vector<long> ListWindow::RowIds()
{
    return viewtest::ResultIds(*doc.m_pJoinSet);
}

} // namespace lsttest
