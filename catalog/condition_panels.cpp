/*
 * Builds the controls of the three condition panels and carries a condition between them and its
 * stored form. Each derived constructor brings its own value edit and calls CreateControls, which
 * must run before any other method touches a control, since the control pointers are null until
 * then. FillFields then supplies the fields; SelectField, SetOperation and SetValue put a stored
 * condition in, and GetSelectedField, GetOperationText and GetStoredValue read one out. The
 * setters raise the same signals as the user's edits, so a dialog that loads a panel gets notices
 * as well.
 */
#include "catalog/condition_panels.h"

#include "app/date_controls.h"
#include "app/parent_wnd.h"
#include "app/radix_edit.h"
#include "data/condition_values.h"
#include "data/field_items.h"
#include "data/field_labels.h"
#include "data/lumarion_doc.h"
#include "platform/core/winstyles.h"
#include "res/control_ids.h"
#include "res/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr long kTextFields[] = {ITEM_ORIGINAL_PATH, ITEM_ORIGINAL_NAME, ITEM_VOLUME_NAME, ITEM_EXTENSION,
                                ITEM_TITLE,         ITEM_COMMENT,       ITEM_GROUP_NAME,  ITEM_RELATED_APP_NAME,
                                ITEM_FIELD1,        ITEM_FIELD2,        ITEM_FIELD3,      ITEM_FIELD4,
                                ITEM_FIELD5};
constexpr long kNumberFields[] = {ITEM_FILE_SIZE,  ITEM_BITS_PER_PIXEL, ITEM_WIDTH,      ITEM_HEIGHT,
                                  ITEM_NUM_FIELD1, ITEM_NUM_FIELD2,     ITEM_NUM_FIELD3, ITEM_NUM_FIELD4,
                                  ITEM_NUM_FIELD5};
constexpr long kDateFields[] = {ITEM_CREATED_DATE, ITEM_MODIFIED_DATE, ITEM_REGISTERED_DATE,
                                ITEM_DATE_FIELD1,  ITEM_DATE_FIELD2,   ITEM_DATE_FIELD3,
                                ITEM_DATE_FIELD4,  ITEM_DATE_FIELD5};

// The combo entries: the operators with the blanks that align them.
QStringList OperationEntries(ConditionType nType)
{
    const QStringList& operators = ConditionOperators(nType);
    if (nType == CONDITION_TEXT)
        return operators;
    // Two-character operators get one blank fewer; dates sit further in.
    const int nIndent = nType == CONDITION_NUMBER ? 3 : 6;
    QStringList entries;
    // Padding evens out the width: a number's "=" gets 3 + 1 = 4 blanks and ">=" gets 3, so both
    // entries are five characters long; for dates they are eight.
    for (const QString& op : operators)
        entries << QString(nIndent + (op.size() == 1 ? 1 : 0), QLatin1Char(' ')) + op;
    return entries;
}

QString WithoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QLabel* MakeLabel(QWidget* pParent, const char* text, int x, int y)
{
    auto* pLabel = new QLabel(QString::fromUtf8(text), pParent);
    pLabel->move(x, y);
    pLabel->adjustSize();
    return pLabel;
}

} // namespace

std::span<const long> ConditionPanelFields(ConditionType nType)
{
    switch (nType) {
    case CONDITION_NUMBER: return kNumberFields;
    case CONDITION_DATE: return kDateFields;
    case CONDITION_TEXT: break;
    }
    return kTextFields;
}

// ---------------------------------------------------------------------------

CConditionPanel::CConditionPanel(ConditionType nType, UINT nDlgID, QWidget* parent)
    : QWidget(parent), m_nType(nType), m_nDlgID(nDlgID)
{
    setObjectName(ControlName("dialog", nDlgID));
}

