#pragma once
// The Number page: the record's five user number fields (NumField1 ..
// NumField5) in decimal radix edits 1052 .. 1056. What an edit holds is
// read as a signed 32-bit decimal number; anything that is not one counts
// as 0, and an emptied field is saved as 0, never Null. Typing or pasting
// that would make a whole number beyond the 32-bit range is refused with a
// beep, so a number the user typed is never saved as 0.

#include "detail/record_page.h"

#include <array>

class CRadixEdit;

// The number a number field's text stands for; 0 when it is none (*pbOk
// tells which).
long ParseNumberField(const QString& strText, bool* pbOk = nullptr);

class CNumDataView : public CRecordPage {
public:

    explicit CNumDataView(QWidget* pParent = nullptr);

    void LoadRecord() override;
    void SaveChanges(CMainSet* pSet) override;
    void ClearChanges() override;
    bool HasChanges() const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CRadixEdit* GetEdit(int nField) const { return m_edits[size_t(nField)]; }

protected:
    std::vector<FieldBox> LayoutFields(int W) override;

private:
    void OnEditChange(int nField);

    std::array<CRadixEdit*, 5> m_edits{};
    std::array<long, 5> m_nPending{};
    std::array<BOOL, 5> m_bChanged{};
};
