/*
 * Edits five text columns of a record through five line edits that share one index. Index i ties
 * together the edit, its pending text, its change flag, the entry of kTextColumns and TextField(i
 * + 1). Typing fills the pending text, SaveChanges copies the flagged ones into the set, and
 * ClearChanges empties both arrays.
 */
#include "detail/text_data_view.h"

#include "data/field_items.h"
#include "data/main_set.h"
#include "detail/detail_record.h"
#include "res/control_ids.h"

#include <QLineEdit>

namespace {

QString CRecordFields::* const kTextColumns[] = {&CRecordFields::m_Field1, &CRecordFields::m_Field2,
                                                 &CRecordFields::m_Field3, &CRecordFields::m_Field4,
                                                 &CRecordFields::m_Field5};

} // namespace

CTextDataView::CTextDataView(QWidget* pParent) : CRecordPage(IDD_TEXT_PAGE, pParent)
{
    for (int i = 0; i < 5; ++i) {
        auto* pEdit = new QLineEdit(Canvas());
        pEdit->setObjectName(ControlName("edit", IDC_TEXT_PAGE_FIRST_EDIT + UINT(i)));
        connect(pEdit, &QLineEdit::textChanged, this, [this, i] { OnEditChange(i); });
        m_edits[size_t(i)] = pEdit;
    }
    InstallFieldKeys();
}

void CTextDataView::LoadRecord()
{
    // setText emits textChanged at once, so the flag has to be up before the first edit is filled.
    // Without a record the edits are emptied.
    m_bLoading = true;
    for (int i = 0; i < 5; ++i)
        m_edits[size_t(i)]->setText(m_pRecord ? m_pRecord->TextField(i + 1) : QString());
    ClearChanges();
    LoadDone();
}

void CTextDataView::OnEditChange(int nField)
{
    if (m_bLoading)
        return;
    m_strPending[size_t(nField)] = m_edits[size_t(nField)]->text();
    // The flag stays set even when the user types the old text back.
    m_bChanged[size_t(nField)] = TRUE;
    NotifyModified();
}

void CTextDataView::SaveChanges(CMainSet* pSet)
{
    for (int i = 0; i < 5; ++i) {
        if (!m_bChanged[size_t(i)])
            continue;
        // A reference, because SetFieldNull picks the column by the address of the set's own
        // member.
        QString& column = pSet->*kTextColumns[i];
        column = m_strPending[size_t(i)];
        if (column.isEmpty())
            pSet->SetFieldNull(&column, TRUE);
    }
}

void CTextDataView::ClearChanges()
{
    m_bChanged.fill(FALSE);
    for (QString& str : m_strPending)
        str.clear();
}

bool CTextDataView::HasChanges() const
{
    return std::find(m_bChanged.begin(), m_bChanged.end(), TRUE) != m_bChanged.end();
}

std::vector<CRecordPage::FieldBox> CTextDataView::LayoutFields(int W)
{
    return StackFieldBoxes({m_edits.begin(), m_edits.end()}, ITEM_FIELD1, W);
}
