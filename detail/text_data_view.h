#pragma once
// The Text page: the record's five user text fields (Field1 .. Field5) in
// edits 1047 .. 1051. A field emptied is saved as Null.

#include "detail/record_page.h"

#include <array>

class QLineEdit;

class CTextDataView : public CRecordPage {
public:

    explicit CTextDataView(QWidget* pParent = nullptr);

    void LoadRecord() override;
    void SaveChanges(CMainSet* pSet) override;
    void ClearChanges() override;
    bool HasChanges() const override;

    QLineEdit* GetEdit(int nField) const { return m_edits[size_t(nField)]; }

protected:
    std::vector<FieldBox> LayoutFields(int W) override;

private:
    void OnEditChange(int nField);

    std::array<QLineEdit*, 5> m_edits{};
    std::array<QString, 5> m_strPending;
    std::array<BOOL, 5> m_bChanged{};
};