void CConditionPanel::CreateControls(QLineEdit* pValueEdit)
{
    MakeLabel(this, "検索項目：", 10, 10);
    m_pFieldCombo = new QComboBox(this);
    m_pFieldCombo->setObjectName(ControlName("combo", IDC_CONDITION_FIELD));
    m_pFieldCombo->setGeometry(10, 28, 240, 24);

    MakeLabel(this, "操作：", 10, 60);
    m_pOperationCombo = new QComboBox(this);
    m_pOperationCombo->setObjectName(ControlName("combo", IDC_CONDITION_OPERATION));
    m_pOperationCombo->setGeometry(10, 78, 150, 24);
    m_pOperationCombo->addItems(OperationEntries(m_nType));
    m_pNotCheck = new QCheckBox(QStringLiteral("Not"), this);
    m_pNotCheck->setObjectName(ControlName("button", IDC_CONDITION_NOT));
    m_pNotCheck->setGeometry(172, 78, 78, 24);

    MakeLabel(this, "値：", 10, 110);
    m_pValueEdit = pValueEdit;
    m_pValueEdit->setObjectName(ControlName("edit", IDC_CONDITION_VALUE));
    m_pValueEdit->setGeometry(10, 128, 240, 24);
    // The longest value a text field holds.
    m_pValueEdit->setMaxLength(255);

    // activated fires for a choice made by the user, currentIndexChanged for changes from code
    // too. FillFields and SelectField can therefore send UM_CONDITION_EDITED but not
    // UM_SEARCH_ID_NOTIFY.
    connect(m_pFieldCombo, &QComboBox::activated, this, [this] {
        SendMessageTo(ParentWndOf(this), UM_SEARCH_ID_NOTIFY, 0, LPARAM(GetSelectedField()));
    });
    connect(m_pFieldCombo, &QComboBox::currentIndexChanged, this, [this] { NotifyEdited(); });
    // FollowOperator comes first, so the notice sent here finds Not already in line with the new
    // operator. When it clears a checked Not, toggled sends a notice of its own.
    connect(m_pOperationCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_nType != CONDITION_TEXT)
            FollowOperator();
        NotifyEdited();
    });
    connect(m_pNotCheck, &QCheckBox::toggled, this, [this] { NotifyEdited(); });
    connect(m_pValueEdit, &QLineEdit::textChanged, this, [this] { NotifyEdited(); });
    // The first operator became current before the connections were made, so its effect on Not is
    // applied by hand here.
    if (m_nType != CONDITION_TEXT)
        FollowOperator();
}

void CConditionPanel::NotifyEdited()
{
    SendMessageTo(ParentWndOf(this), UM_CONDITION_EDITED);
}

void CConditionPanel::FollowOperator()
{
    // The position is fixed in the code, so the number and date lists from ConditionOperators must
    // both keep "=" fifth. With nothing chosen the index is -1 and Not goes off.
    const bool bEqual = m_pOperationCombo->currentIndex() == 4; // "="
    if (!bEqual)
        m_pNotCheck->setChecked(false);
    m_pNotCheck->setEnabled(bEqual);
}

void CConditionPanel::FillFields(const CLumarionDoc& doc)
{
    m_pFieldCombo->clear();
    // ITEM_VOLUME_NAME is offered just when m_Third is not 0. It stands third in kTextFields, so
    // leaving it out does not move the file name from index 1, which is chosen below.
    const bool bVolumeNames = doc.m_versionSet.m_Third != 0;
    for (long nItemID : ConditionPanelFields(m_nType)) {
        if (nItemID == ITEM_VOLUME_NAME && !bVolumeNames)
            continue;
        m_pFieldCombo->addItem(FieldItemLabel(doc, nItemID), qlonglong(nItemID));
    }
    // The text panel starts on the file name, the others on their first.
    m_pFieldCombo->setCurrentIndex(m_nType == CONDITION_TEXT && m_pFieldCombo->count() > 1 ? 1 : 0);
    m_pOperationCombo->setCurrentIndex(0);
}

void CConditionPanel::SelectField(long nItemID)
{
    // The id is wrapped as qlonglong, the type FillFields stores, so the two compare alike. A
    // fixed position would not do, because the volume entry may be left out.
    const int nIndex = m_pFieldCombo->findData(qlonglong(nItemID));
    if (nIndex >= 0)
        m_pFieldCombo->setCurrentIndex(nIndex);
}

long CConditionPanel::GetSelectedField() const
{
    const QVariant data = m_pFieldCombo->currentData();
    return data.isValid() ? long(data.toLongLong()) : -1;
}

QString CConditionPanel::GetFieldText() const
{
    return m_pFieldCombo->currentText();
}

// SplitOperation parts the stored text into operator and Not. On the number panel "Not =" becomes
// "=" with Not set: index 4 is chosen, FollowOperator enables the check, and the last line sets
// it.
void CConditionPanel::SetOperation(const QString& strOperation)
{
    bool bNot = false;
    const QString strOperator = SplitOperation(strOperation, &bNot);
    if (m_nType == CONDITION_TEXT) {
        int nIndex = -1;
        // The first entry that begins with the stored operator wins, whatever the case. An empty
        // operator matches the first entry, and one that matches none leaves the combo without a
        // choice.
        for (int i = 0; i < m_pOperationCombo->count() && nIndex < 0; ++i) {
            if (m_pOperationCombo->itemText(i).startsWith(strOperator, Qt::CaseInsensitive))
                nIndex = i;
        }
        m_pOperationCombo->setCurrentIndex(nIndex);
    } else {
        // The search runs over the operators without blanks; OperationEntries keeps their order,
        // so the position serves for the combo as well. An unknown operator gives -1, no choice.
        m_pOperationCombo->setCurrentIndex(int(ConditionOperators(m_nType).indexOf(strOperator)));
        // Needed because currentIndexChanged stays silent when the index is the same as before.
        FollowOperator();
    }
    // Set last, after the operator has decided whether Not is allowed. For number and date, a Not
    // stored with another operator than "=" is dropped here.
    m_pNotCheck->setChecked(bNot && m_pNotCheck->isEnabled());
}

