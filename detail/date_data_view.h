#pragma once
// The Date page: the record's five user date fields (DateField1 ..
// DateField5) in date pickers 189 .. 193 with a check box. A Null date
// shows today's date with the check box cleared and stays Null unless the
// picker is changed; a picker whose check box is cleared saves Null.

#include "detail/record_page.h"
#include "platform/datetime/oledatetime.h"

#include <array>

class CDatePickerWnd;

class CDateDataView : public CRecordPage {
public:

    explicit CDateDataView(QWidget* pParent = nullptr);

    void LoadRecord() override;
    void SaveChanges(CMainSet* pSet) override;
    void ClearChanges() override;
    bool HasChanges() const override;

    CDatePickerWnd* GetPicker(int nField) const { return m_pickers[size_t(nField)]; }

protected:
    std::vector<FieldBox> LayoutFields(int W) override;

private:
    void OnDateTimeChange(int nField);

    std::array<CDatePickerWnd*, 5> m_pickers{};
    std::array<COleDateTime, 5> m_datePending;
    std::array<BOOL, 5> m_bChanged{};
};
