#pragma once
// The bar above the group pane: the group combo in catalogue mode, the
// folder combo (CPathComboBox) in file-viewer mode.
//
// The group combo lists "全ｸﾞﾙｰﾌﾟ" and the catalogue's groups in the order
// they were made; it follows the group tree (SelectGroup, AddGroup,
// DeleteGroup, RenameGroup) and a choice in it asks the frame to select
// that group in the tree (UM_SELECT_GROUP). Names are compared without
// regard to case.
//
// The folder combo lists the drives (drive_list.h) in the order of their
// mount points. m_nDriveIndex is the entry of the current drive; the
// entries right after it, and only those, are folder entries: the folders
// from that drive's root down to the folder shown (kind 11 for the last,
// 10 for the others). m_nLastFolderSel is the entry last shown or chosen,
// so choosing it again does nothing. A folder's drive is the drive whose
// root is the longest prefix of its path (whole components); the path is
// taken as written, its parts split at "/".
//
// In the first catalogue window of a program run the folder combo starts
// on the first fixed drive; later windows start on their first entry.
//
// Interface thread only.

#include "catalog/path_combo_box.h"
#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QString>
#include <QWidget>

class CLumarionDoc;
class QComboBox;
class QLabel;

class CGroupHeaderView : public QWidget, public CView {
public:
    explicit CGroupHeaderView(QWidget* parent = nullptr);
    ~CGroupHeaderView() override;

    CLumarionDoc* GetDocument() const;

    // Fills the group combo from the open catalogue and the folder combo
    // with the drives.
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // 1 file-viewer mode, 0 catalogue mode.
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }

    // The group combo follows the group tree.
    void SelectGroup(const QString& strName);
    // A group was added under the selected one.
    void AddGroup(const QString& strNew, const QString& strSelected);
    // A group was deleted; the tree selected another.
    void DeleteGroup(const QString& strDeleted, const QString& strSelected);
    void RenameGroup(const QString& strOld, const QString& strNew);

    // The folder combo shows the folder: its drive chosen, the folders on
    // the way below it.
    void SetFolderPath(const QString& strPath);

    QComboBox* GetGroupCombo() const { return m_pGroupCombo; }
    CPathComboBox& GetPathCombo() { return m_wndPathCombo; }
    int GetDriveIndex() const { return m_nDriveIndex; }
    int GetLastFolderSel() const { return m_nLastFolderSel; }

    // As at the start of a program run: the next window to fill its folder
    // combo starts on the first fixed drive.
    static void ResetFirstFixedDriveChoice();

protected:
    void OnSize(int cx, int cy);
    void OnGroupSelEndOk();
    void OnFolderSelEndOk();
    LRESULT OnDatabaseClosed();
    LRESULT OnDatabaseOpened();

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FillGroups();
    void FillDrives();
    // Removes the folder entries that follow entry nIndex.
    void RemoveFolderEntriesAfter(int nIndex);

    QComboBox* m_pGroupCombo = nullptr; // 1000
    CPathComboBox m_wndPathCombo;       // 1002
    int m_nDriveIndex = 0;
    int m_nLastFolderSel = 0;
    QLabel* m_pGroupLabel = nullptr;    // 1039
    QLabel* m_pFolderLabel = nullptr;   // 1040
    int m_nMode = 0;
};
