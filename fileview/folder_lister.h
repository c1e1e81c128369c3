#pragma once
// The listing thread of the file list. It reads one folder's entries in the
// order the system gives them, skips sub-folders and the names the filter
// refuses, and hands the rows to the view in batches (UM_LISTING_ROWS, sent:
// the thread waits while the view adds them): a screenful first, so that it
// shows at once, then as many as the time allows. After every entry it looks at the stop flag;
// set, the search ends. Last it posts UM_LISTING_DONE to the view.
//
// The thread touches no widget and reads only its parameters, which are its
// own copy; the view owns the stop flag and outlives the thread.

#include "fileview/file_rows.h"

#include <QString>

#include <atomic>
#include <vector>

class CWnd;

struct ListFolderParams {
    CWnd* m_pView = nullptr;                        // gets the rows and the end
    std::atomic<bool>* m_pStopEvent = nullptr;      // set to stop the search
    QString m_strFolder;                            // "" lists nothing
    QString m_strFilter;                            // MatchExtensionFilter's filter
    quint64 m_nGeneration = 0;                      // the listing the rows belong to
};

// The rows of one UM_LISTING_ROWS: on the thread's stack during the send.
struct ListingBatch {
    quint64 m_nGeneration = 0;
    std::vector<FileRow> m_rows;
};

void ListFolderThreadProc(ListFolderParams params);
