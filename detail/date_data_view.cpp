/*
 * Shows a record's five date fields in checkable pickers and keeps the user's changes apart from
 * the record until they are saved. LoadRecord fills the pickers and drops pending changes;
 * OnDateTimeChange then stores a picker's date and marks that field; SaveChanges writes the marked
 * fields alone, so untouched columns keep their values. It leaves the marks standing until
 * ClearChanges.
 */
#include "detail/date_data_view.h"

#include "app/date_controls.h"
#include "data/field_items.h"
#include "data/main_set.h"
#include "detail/detail_record.h"
#include "platform/core/winstyles.h"
#include "res/control_ids.h"

namespace {

COleDateTime CRecordFields::* const kDateColumns[] = {&CRecordFields::m_DateField1, &CRecordFields::m_DateField2,
                                                      &CRecordFields::m_DateField3, &CRecordFields::m_DateField4,
                                                      &CRecordFields::m_DateField5};

constexpr int kPickerHeight = 21;

COleDateTime NullDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

} // namespace

CDateDataView::CDateDataView(QWidget* pParent) : CRecordPage(IDD_DATE_PAGE, pParent)
{
    for (int i = 0; i < 5; ++i) {
        auto* pPicker = new CDatePickerWnd(Canvas());
        pPicker->setObjectName(ControlName("date", IDC_DATE_PAGE_FIRST_PICKER + UINT(i)));
        pPicker->Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, QRect(0, 0, 100, kPickerHeight), Canvas(),
                        IDC_DATE_PAGE_FIRST_PICKER + UINT(i));
        connect(pPicker, &CDatePickerWnd::DateTimeChange, this, [this, i] { OnDateTimeChange(i); });
        m_pickers[size_t(i)] = pPicker;
    }
    m_datePending.fill(NullDate());
}

void CDateDataView::LoadRecord()
{
    // While this is set OnDateTimeChange returns at once, so filling the pickers does not count as
    // an edit.
    m_bLoading = true;
    for (int i = 0; i < 5; ++i) {
        const COleDateTime date = m_pRecord ? m_pRecord->DateField(i + 1) : NullDate();
        // A field without a valid date shows the current time with the picker's box unchecked, so
        // checking it starts from now.
        if (date.GetStatus() == COleDateTime::valid)
            m_pickers[size_t(i)]->SetTime(date, GDT_VALID);
        else
            m_pickers[size_t(i)]->SetTime(COleDateTime::GetCurrentTime(), GDT_NONE);
    }
    ClearChanges();
    LoadDone();
}

void CDateDataView::OnDateTimeChange(int nField)
{
    if (m_bLoading)
        return;
    COleDateTime date;
    m_pickers[size_t(nField)]->GetTime(date);
    m_datePending[size_t(nField)] = date;
    m_bChanged[size_t(nField)] = TRUE;
    NotifyModified();
}

void CDateDataView::SaveChanges(CMainSet* pSet)
{
    for (int i = 0; i < 5; ++i) {
        if (!m_bChanged[size_t(i)])
            continue;
        COleDateTime& column = pSet->*kDateColumns[i];
        column = m_datePending[size_t(i)];
        // A pending date that is not valid, as when the field was emptied, is stored as Null.
        // SetFieldNull finds the field by its address, so column must refer to the member itself
        // and not a copy.
        if (column.GetStatus() != COleDateTime::valid)
            pSet->SetFieldNull(&column, TRUE);
    }
}

void CDateDataView::ClearChanges()
{
    m_bChanged.fill(FALSE);
    m_datePending.fill(NullDate());
}

bool CDateDataView::HasChanges() const
{
    return std::find(m_bChanged.begin(), m_bChanged.end(), TRUE) != m_bChanged.end();
}

std::vector<CRecordPage::FieldBox> CDateDataView::LayoutFields(int W)
{
    return StackFieldBoxes({m_pickers.begin(), m_pickers.end()}, ITEM_DATE_FIELD1, W, L + 45);
}
