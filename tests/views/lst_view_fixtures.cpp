#include "tests/views/lst_view_fixtures.h"

#include "tests/thumbs/thumb_fixtures.h"

namespace lsttest {

void AddRecord(const QString& path, long nID, const RecordWriter& write)
{
    CDaoDatabase db;
    db.Open(path, TRUE);
    CMainSet set(&db);
    set.m_strFilter = QStringLiteral("[ID] = -1");
    set.Open();
    set.AddNew();
    set.m_ID = nID;
    set.m_Type = 1;
    write(set);
    set.Update();
    set.Close();
    db.Close();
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
    frame.Clear();
}

ListWindow::~ListWindow()
{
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
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint ListWindow::RowPoint(int nRow, int x) const
{
    const int yTop = view->GetRowTop(nRow);
    const int cyRow = view->GetRowTop(nRow + 1) - yTop;
    return QPoint(x, view->GetHeaderHeight() + yTop + cyRow / 2 - view->GetScrollPosition().y());
}

std::vector<long> ListWindow::RowIds()
{
    return viewtest::ResultIds(*doc.m_pJoinSet);
}

} // namespace lsttest
