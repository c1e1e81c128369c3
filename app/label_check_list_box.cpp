/*
 * Paints each row in two parts: the delegate draws the check box, then turns Qt's style option
 * into a DRAWITEMSTRUCT and hands the rest to the list's DrawItem, which draws the colour strip,
 * the columns and the focus mark. Text, check state and LabelItemData all live in the
 * QListWidgetItem, so painting reads them back by row index. The index-based accessors accept an
 * index outside the list: reads give defaults and writes do nothing.
 */
#include "app/label_check_list_box.h"

#include "platform/core/syscolors.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int LabelDataRole = Qt::UserRole + 1;

// Draws the check box where the view's own hit test looks for it, and
// leaves the rest of the row to the list box.
class LabelItemDelegate : public QStyledItemDelegate {
public:
    // The list is the delegate's QObject parent and deletes it, so m_pList needs no separate
    // clean-up.
    explicit LabelItemDelegate(CLabelCheckListBox* pList)
        : QStyledItemDelegate(pList)
        , m_pList(pList)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        // Loads the item's check state and its check indicator feature into opt; the style needs
        // them to place the box.
        initStyleOption(&opt, index);
        QStyle* pStyle = m_pList->style();
        const QRect rcCheck = pStyle->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, m_pList);

        painter->save();
        // Clears the full row first, because DrawItem paints only to the right of the check box.
        painter->fillRect(option.rect, GetSysQColor(COLOR_WINDOW));
        QStyleOptionViewItem checkOpt = opt;
        checkOpt.rect = rcCheck;
        // Keeps the style from marking focus on the box; DrawItem draws the mark around the
        // columns instead.
        checkOpt.state &= ~QStyle::State_HasFocus;
        checkOpt.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        pStyle->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &checkOpt, painter, m_pList);
        painter->restore();

        DRAWITEMSTRUCT dis;
        dis.itemID = index.row();
        dis.itemAction = ODA_DRAWENTIRE;
        if (option.state & QStyle::State_Selected)
            dis.itemState |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            dis.itemState |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled) || !(index.flags() & Qt::ItemIsEnabled))
            dis.itemState |= ODS_DISABLED;
        // A box at x 3, 13 wide, gives nLeft 18; a row from x 0, 300 wide, then leaves 282 pixels
        // for DrawItem. A row that ends before nLeft gets width 0, not a negative one.
        const int nLeft = rcCheck.x() + rcCheck.width() + 2;
        dis.rcItem = QRect(nLeft, option.rect.y(), std::max(0, option.rect.x() + option.rect.width() - nLeft),
                           option.rect.height());
        m_pList->DrawItem(painter, dis);
        // The second call carries ODA_FOCUS alone, so DrawItem skips the columns and puts the
        // focus mark over the finished text.
        if (dis.itemState & ODS_FOCUS) {
            dis.itemAction = ODA_FOCUS;
            m_pList->DrawItem(painter, dis);
        }
    }

private:
    CLabelCheckListBox* m_pList;
};

} // namespace

