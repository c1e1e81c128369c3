#pragma once
// The document of a catalogue window: one catalogue database opened
// exclusively, every record set of it, its profile and field items in memory,
// and the sort and filter of the records the views show.

#include "data/bookmark_set.h"
#include "data/default_set.h"
#include "data/group_set.h"
#include "data/join_query_set.h"
#include "data/main_all_set.h"
#include "data/main_set.h"
#include "data/max_id_set.h"
#include "data/profile_set.h"
#include "data/query_id_set.h"
#include "data/query_item_set.h"
#include "data/query_set.h"
#include "data/record_window.h"
#include "data/sort_item.h"
#include "data/sort_set.h"
#include "data/sub_binary_set.h"
#include "data/thumb_item_set.h"
#include "data/thumbnail_cache.h"
#include "data/version_set.h"
#include "platform/dao/dao_database.h"
#include "platform/docview/docview.h"
#include "res/command_ids.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// The document's only command is ID_DATABASE_CLOSE (res/command_ids.h).

class CLumarionDoc : public CDocument {
public:
    CLumarionDoc();
    ~CLumarionDoc() override;

    BOOL OnNewDocument() override;
    void DeleteContents() override;
    void OnCloseDocument() override;

    BOOL OpenDatabase();
    void CloseDatabase(BOOL bSave);
    BOOL DatabaseFileExists();
    BOOL OpenDatabaseFile(const QString& strPath);
    void CloseDatabaseFile(CView* pSender);
    void OnDatabaseClose();

    void Requery(BOOL bNotifyViews);
    void RequeryForSort(CView* pSender);
    void BuildSort();
    void BuildFilter();
    BOOL LoadProfileAndItems();
    BOOL LoadProfile();
    BOOL ReloadThumbItems();
    BOOL ReopenMainSet();
    BOOL ReopenMainAndJoinSets();
    void ReplaceFilterValue(const QString& strOld, const QString& strNew);
    BOOL ReplaceQuotedValue(QString& strFilter, const QString& strOld, const QString& strNew);
    void MoveColumnInOtherViews(CView* pSender, int nFrom, int nTo);

    // The windows that show one record of the result by its id
    // (data/record_window.h): told after every re-query and before the
    // catalogue closes.
    void AddRecordWindow(CRecordWindow* pWindow);
    void RemoveRecordWindow(CRecordWindow* pWindow);

    BOOL m_bDatabaseOpen = FALSE;
    BOOL m_bFirstOpenDone = FALSE;

    std::unique_ptr<CDaoDatabase> m_pDatabase;
    std::unique_ptr<CMainSet> m_pMainSet;
    std::unique_ptr<CJoinQuerySet> m_pJoinSet;
    CGroupSet m_groupSet;
    CMaxIDSet m_maxIDSet;
    CProfileSet m_profileSet;
    CSortSet m_sortSet;
    CSubBinarySet m_subBinarySet;
    CMainAllSet m_mainAllSet;
    CThumbItemSet m_thumbItemSet;
    CQuerySet m_querySet;
    CQueryItemSet m_queryItemSet;
    CQueryIDSet m_queryIDSet;
    CBookmarkSet m_bookmarkSet;
    CDefaultSet m_defaultSet;
    CVersionSet m_versionSet;

    SortItemList m_lstShownItems;  // display order = sort order
    SortItemList m_lstHiddenItems;
    QList<long> m_lstThumbItems;       // caption items, in ThumbNailItem order, each field once
    QHash<long, long> m_mapRecordGroup; // record id -> group id saved since the last requery
    // The decoded thumbnails the record views draw; emptied when the
    // catalogue closes. Whoever changes a record's thumbnail invalidates it.
    CThumbnailCache m_thumbnailCache;

    int m_bListThumb = 0;
    int m_nNoFieldWidth = 0;
    int m_bRelatedApp = 0;
    int m_bQueryAutoSave = 0;
    int m_nStartScreen = 0;
    int m_nIndexSizeSmall = 0;
    int m_nIndexSizeMiddle = 0;
    int m_nIndexSizeLarge = 0;
    int m_nThumbnailQuality = 0;
    int m_nThumbnailLabelLimit = 0;
    int m_nPCDResolution = 0;

    QString m_strSort;
    QString m_strFilter;
    QString m_strSearchFilter;
    QString m_strLastSearchFilter;
    QString m_strGroupFilter;

private:
    QList<CDaoRecordset*> EmbeddedSets();
    // A new m_pMainSet, open and empty ("[ID] = -1"); throws.
    void OpenEmptyMainSet();
    // A new m_pJoinSet for the catalogue's schema level, open with this
    // filter and sort; throws.
    void OpenJoinSet(const QString& strFilter, const QString& strSort);
    // m_lstThumbItems from ThumbNailItem, first row to last: each field
    // once, ids that name no field left out; throws.
    void ReadThumbItems();
    // The profile members and the column layout back into Profile and Sort,
    // all in one transaction; throws.
    void SaveProfileAndItems();
    void DeleteSortItems();
    void ShowRecordInfoCleared();
    void ResetRowViews();
    // Re-queries the join set with the document's strings, falling back to
    // the filters last accepted; when both fail it closes the set, so the
    // views show an empty result and never the rows of an older one.
    void RequeryJoinSet();
    // The join set and the whole-catalogue count; throws.
    void RequerySets();
    void RememberAppliedFilters();
    // Tells each record window; a window may leave the list meanwhile.
    void NotifyRecordWindows(void (CRecordWindow::*pfnNotify)());

    // The filter strings of the last re-query the engine accepted: a filter
    // it refuses is replaced by these, so the views never show a result that
    // does not match the strings in force.
    QString m_strAppliedSearchFilter;
    QString m_strAppliedLastSearchFilter;
    QString m_strAppliedGroupFilter;

    std::vector<CRecordWindow*> m_lstRecordWindows;
};