QString CConditionPanel::GetOperationText() const
{
    return JoinOperation(WithoutLeadingBlanks(m_pOperationCombo->currentText()), m_pNotCheck->isChecked());
}

bool CConditionPanel::IsValueEmpty() const
{
    return m_pValueEdit->text().isEmpty();
}

// m_strOperation takes the combo text with its blanks, unlike GetOperationText. Toward the
// controls this restores just Not; the field and operation go in through SelectField and
// SetOperation.
void CConditionPanel::UpdateData(BOOL bSaveAndValidate)
{
    if (bSaveAndValidate) {
        m_strField = m_pFieldCombo->currentText();
        m_strOperation = m_pOperationCombo->currentText();
        m_bNot = m_pNotCheck->isChecked() ? TRUE : FALSE;
    } else {
        m_pNotCheck->setChecked(m_bNot != FALSE);
    }
}

// ---------------------------------------------------------------------------

CTextConditionPanel::CTextConditionPanel(QWidget* parent)
    : CConditionPanel(CONDITION_TEXT, IDD_TEXT_CONDITION, parent)
{
    CreateControls(new QLineEdit(this));
    m_pCaseCheck = new QCheckBox(QStringLiteral("大文字と小文字を区別する"), this);
    m_pCaseCheck->setObjectName(ControlName("button", IDC_CONDITION_CASE));
    m_pCaseCheck->setGeometry(10, 160, 240, 24);
    connect(m_pCaseCheck, &QCheckBox::toggled, this, [this] { NotifyEdited(); });
}

void CTextConditionPanel::SetValue(const QString& strValue, int nCaseFlag)
{
    m_pValueEdit->setText(strValue);
    m_pCaseCheck->setChecked(nCaseFlag != 0);
}

std::optional<QString> CTextConditionPanel::GetStoredValue() const
{
    return m_pValueEdit->text();
}

bool CTextConditionPanel::IsCaseSensitive() const
{
    return m_pCaseCheck->isChecked();
}

void CTextConditionPanel::UpdateData(BOOL bSaveAndValidate)
{
    CConditionPanel::UpdateData(bSaveAndValidate);
    if (bSaveAndValidate) {
        m_strValue = m_pValueEdit->text();
        m_bCaseSensitive = m_pCaseCheck->isChecked() ? TRUE : FALSE;
    } else {
        m_pValueEdit->setText(m_strValue);
        m_pCaseCheck->setChecked(m_bCaseSensitive != FALSE);
    }
}

// ---------------------------------------------------------------------------

CNumConditionPanel::CNumConditionPanel(QWidget* parent)
    : CConditionPanel(CONDITION_NUMBER, IDD_NUM_CONDITION, parent)
{
    m_pRadixEdit = new CRadixEdit(this);
    CreateControls(m_pRadixEdit);
    m_pRadixGroup = new QButtonGroup(this);
    const char* const names[] = {"16進", "10進", "8進", "2進"};
    // The button ids 0 to 3 are the radix numbers of m_nRadix, so checkedId() can be used as a
    // radix directly. The order of names must match them.
    for (int i = 0; i < 4; ++i) {
        auto* pRadio = new QRadioButton(QString::fromUtf8(names[i]), this);
        pRadio->setObjectName(ControlName("button", IDC_CONDITION_HEX + UINT(i)));
        pRadio->setGeometry(10 + 60 * i, 160, 58, 24);
        m_pRadixGroup->addButton(pRadio, i);
    }
    m_pRadixGroup->button(m_nRadix)->setChecked(true);
    // idClicked answers clicks by the user, not setChecked, so SetValue and UpdateData can move
    // the radio without converting the text.
    connect(m_pRadixGroup, &QButtonGroup::idClicked, this, [this] {
        OnRadixChanged();
        NotifyEdited();
    });
}

