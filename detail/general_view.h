#pragma once
// The General page: the record's title (edit 1018), its group (drop-down
// list 1000, sorted, each entry's item data its [GID], the empty entry 0),
// its related application (program path 1019 and name 1020, chosen with
// "..." 1021 and started with "R" 1022), and a painted block of the file's
// facts.
//
// A group change saved is also kept in the document's m_mapRecordGroup, so
// the list and the matrix show the new group before the next re-query.

#include "detail/record_page.h"

class CBitmapPushButton;
class QComboBox;
class QLineEdit;

class CGeneralView : public CRecordPage {
public:
    explicit CGeneralView(QWidget* pParent = nullptr);

    // Fills the group list, then shows the record.
    void OnInitialUpdate() override;

    void LoadRecord() override;
    void SaveChanges(CMainSet* pSet) override;
    void ClearChanges() override;
    bool HasChanges() const override;

    // The group list follows the groups of the catalogue.
    void AddGroup(const QString& strName, const QString& strSelected);
    void DeleteGroup(const QString& strName, const QString& strSelected);
    void RenameGroup(const QString& strNewName, const QString& strOldName);

    // The file facts block, for repainting after a load.
    QRect GetFactsRect() const { return m_rcFacts; }

    QLineEdit* GetTitleEdit() const { return m_pTitle; }
    QComboBox* GetGroupList() const { return m_pGroup; }
    QLineEdit* GetAppPathEdit() const { return m_pAppPath; }
    QLineEdit* GetAppNameEdit() const { return m_pAppName; }

    // "...": the chosen program's path and its name without extension.
    void SetChosenApplication(const QString& strPath);

protected:
    std::vector<FieldBox> LayoutFields(int W) override;
    void PaintBoxContents(QPainter& painter, const FieldBox& box) override;

private:
    void FillGroupList();
    // Inserts an entry where the sorted list wants it; its index.
    int InsertSorted(const QString& strName, long nGID);
    void SelectGroup(long nGID);
    void OnChooseApplication();
    void OnRunApplication();

    QLineEdit* m_pTitle;
    QComboBox* m_pGroup;
    QLineEdit* m_pAppPath;
    QLineEdit* m_pAppName;
    CBitmapPushButton* m_pChoose;
    CBitmapPushButton* m_pRun;
    QRect m_rcFacts;

    QString m_strTitle;
    long m_nGroupID = 0;
    QString m_strAppPath;
    QString m_strAppName;
    BOOL m_bTitleChanged = FALSE;
    BOOL m_bGroupChanged = FALSE;
    BOOL m_bAppPathChanged = FALSE;
    BOOL m_bAppNameChanged = FALSE;
};
