/*
 * Lets five decimal edits stand for five number columns of a record. Loading fills them from the
 * record; each text change is parsed at once into a pending value and marks its field, and saving
 * copies the marked fields alone into the record set. One index from 0 to 4 ties an edit, its
 * pending value, its mark and its column together.
 */
#include "detail/num_data_view.h"

#include "app/radix_edit.h"
#include "data/field_items.h"
#include "data/main_set.h"
#include "detail/detail_record.h"
#include "res/control_ids.h"
#include "platform/core/msgbox.h"
#include "res/messages.h"

#include <QRegularExpression>
#include <QValidator>

namespace {

// Must stay in the order of the edits: SaveChanges picks the column by the edit's index, while the
// record's NumField counts from 1.
long CRecordFields::* const kNumberColumns[] = {&CRecordFields::m_NumField1, &CRecordFields::m_NumField2,
                                                &CRecordFields::m_NumField3, &CRecordFields::m_NumField4,
                                                &CRecordFields::m_NumField5};

// The radix the page's edits take: decimal.
constexpr LRESULT kDecimalRadix = 1;

// Refuses typing or pasting that would make a field's text a whole number
// outside the 32-bit range: such a number would be saved as 0. Other text
// that is no number is left to the rule that it counts as 0.
class CNumberRangeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // 2147483647 is accepted; 2147483648 is a whole number that toInt cannot hold, so it is
    // Invalid. An empty text, "-" or "12a" does not match the pattern and passes.
    State validate(QString& strInput, int&) const override
    {
        static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
        bool bOk = false;
        if (wholeNumber.match(strInput).hasMatch())
            ParseNumberField(strInput, &bOk);
        else
            bOk = true;
        return bOk ? Acceptable : Invalid;
    }
};

} // namespace

long ParseNumberField(const QString& strText, bool* pbOk)
{
    bool bOk = false;
    const int nValue = strText.trimmed().toInt(&bOk, 10);
    if (pbOk)
        *pbOk = bOk;
    return bOk ? long(nValue) : 0;
}

CNumDataView::CNumDataView(QWidget* pParent) : CRecordPage(IDD_NUM_PAGE, pParent)
{
    for (int i = 0; i < 5; ++i) {
        auto* pEdit = new CRadixEdit(Canvas());
        pEdit->setObjectName(ControlName("edit", IDC_NUM_PAGE_FIRST_EDIT + UINT(i)));
        pEdit->setValidator(new CNumberRangeValidator(pEdit));
        connect(pEdit, &QLineEdit::inputRejected, this, [] { MessageBeep(MB_OK); });
        connect(pEdit, &QLineEdit::textChanged, this, [this, i] { OnEditChange(i); });
        m_edits[size_t(i)] = pEdit;
    }
    InstallFieldKeys();
}

LRESULT CNumDataView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_GET_RADIX)
        return kDecimalRadix;
    return CRecordPage::WindowProc(message, wParam, lParam);
}

void CNumDataView::LoadRecord()
{
    // setText emits textChanged at once, so without this flag a load would mark fields as changed.
    // LoadDone clears it.
    m_bLoading = true;
    for (int i = 0; i < 5; ++i)
        m_edits[size_t(i)]->setText(m_pRecord ? QString::number(m_pRecord->NumField(i + 1)) : QString());
    ClearChanges();
    LoadDone();
}

void CNumDataView::OnEditChange(int nField)
{
    if (m_bLoading)
        return;
    m_nPending[size_t(nField)] = ParseNumberField(m_edits[size_t(nField)]->text());
    // The mark stays even when the user types the old value back.
    m_bChanged[size_t(nField)] = TRUE;
    NotifyModified();
}

// Leaves the marks set; ClearChanges drops them.
void CNumDataView::SaveChanges(CMainSet* pSet)
{
    for (int i = 0; i < 5; ++i) {
        if (m_bChanged[size_t(i)])
            pSet->*kNumberColumns[i] = m_nPending[size_t(i)];
    }
}

void CNumDataView::ClearChanges()
{
    m_bChanged.fill(FALSE);
    m_nPending.fill(0);
}

bool CNumDataView::HasChanges() const
{
    return std::find(m_bChanged.begin(), m_bChanged.end(), TRUE) != m_bChanged.end();
}

std::vector<CRecordPage::FieldBox> CNumDataView::LayoutFields(int W)
{
    return StackFieldBoxes({m_edits.begin(), m_edits.end()}, ITEM_NUM_FIELD1, W);
}
