#pragma once
// The three panels of the search dialog, each editing one condition of its
// kind: text (field, operation, value, Not, case-sensitive), number (the
// value in a chosen radix) and date (the value picked in a month calendar).
//
// A panel tells its dialog of every change of its controls
// (UM_CONDITION_EDITED) and of a field the user chose in its combo
// (UM_SEARCH_ID_NOTIFY with the field's id). The operation combos show
// their operators with leading blanks that only align them; whatever reads
// an operator from a combo drops them. Number and date panels offer the
// Not check only with "=".
//
// Interface thread only.

#include "data/condition_row.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <span>

class CLumarionDoc;
class CMonthCalendarWnd;
class CRadixEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CConditionPanel : public QWidget, public CWnd {
public:
    ConditionType GetType() const { return m_nType; }
    UINT GetDlgID() const { return m_nDlgID; }

    // The field combo: the items' labels from the document, the item id as
    // each entry's data; the first entry and the first operation chosen.
    void FillFields(const CLumarionDoc& doc);
    // Selects the combo entry of the field; nothing when it has none.
    void SelectField(long nItemID);
    // The chosen field's id, -1 when none.
    long GetSelectedField() const;
    QString GetFieldText() const;

    // A stored operation ("Not Contains", ">=") into the combo and the Not
    // check.
    void SetOperation(const QString& strOperation);
    // The operation as stored: the combo's operator without its blanks,
    // "Not " in front while the Not check is set.
    QString GetOperationText() const;

    // A stored value (and, for text, the case flag of the row).
    virtual void SetValue(const QString& strValue, int nCaseFlag) = 0;
    // The value as stored; nothing when it does not read.
    virtual std::optional<QString> GetStoredValue() const = 0;
    virtual bool IsCaseSensitive() const { return false; }
    // The value edit holds nothing.
    bool IsValueEmpty() const;

    // Members to controls (FALSE) or controls to members (TRUE).
    virtual void UpdateData(BOOL bSaveAndValidate);

    QString m_strField;
    QString m_strOperation;
    BOOL m_bNot = FALSE;

    QComboBox* GetFieldCombo() const { return m_pFieldCombo; }
    QComboBox* GetOperationCombo() const { return m_pOperationCombo; }
    QCheckBox* GetNotCheck() const { return m_pNotCheck; }
    QLineEdit* GetValueEdit() const { return m_pValueEdit; }

protected:
    CConditionPanel(ConditionType nType, UINT nDlgID, QWidget* parent);
    // Builds the common controls around the value edit the kind brings.
    void CreateControls(QLineEdit* pValueEdit);
    // Tells the dialog that a control changed.
    void NotifyEdited();
    // Number and date panels: Not only with "=".
    void FollowOperator();

    QComboBox* m_pFieldCombo = nullptr;     // 1021
    QComboBox* m_pOperationCombo = nullptr; // 1033
    QCheckBox* m_pNotCheck = nullptr;       // 1022
    QLineEdit* m_pValueEdit = nullptr;      // 1024

private:
    ConditionType m_nType;
    UINT m_nDlgID;
};

class CTextConditionPanel : public CConditionPanel {
public:
    explicit CTextConditionPanel(QWidget* parent = nullptr);

    void SetValue(const QString& strValue, int nCaseFlag) override;
    std::optional<QString> GetStoredValue() const override;
    bool IsCaseSensitive() const override;
    void UpdateData(BOOL bSaveAndValidate) override;

    QString m_strValue;
    BOOL m_bCaseSensitive = FALSE;

private:
    QCheckBox* m_pCaseCheck = nullptr; // 1025 "大文字と小文字を区別する"
};

class CNumConditionPanel : public CConditionPanel {
public:
    explicit CNumConditionPanel(QWidget* parent = nullptr);

    // A stored decimal value, shown in decimal.
    void SetValue(const QString& strValue, int nCaseFlag) override;
    // GetDecimalValue.
    std::optional<QString> GetStoredValue() const override;
    // The value in decimal digits; *pbOk false (and "") when the text does
    // not read as a number of the radix shown.
    QString GetDecimalValue(bool* pbOk) const;
    void UpdateData(BOOL bSaveAndValidate) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nRadix = 1;     // 0 hexadecimal, 1 decimal, 2 octal, 3 binary
    int m_nPrevRadix = 1; // the radix the edit's text is written in

    CRadixEdit* GetRadixEdit() const { return m_pRadixEdit; }
    QButtonGroup* GetRadixRadios() const { return m_pRadixGroup; }

protected:
    // A radix radio was clicked: the value is written in the new radix.
    void OnRadixChanged();

private:
    CRadixEdit* m_pRadixEdit = nullptr;
    QButtonGroup* m_pRadixGroup = nullptr; // 1041 .. 1044
};

class CDateConditionPanel : public CConditionPanel {
public:
    explicit CDateConditionPanel(QWidget* parent = nullptr);

    // A stored date: the calendar selects it and the value shows it.
    void SetValue(const QString& strValue, int nCaseFlag) override;
    std::optional<QString> GetStoredValue() const override;
    void UpdateData(BOOL bSaveAndValidate) override;

    QString m_strValue;
    CMonthCalendarWnd* GetCalendar() const { return m_pCalendar; }

private:
    void OnCalendarSelChange();

    CMonthCalendarWnd* m_pCalendar = nullptr; // 1155
};

// The field items each panel offers, in its combo's order.
std::span<const long> ConditionPanelFields(ConditionType nType);
