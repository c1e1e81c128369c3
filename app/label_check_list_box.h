#pragma once
// The field list of the field-label page: one entry per field item, each
// with a check box (shown or not), a colour strip in the item's label
// colour and up to three text columns (label, default name, note) taken
// from the entry's text split at tab characters. The column widths are
// m_nColWidth1 .. m_nColWidth3; the owner keeps them in step with its
// header and repaints.

#include "platform/core/ownerdraw.h"
#include "platform/core/wintypes.h"

#include <QListWidget>
#include <QMetaType>
#include <QString>

class QPainter;

// What an entry stands for: its field item and the colour of its strip.
struct LabelItemData {
    int nItemId = 0;
    COLORREF crColor = 0;
};
Q_DECLARE_METATYPE(LabelItemData)

class CLabelCheckListBox : public QListWidget {
public:
    explicit CLabelCheckListBox(QWidget* parent = nullptr);
    ~CLabelCheckListBox() override;

    // Appends an entry; returns its index.
    int AddItem(const QString& strText, const LabelItemData& data, BOOL bChecked);
    LabelItemData GetItemData(int nIndex) const;
    void SetItemData(int nIndex, const LabelItemData& data);
    BOOL GetCheck(int nIndex) const;
    void SetCheck(int nIndex, BOOL bCheck);
    // Removes every entry with its data.
    void ClearItems();

    // Draws an entry's strip and columns into dis.rcItem (the part right of
    // the check box, in list client coordinates).
    virtual void DrawItem(QPainter* pDC, const DRAWITEMSTRUCT& dis);

    int m_nColWidth1 = 120;
    int m_nColWidth2 = 100;
    int m_nColWidth3 = 135;

protected:
    // Fills the first 4 pixels of rc (less one at top and bottom) with the
    // entry's colour.
    void DrawColorStrip(QPainter* pDC, const QRect& rc, int nIndex);

private:
    void DrawColumns(QPainter* pDC, const QRect& rcItem, const DRAWITEMSTRUCT& dis);
};