CLabelCheckListBox::CLabelCheckListBox(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new LabelItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

CLabelCheckListBox::~CLabelCheckListBox() = default;

int CLabelCheckListBox::AddItem(const QString& strText, const LabelItemData& data, BOOL bChecked)
{
    auto* pItem = new QListWidgetItem(strText);
    pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
    pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
    pItem->setData(LabelDataRole, QVariant::fromValue(data));
    // The list owns pItem from here on and deletes it.
    addItem(pItem);
    return count() - 1;
}

// An index outside the list gives id 0 and colour 0, which a caller cannot tell from an entry
// holding those values.
LabelItemData CLabelCheckListBox::GetItemData(int nIndex) const
{
    const QListWidgetItem* pItem = item(nIndex);
    return pItem ? pItem->data(LabelDataRole).value<LabelItemData>() : LabelItemData{};
}

void CLabelCheckListBox::SetItemData(int nIndex, const LabelItemData& data)
{
    if (QListWidgetItem* pItem = item(nIndex))
        pItem->setData(LabelDataRole, QVariant::fromValue(data));
}

BOOL CLabelCheckListBox::GetCheck(int nIndex) const
{
    const QListWidgetItem* pItem = item(nIndex);
    return pItem && pItem->checkState() == Qt::Checked ? TRUE : FALSE;
}

void CLabelCheckListBox::SetCheck(int nIndex, BOOL bCheck)
{
    if (QListWidgetItem* pItem = item(nIndex))
        pItem->setCheckState(bCheck ? Qt::Checked : Qt::Unchecked);
}

void CLabelCheckListBox::ClearItems()
{
    // The entries own their data by value: clearing the list frees it.
    clear();
}

void CLabelCheckListBox::DrawColorStrip(QPainter* pDC, const QRect& rc, int nIndex)
{
    // Without this test a bad index would get the default colour 0 and leave a black strip.
    if (nIndex < 0 || nIndex >= count())
        return;
    // A row 20 pixels high at y 40 gets a strip 18 high, starting at y 41.
    pDC->fillRect(QRect(rc.x(), rc.y() + 1, 4, std::max(0, rc.height() - 2)),
                  QColorFromColorRef(GetItemData(nIndex).crColor));
}

void CLabelCheckListBox::DrawItem(QPainter* pDC, const DRAWITEMSTRUCT& dis)
{
    QRect rcItem = dis.rcItem;
    DrawColorStrip(pDC, rcItem, dis.itemID);
    // Moves only the left edge past the strip; the right edge stays, so the width shrinks by 4.
    rcItem.setLeft(rcItem.left() + 4);

    if (dis.itemID >= 0 && dis.itemID < count() && (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        DrawColumns(pDC, rcItem, dis);

    if (dis.itemAction & ODA_FOCUS) {
        // The dotted focus mark.
        QPen pen(GetSysQColor(COLOR_WINDOWTEXT));
        pen.setCosmetic(true);
        pen.setDashPattern({1.0, 1.0});
        pDC->save();
        pDC->setPen(pen);
        pDC->setBrush(Qt::NoBrush);
        // An outline one pixel wide reaches one pixel past the rectangle's width and height, so
        // both are reduced to keep the mark inside the row.
        pDC->drawRect(rcItem.adjusted(0, 0, -1, -1));
        pDC->restore();
    }
}

void CLabelCheckListBox::DrawColumns(QPainter* pDC, const QRect& rcItem, const DRAWITEMSTRUCT& dis)
{
    const bool bEnabled = isEnabled() && !(dis.itemState & ODS_DISABLED);
    QColor clrText = bEnabled ? GetSysQColor(COLOR_WINDOWTEXT) : QColor(128, 128, 128);
    QColor clrBack = GetSysQColor(COLOR_WINDOW);
    // Disabled wins over selected: such a row stays grey on the window colour.
    if (bEnabled && (dis.itemState & ODS_SELECTED)) {
        clrText = GetSysQColor(COLOR_HIGHLIGHTTEXT);
        clrBack = GetSysQColor(COLOR_HIGHLIGHT);
    }

    const QStringList parts = item(dis.itemID)->text().split(QLatin1Char('\t'));
    // value() gives an empty string for a missing part, so "A\tB" leaves the third column blank;
    // parts after the third are ignored.
    const QString fields[3] = {parts.value(0), parts.value(1), parts.value(2)};

    pDC->save();
    pDC->setFont(font());
    pDC->fillRect(rcItem, clrBack);
    const QFontMetrics metrics(font());
    const int y = rcItem.top() + std::max(0, (rcItem.height() - metrics.height()) / 2);

    // Column edges in list client coordinates.
    const int x1 = m_nColWidth1 - 5;
    // With the default widths 120, 100 and 135, x1 is 115, x2 is 215 and x3 is 220. If rcItem
    // starts at 22, the columns start at 22, 120 and 220 and are 93, 95 and 135 wide. Only the
    // first depends on the check box's width.
    const int x2 = x1 + m_nColWidth2;
    const int x3 = x2 + 5;
    const QRect columns[3] = {QRect(rcItem.left(), rcItem.top(), std::max(0, x1 - rcItem.left()), rcItem.height()),
                              QRect(x1 + 5, rcItem.top(), std::max(0, x2 - (x1 + 5)), rcItem.height()),
                              QRect(x3, rcItem.top(), std::max(0, m_nColWidth3), rcItem.height())};
    pDC->setPen(clrText);
    for (int i = 0; i < 3; ++i) {
        // Keeps text off the strip and inside the row when columns are very narrow or run past the
        // right edge.
        const QRect rcClip = columns[i].intersected(rcItem);
        if (rcClip.isEmpty())
            continue;
        pDC->save();
        pDC->setClipRect(rcClip);
        // This drawText overload takes the baseline, hence the ascent added to the text's top.
        pDC->drawText(QPoint(columns[i].left(), y + metrics.ascent()), fields[i]);
        pDC->restore();
    }
    pDC->restore();
}
