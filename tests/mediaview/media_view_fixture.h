#pragma once
// What the media view tests stand on: a frame that answers the view's
// messages the way the detail window does and records what it is told, a
// real catalogue holding the records shown, and screenshots.

#include "app/progress_ctrl.h"
#include "data/join_query_set.h"
#include "media/detail_view.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/dao/dao_database.h"

#include <QByteArray>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace mediaview {

// The detail window as the media view sees it.
class TestFrame : public QMainWindow, public CFrameWnd {
public:
    TestFrame();
    ~TestFrame() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetMessageText(const QString& strText) override;

    // The view, made inside the frame and shown at that size.
    CDetailView& MakeView(QSize size = QSize(640, 480));

    QString path;              // answer to UM_GET_CURRENT_FOLDER
    BOOL fitLocked = FALSE;    // answer to UM_IS_FIT_LOCKED
    LRESULT paneState = 0x10001;
    CProgressCtrl* progress = nullptr;
    QStringList statusTexts;   // UM_SET_STATUS_TEXT, in order
    QStringList messageTexts;  // what pane 0 was given (the idle prompt ...)
    int toolCancelled = 0;
    int videoStopped = 0;
    int soundStopped = 0;
    std::vector<WPARAM> recordModified;
    std::unique_ptr<CDetailView> view;
};

// One record of a catalogue.
struct Record {
    long type = 1;
    QString path;
    long width = 0;
    long height = 0;
    long frameNum = -1;
    long playTime = -1;
    QByteArray thumbnail;
};

// A record of that kind, path and size, without facts or thumbnail.
Record PlainRecord(long type, const QString& path, long width = 0, long height = 0);

// A new catalogue file holding the records (ids 1, 2, ...), closed.
QString WriteCatalog(const std::vector<Record>& records);

// A new catalogue holding the records, open with a join set.
class Catalog {
public:
    explicit Catalog(const std::vector<Record>& records);
    ~Catalog();
    // The join set on the record of that row (from 0).
    CJoinQuerySet& At(int row);
    CDaoDatabase& Database() { return m_db; }

private:
    CDaoDatabase m_db;
    std::unique_ptr<CJoinQuerySet> m_join;
};

// Shows row `row` of the catalogue in the frame's view, as the detail
// window's opener does: the frame answers with the record's path.
void Show(TestFrame& frame, Catalog& catalog, int row);
// The same without serving events afterwards: a full picture decoding on a
// worker has not been taken yet.
void StartShowing(TestFrame& frame, Catalog& catalog, int row);

// The view's window as it is painted now; also written as
// <build>/tests/mediaview/screenshots/<name>.png for a person to look at.
QImage Screenshot(QWidget& widget, const QString& name);

// Serves events until the view has its full picture (no decode pending).
bool WaitForPicture(CDetailView& view, int width);

// A thumbnail blob: a JPEG of a gradient of that size.
QByteArray ThumbnailBlob(int width, int height);

} // namespace mediaview
