#pragma once
// The detail window's toolbar row: a rebar with three bands, "File",
// "Record" and "Bookmark", each holding a toolbar whose buttons are the
// detail window's commands, and the bookmark list (a drop-down list over
// the room the Bookmark toolbar leaves after its first button). The room
// follows the list's width, and the list gives up width when the band is
// too narrow for it and the buttons after it.
//
// The list mirrors the shown bookmarks ([IsShow] set) of table Bookmark in
// list order, each entry's item data its [BID]: filled at the first update,
// refilled when the bookmark editor closes with OK (UM_BOOKMARKS_CHANGED),
// and changed in place by adding and deleting a bookmark and by the
// deletion of a record's bookmarks. The rows themselves are written through
// bookmark_store.h.

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QString>
#include <QWidget>

class CCmdUIToolBarCtrl;
class CFrameRelayStatic;
class CLumarionDoc;
class CReBarCtrl;
class QComboBox;

class CDetailToolBarView : public QWidget, public CView {
public:
    explicit CDetailToolBarView(QWidget* pParent = nullptr);
    ~CDetailToolBarView() override;

    void OnInitialUpdate() override;

    // A bookmark at the top of the list, selected.
    void AddBookmark(const QString& strName, long nRecID, const QString& strPath);
    void DeleteSelectedBookmark();
    // Asks the catalogue to show the chosen bookmark's record.
    void GotoSelectedBookmark();
    BOOL HasBookmarks();
    long GetSelectedBookmarkID() const;
    // -1 when the bookmark is not found (or the engine failed, shown).
    long GetBookmarkRecordID(long nBID);
    // Removes the entry of that [BID] and selects the one before it (the
    // first when it was the first).
    void RemoveBookmarkFromCombo(long nBID);
    // Clears the record's bookmark flag when it has no bookmark left; FALSE
    // when it cleared it.
    BOOL UpdateRecordBookmarkFlag(long nRecID);

    QComboBox* GetBookmarkCombo() const { return m_pBookmarkCombo; }
    CReBarCtrl* GetReBar() const { return m_pRebar; }
    CCmdUIToolBarCtrl* GetRecordBar() const { return m_pRecordBar; }
    CCmdUIToolBarCtrl* GetBookmarkBar() const { return m_pBookmarkBar; }
    CCmdUIToolBarCtrl* GetFileBar() const { return m_pFileBar; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void CreateBands();
    // Sizes the list and the room under it for the Bookmark band as wide as
    // it is now: the list as wide as it wants when the band has room, else
    // narrower, so that the buttons after it stay in the band.
    void LayOutBookmarkRoom();
    // Empties the list and fills it from the shown bookmarks; selects
    // nSelectBID's entry, else the first.
    void FillBookmarkList(long nSelectBID);
    CLumarionDoc* Document() const;
    void ShowEngineError(const class CDaoException& e) const;

    CCmdUIToolBarCtrl* m_pRecordBar = nullptr;
    CCmdUIToolBarCtrl* m_pBookmarkBar = nullptr;
    CCmdUIToolBarCtrl* m_pFileBar = nullptr;
    CReBarCtrl* m_pRebar = nullptr;
    CFrameRelayStatic* m_pRecordHost = nullptr;
    CFrameRelayStatic* m_pBookmarkHost = nullptr;
    CFrameRelayStatic* m_pFileHost = nullptr;
    QComboBox* m_pBookmarkCombo = nullptr;
    // The list's width when the band has room for it.
    int m_cxBookmarkList = 0;
};