// UM_GET_RADIX returns the checked radix and refreshes m_nRadix. m_nPrevRadix stays untouched,
// because OnRadixChanged still needs it to read the old text.
LRESULT CNumConditionPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_GET_RADIX) {
        m_nRadix = m_pRadixGroup->checkedId();
        return m_nRadix;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Reads the text in m_nPrevRadix and writes it in the radix now checked. With "1010" in binary and
// decimal clicked, it is read as ten in radix 3 and written as "10" in radix 1.
void CNumConditionPanel::OnRadixChanged()
{
    m_nRadix = m_pRadixGroup->checkedId();
    const QString strText = m_pValueEdit->text();
    if (strText.isEmpty()) {
        m_nPrevRadix = m_nRadix;
        return;
    }
    // A text that does not read in its radix stays as typed.
    const std::optional<quint32> value = ParseRadixNumber(strText, m_nPrevRadix);
    // m_nPrevRadix stays too: it still describes the text, and a later click tries again from
    // there.
    if (!value)
        return;
    m_pValueEdit->setText(FormatRadixNumber(*value, m_nRadix));
    m_nPrevRadix = m_nRadix;
}

// Reads in m_nPrevRadix and not m_nRadix, since a text that failed to convert is still written in
// the former. pbOk may be null.
QString CNumConditionPanel::GetDecimalValue(bool* pbOk) const
{
    const std::optional<quint32> value = ParseRadixNumber(m_pValueEdit->text(), m_nPrevRadix);
    if (pbOk)
        *pbOk = value.has_value();
    return value ? FormatRadixNumber(*value, RADIX_DECIMAL) : QString();
}

std::optional<QString> CNumConditionPanel::GetStoredValue() const
{
    bool bOk = false;
    const QString strValue = GetDecimalValue(&bOk);
    if (!bOk)
        return std::nullopt;
    return strValue;
}

// Both radix members are set before the text, so a notice raised by setText already finds the
// value readable as decimal. The case flag has no meaning here.
void CNumConditionPanel::SetValue(const QString& strValue, int)
{
    m_pRadixGroup->button(RADIX_DECIMAL)->setChecked(true);
    m_nRadix = m_nPrevRadix = RADIX_DECIMAL;
    m_pValueEdit->setText(strValue);
}

void CNumConditionPanel::UpdateData(BOOL bSaveAndValidate)
{
    CConditionPanel::UpdateData(bSaveAndValidate);
    if (bSaveAndValidate)
        m_nRadix = m_pRadixGroup->checkedId();
    else if (QAbstractButton* pRadio = m_pRadixGroup->button(m_nRadix))
        pRadio->setChecked(true);
}

// ---------------------------------------------------------------------------

CDateConditionPanel::CDateConditionPanel(QWidget* parent)
    : CConditionPanel(CONDITION_DATE, IDD_DATE_CONDITION, parent)
{
    auto* pEdit = new QLineEdit(this);
    pEdit->setReadOnly(true);
    CreateControls(pEdit);
    m_pCalendar = new CMonthCalendarWnd;
    m_pCalendar->setObjectName(ControlName("calendar", IDC_CONDITION_CALENDAR));
    m_pCalendar->Create(0, WS_CHILD | WS_VISIBLE | WS_BORDER, QPoint(280, 4), this, IDC_CONDITION_CALENDAR);
    connect(m_pCalendar, &QCalendarWidget::selectionChanged, this, [this] { OnCalendarSelChange(); });
    SetValue(FormatConditionDate(QDate::currentDate()), 0);
}

void CDateConditionPanel::OnCalendarSelChange()
{
    m_pValueEdit->setText(FormatConditionDate(m_pCalendar->selectedDate()));
}

// The calendar moves first and the text is written last, so strValue stays as given even if the
// selection rewrites the edit through OnCalendarSelChange. A text that is no date shows in the
// edit and leaves the calendar where it was.
void CDateConditionPanel::SetValue(const QString& strValue, int)
{
    if (const std::optional<QDate> date = ParseConditionDate(strValue))
        m_pCalendar->SetSelection(COleDateTime(date->year(), date->month(), date->day(), 0, 0, 0));
    m_pValueEdit->setText(strValue);
}

// Parses and formats again, so the result has the form of FormatConditionDate even when SetValue
// put in another spelling that reads.
std::optional<QString> CDateConditionPanel::GetStoredValue() const
{
    const std::optional<QDate> date = ParseConditionDate(m_pValueEdit->text());
    if (!date)
        return std::nullopt;
    return FormatConditionDate(*date);
}

void CDateConditionPanel::UpdateData(BOOL bSaveAndValidate)
{
    CConditionPanel::UpdateData(bSaveAndValidate);
    if (bSaveAndValidate)
        m_strValue = m_pValueEdit->text();
    else
        SetValue(m_strValue, 0);
}
