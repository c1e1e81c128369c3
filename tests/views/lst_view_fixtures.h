#pragma once
// The record list over a real catalogue for the list's tests: records
// written through the catalogue's own record set, a catalogue window that
// records what the list sends it, and the list shown in it.

#include "data/lumarion_doc.h"
#include "data/main_set.h"
#include "fileview/launch/launch_request.h"
#include "platform/cmd/frame_wnd.h"
#include "tests/support/ui_recorder.h"
#include "tests/views/view_fixtures.h"
#include "views/lst_view.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace lsttest {

// The catalogue window as the list sees it.
using RecordingFrame = viewtest::CatalogFrame;

using RecordWriter = std::function<void(CMainSet&)>;

// Adds one record to the catalogue file through CMainSet: ID and Type are
// set, the writer fills the rest.
void AddRecord(const QString& path, long nID, const RecordWriter& write);
// A picture's thumbnail blob as registration stores it (the program's own
// thumbnail maker on a JPEG file of that picture).
QByteArray ThumbnailBlobOf(const QImage& picture, const QString& name);

// A catalogue window with the record list of an open document in it.
class ListWindow {
public:
    // Opens the catalogue at path and shows its list in a frame of that size.
    ListWindow(const QString& path, QSize client = QSize(900, 400));
    ~ListWindow();

    CLumarionDoc doc;
    RecordingFrame frame;

private:
    std::unique_ptr<CLstView> m_pView; // before the frame goes

public:
    CLstView* view = nullptr;
    UiRecorder ui;

    // Paints what is pending.
    void Flush();
    // The client area as painted now.
    QImage Grab();
    // The client point in the middle of a row at x.
    QPoint RowPoint(int nRow, int x = 300) const;
    // The record ids of the result in row order, read through the join set.
    std::vector<long> RowIds();
};

} // namespace lsttest
