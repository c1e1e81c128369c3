#pragma once
// What the detail window's tests stand on: the real main window, a
// catalogue window stand-in that owns a real catalogue document and plays
// the catalogue's part of the protocol (going to a row, deleting the
// detail window's record), real catalogue files with records of every
// kind, and screenshots.

#include "app/main_frame.h"
#include "data/lumarion_doc.h"
#include "detail/detail_frame.h"
#include "platform/cmd/frame_wnd.h"
#include "tests/support/ui_recorder.h"

#include <QByteArray>
#include <QImage>
#include <QMdiSubWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace detailtest {

// A record to write into a new catalogue; ids are 1, 2, ... in order, and
// the registration dates fall with the id, so the catalogue's first sort
// (newest first) shows the records in this order.
struct Record {
    long type = 1;
    QString path;
    QString title = QStringLiteral("No Title");
    long groupId = 0;
    long width = 0;
    long height = 0;
    long frameNum = -1;
    long playTime = -1;
    QString comment;
    QString field1;
    long num1 = 0;
    QString relatedApp;
};

// A new catalogue file holding the records.
QString WriteCatalog(const std::vector<Record>& records, const QString& name = QString());
// Adds a group to a closed catalogue file; its GID.
long AddGroupTo(const QString& path, const QString& name);

// Small real files for the records.
QString PicturePath(const QString& name, int width = 320, int height = 240);
QString ProgramPath(const QString& name);

// The catalogue window as the detail window meets it.
class HubFrame : public QMdiSubWindow, public CFrameWnd {
public:
    HubFrame(CMainFrame* pMainFrame, const QString& strCatalog);
    ~HubFrame() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CLumarionDoc* Doc() const { return m_pDoc.get(); }
    // Deletes the record at a row of the result, as the record commands
    // do, and tells the main window.
    void DeleteRecordAt(int nRow);

    std::vector<int> gotoRows;         // UM_GOTO_RECORD, in order
    std::vector<WPARAM> deleteKinds;   // UM_DELETE_DETAIL_RECORD kinds
    std::vector<std::pair<WPARAM, LPARAM>> recordInfos; // UM_SHOW_RECORD_INFO
    int openSettings = 0;

private:
    CMainFrame* m_pMainFrame;
    std::unique_ptr<CLumarionDoc> m_pDoc;
    QString m_strNone;
};

class DetailTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the catalogue in the catalogue window stand-in.
    void OpenCatalog(const std::vector<Record>& records);
    void OpenCatalogFile(const QString& path);
    // Opens (or moves) the detail window to row nRow.
    BOOL Open(int nRow);
    CDetailFrame* Detail() const;
    // Runs a command as the user does.
    BOOL Run(UINT nID);
    // Works off the posted messages and queued commands.
    void Settle();

    CMainFrame frame;
    HubFrame* hub = nullptr;
    UiRecorder ui;
};

// Processes events until cond() holds or timeoutMs passes.
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 30000);

// The window as it is painted now; also written as
// <build>/tests/detail/screenshots/<name>.png for a person to look at.
QImage Screenshot(QWidget& widget, const QString& name);

// A record of Main as stored, read through a set of its own; a Null
// column reads "<null>".
struct MainRow {
    bool found = false;
    QString title, comment, field1, field5, appPath, appName;
    QString num1, date1;
    long groupId = 0;
    long reserved3 = 0;
};
MainRow ReadMainRow(CLumarionDoc& doc, long lID);

} // namespace detailtest
