#pragma once
// The file list of the file viewer: every file (no sub-folder) of one
// folder, filtered by the main header's file-type pattern, as a report
// (name, size, last modified) or as thumbnails of 100, 64 or 32 pixels.
//
// Listing. A worker thread reads the folder and hands the rows over in
// batches through the message layer (folder_lister.h); the view adds them.
// One listing at a time: a folder asked for while one runs is kept as
// pending, the running listing is told to stop, and once it has ended the
// pending folder goes back to the frame (UM_FOLDER_SELECTED), which lists
// it. Every listing has a generation; rows of an older one are never
// added, and its thumbnails are never kept.
//
// Thumbnails. A row's picture is asked for when the row is drawn and made
// on worker threads (a CThumbnailCache of the view's own, bounded in bytes);
// drawing only shows what is ready: a blank square until then. Files that
// are no pictures show their icon, found on the interface thread when the
// worker has said which kind of icon a file wants.
//
// Paths of rows are the listed folder and the row's name, so a selection
// always names files of the listing it shows.
//
// Interface thread only (the listing and thumbnail workers reach the view
// only through messages and the cache).

#include "data/thumbnail_cache.h"
#include "fileview/file_thumbnails.h"
#include "fileview/folder_lister.h"
#include "platform/docview/docview.h"

#include <QBasicTimer>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>

class CCmdUI;
class CFileListModel;
class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedLayout;
class QTableView;
class QTreeWidget;

class CFileView : public QWidget, public CView, public CThumbnailListener {
public:
    // How the list shows its rows: the report, large icons (100 and 64
    // pixels) or small icons (32 pixels, names beside them).
    enum ListStyle { STYLE_REPORT, STYLE_ICON, STYLE_SMALLICON };

    explicit CFileView(QWidget* parent = nullptr);
    ~CFileView() override;

    // Lists the folder (see above).
    void ListFolder(const QString& strFolder);
    // TRUE from the start of a listing until its end was handled.
    BOOL IsListing() const { return m_bListing; }
    int GetSelectedCount() const;
    // Tells the frame which file is selected: the file when exactly one
    // row is, a clear otherwise (UM_SHOW_FILE_INFO).
    void ReportSelection();
    // Appends the path of every selected row, in row order: the folder its
    // listing read and its name, never the folder asked for since (while a
    // new folder waits for the running listing to stop, the rows still show
    // the old one's files). The number of paths appended.
    int GetSelectedPaths(QStringList* pList) const;
    // Adds the sound files (all rows, or the selected ones) to the sound
    // player's list: columns name, path, size, length, extension, and the
    // row's kind (0 wave, 1 MIDI, 2 CD track) as item data (Qt::UserRole of
    // column 0). A path already in the list is not added again while the
    // player's duplicate check is on. Returns the seconds added; beeps when
    // nothing was added.
    long AddSoundsToPlayer(QTreeWidget* pList, BOOL bAll);

    void SetListStyle(ListStyle nStyle);
    ListStyle GetListStyle() const { return m_nListStyle; }
    // The view that shows the rows now.
    QAbstractItemView* GetListView() const;
    // The size of a row's cell in the icon views; invalid for the report.
    QSize IconCellSize() const;
    CFileListModel* GetModel() const { return m_pModel; }
    CThumbnailCache& GetThumbnailCache() { return m_thumbnails; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnThumbnailReady(long nRowId) override;

    // The edge of the square thumbnails are drawn in: 32 (report, small
    // icons), 100 or 64 (icons). Set it with SetListStyle.
    int m_nThumbSize = 32;
    QString m_strPendingFolder;
    QPoint m_ptContext;
    int m_nContextItem = -1;
    // The blank squares drawn under each row's picture.
    QPixmap m_ilLarge;
    QPixmap m_ilMiddle;
    QPixmap m_ilSmall;
    QIcon m_iconLarge;
    QIcon m_iconMiddle;
    QIcon m_iconSmall;
    ListFolderParams m_listParams;
    std::atomic<bool> m_stopEvent{false};
    BOOL m_bListing = FALSE;
    BOOL m_bDragging = FALSE;
    std::unique_ptr<std::thread> m_pListThread;

    // The picture drawn for a row now: its thumbnail or icon on white, or
    // the blank square while neither is ready (asking for it then).
    QPixmap RowPicture(int nViewRow);
    // The blank square of the current size, and as an icon.
    const QPixmap& BlankSquareOfSize() const;
    const QIcon& BlankIcon() const;

protected:
    LRESULT OnListingRows(LPARAM lParam);
    LRESULT OnListingDone(WPARAM wParam, LPARAM lParam);
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Opening the file under a point of the list's viewport with its
    // program (ID_FILE_OPEN_WITH_APP and double clicks).
    void OpenSelectedFile(const QPoint& ptViewport);
    void OnRButtonDown(const QPoint& ptViewport);
    void OnUpdateFileOpenWithApp(CCmdUI* pCmdUI);
    // ID_FILE_EXPORT_PATHS: the selected paths into a text file.
    void OnFileExportPaths();
    void OnUpdateFileExportPaths(CCmdUI* pCmdUI);
    void OnColumnClick(int nColumn);

private:
    void StartListing(const QString& strFolder);
    void StopListing();
    void ConnectView(QAbstractItemView* pView);
    // The rows selected, in row order (view rows).
    std::vector<int> SelectedRows() const;
    CWnd* GetParentFrameWnd() const;
    bool OnViewportMouse(QEvent* event);
    // Sounds.
    static BOOL AddSoundRow(const QString& strPath, QTreeWidget* pList, long& nSeconds);

    CThumbnailCache m_thumbnails;
    CFileIconCache m_icons;
    CFileListModel* m_pModel;
    QItemSelectionModel* m_pSelection;
    QTableView* m_pReport;
    QListView* m_pIcons;
    QStackedLayout* m_pStack;
    ListStyle m_nListStyle = STYLE_REPORT;
    QBasicTimer m_nTimerID;
    quint64 m_nGeneration = 0;
    // A left button press that may become a drag.
    QPoint m_ptPress;
    bool m_bPressOnRow = false;
};
