#pragma once
// The thumbnail matrix over a real catalogue made from the template: records
// with real thumbnails (pictures made into blobs by the program's own
// thumbnail steps), sound and video records that point at real files, and a
// catalogue window that records what the view tells it.

#include "data/lumarion_doc.h"
#include "fileview/launch/launch_request.h"
#include "platform/cmd/frame_wnd.h"
#include "tests/views/view_fixtures.h"
#include "views/matrix_view.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace matrixtest {

struct CardRecord {
    long id = 0;
    long type = 1; // RECTYPE_IMAGE
    QString path;  // the file; its name is also OriginalName
    QString title = QStringLiteral("No Title");
    QByteArray blob; // the thumbnail
    QString comment;
    long bookmarks = 0; // Reserved3
    QString appName;
    QString appExe;
    long fileSize = 0;
};

// Stores the records through the catalogue's Main set.
void AddCardRecords(const QString& catalog, const std::vector<CardRecord>& records);

// A picture that looks like a photograph: sky, sun, hills and a lake, by seed.
QImage Scene(int width, int height, unsigned seed);
using viewtest::ThumbnailOf;
// A JPEG picture file of a scene (quality factor 20) in the test folder.
QString ScenePicture(const QString& name, int width, int height, unsigned seed);

// The catalogue window as the matrix sees it.
using MatrixFrame = viewtest::CatalogFrame;

// A shown matrix of a document open on the catalogue, in a frame of that
// client size. The frame also stands as the active catalogue window.
class MatrixHarness {
public:
    MatrixHarness(const QString& catalog, QSize client, int nSizeMode = 0);
    ~MatrixHarness();

    CLumarionDoc doc;
    MatrixFrame frame;
    CMatrixView* view = nullptr;

    // Serves the interface thread until every thumbnail asked for is
    // decoded and the view has painted again.
    void SettleThumbnails();
    // Paints what is pending.
    static void Flush();
    // The view's client area as it is painted now.
    QImage Grab() const;
    // The viewport point at (dx, dy) of a cell's card.
    QPoint CardPoint(int nCell, QPoint offset) const;
    // The middle of one of a card's play buttons.
    QPoint PlayButtonPoint(int nCell, int nButton) const;
};

// A double-click (the second press of a pair) on the view's client area.
void DoubleClick(CMatrixView* pView, QPoint ptClient);

} // namespace matrixtest
