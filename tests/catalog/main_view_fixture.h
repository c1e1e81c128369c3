#pragma once
// The main record view in a real catalogue window inside the real main
// window, over a catalogue file written from the template with records of
// the tests' choosing.

#include "app/main_frame.h"
#include "catalog/child_frame.h"
#include "catalog/main_view.h"
#include "data/lumarion_doc.h"
#include "tests/support/ui_recorder.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace mvtest {

// A record to write: ids are 1, 2, ... in order, and the registration
// dates fall with the id, so the catalogue's first sort (newest first)
// shows record n in row n - 1.
struct Rec {
    long type = 1;
    QString path;
    QString title = QStringLiteral("No Title");
    long groupId = 0;
    long playTime = -1;
    long size = 1000;
};

// A new catalogue file holding the records.
QString WriteCatalog(const QString& name, const std::vector<Rec>& records);
// n pictures' records with made-up paths.
std::vector<Rec> Pictures(int n);
// Adds nCount bookmarks of record lRecID to a closed catalogue file.
void AddBookmarks(const QString& path, long lRecID, int nCount);
// Runs plain SQL on a closed catalogue file.
void ExecuteOn(const QString& path, const QString& sql);
// Adds a group to a closed catalogue file and files records 1 to nLastID
// in it; its GID.
long GroupFirstRecords(const QString& path, const QString& name, long nLastID);

// The [ID] of the record the detail window shows, -1 while none is open.
long DetailRecordID(CMainFrame& frame);

// A record of Main as stored now.
struct StoredRecord {
    bool found = false;
    QString path, volume, serial;
    long groupId = 0;
};
StoredRecord Stored(CLumarionDoc* pDoc, long lID);

class MainViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the catalogue window on the file; the view shows its records.
    void Open(const QString& path);
    // Works off posted messages and one idle pass.
    void Settle();

    // The ids of the current result in row order.
    std::vector<long> RowIds();
    // The selected rows of the shared selection.
    std::set<int> Selected();
    // Makes exactly these rows selected.
    void Select(const std::vector<int>& rows);
    // Clicks a tab of the view's tab control.
    void ClickTab(int nTab);
    // The text of status pane n of the main window after an idle pass.
    QString Pane(int n);
    // The [Bookmark] rows of a record.
    int BookmarkCount(long lRecID);

    CMainFrame frame;
    CChildFrame* child = nullptr;
    CMainView* view = nullptr;
    CLumarionDoc* doc = nullptr;
    UiRecorder ui;
};

} // namespace mvtest
