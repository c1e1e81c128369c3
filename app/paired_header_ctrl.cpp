/*
 * A column header that keeps item texts and alignments in a small model of its own and leaves the
 * widths to the Qt header view. A left press opens a drag, each resize during it is only
 * remembered, and the release passes the last remembered column and width to OnEndTrack, which
 * first resizes the paired list and then tells the parent window. Widths set by SetItem while the
 * button is up change this header alone.
 */
#include "app/paired_header_ctrl.h"

#include "app/parent_wnd.h"
#include "res/messages.h"

#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>

namespace {

// Right is tested before centre, and neither flag means left. An item whose alignment was never
// set gives an invalid variant, which converts to 0 and so also reads as HDF_LEFT.
int FormatOf(const QVariant& alignment)
{
    const auto align = Qt::Alignment(alignment.toInt());
    if (align & Qt::AlignRight)
        return HDF_RIGHT;
    if (align & Qt::AlignHCenter)
        return HDF_CENTER;
    return HDF_LEFT;
}

} // namespace

int AlignmentOfFormat(int nFormat)
{
    switch (nFormat) {
    case HDF_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case HDF_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

CPairedHeaderCtrl::CPairedHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_pItems(new QStandardItemModel(0, 0, this))
{
    setModel(m_pItems);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(0);
    // The signal also comes when SetItem changes a width, so only resizes made while the button is
    // down count as a drag.
    connect(this, &QHeaderView::sectionResized, this, [this](int nLogical, int, int nNewSize) {
        if (!m_bButtonDown)
            return;
        m_nTrackedItem = nLogical;
        m_nTrackedWidth = nNewSize;
    });
}

CPairedHeaderCtrl::~CPairedHeaderCtrl() = default;

void CPairedHeaderCtrl::Create(DWORD dwStyle, const QRect& rect, QWidget* pParent, UINT nID)
{
    m_nID = nID;
    if (pParent)
        setParent(pParent);
    setGeometry(rect);
    // setParent hides the widget, so visibility is set last. Without pParent the header is hidden
    // whatever the style says.
    setVisible((dwStyle & WS_VISIBLE) && pParent);
}

int CPairedHeaderCtrl::GetItemCount() const
{
    return m_pItems->columnCount();
}

int CPairedHeaderCtrl::InsertItem(int nPos, const HDITEM* pItem)
{
    if (!pItem || nPos < 0)
        return -1;
    // With 3 items, position 10 becomes 3 and the new item goes to the end.
    nPos = std::min(nPos, GetItemCount());
    if (!m_pItems->insertColumn(nPos))
        return -1;
    if (!SetItem(nPos, pItem))
        return -1;
    return nPos;
}

BOOL CPairedHeaderCtrl::DeleteItem(int nPos)
{
    if (nPos < 0 || nPos >= GetItemCount())
        return FALSE;
    return m_pItems->removeColumn(nPos) ? TRUE : FALSE;
}

BOOL CPairedHeaderCtrl::GetItem(int nPos, HDITEM* pItem) const
{
    if (!pItem || nPos < 0 || nPos >= GetItemCount())
        return FALSE;
    if (pItem->mask & HDI_WIDTH)
        pItem->cxy = sectionSize(nPos);
    if (pItem->mask & HDI_TEXT)
        pItem->pszText = m_pItems->headerData(nPos, Qt::Horizontal, Qt::DisplayRole).toString();
    if (pItem->mask & HDI_FORMAT)
        pItem->fmt = FormatOf(m_pItems->headerData(nPos, Qt::Horizontal, Qt::TextAlignmentRole));
    return TRUE;
}

BOOL CPairedHeaderCtrl::SetItem(int nPos, const HDITEM* pItem)
{
    if (!pItem || nPos < 0 || nPos >= GetItemCount())
        return FALSE;
    if (pItem->mask & HDI_TEXT)
        m_pItems->setHeaderData(nPos, Qt::Horizontal, pItem->pszText, Qt::DisplayRole);
    if (pItem->mask & HDI_FORMAT)
        m_pItems->setHeaderData(nPos, Qt::Horizontal, AlignmentOfFormat(pItem->fmt), Qt::TextAlignmentRole);
    if (pItem->mask & HDI_WIDTH)
        resizeSection(nPos, std::max(0, pItem->cxy));
    return TRUE;
}

int CPairedHeaderCtrl::GetTotalWidth() const
{
    int nTotal = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        nTotal += sectionSize(i);
    return nTotal;
}

void CPairedHeaderCtrl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_bButtonDown = true;
        // A press that moves no divider keeps -1 until the release, which then reports nothing.
        m_nTrackedItem = -1;
    }
    QHeaderView::mousePressEvent(e);
}

void CPairedHeaderCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    QHeaderView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    m_bButtonDown = false;
    // The tracked item is copied and reset before OnEndTrack, so a handler that runs during its
    // message finds no drag open.
    const int nItem = m_nTrackedItem;
    m_nTrackedItem = -1;
    if (nItem >= 0)
        OnEndTrack(nItem, m_nTrackedWidth);
}

void CPairedHeaderCtrl::OnEndTrack(int nItem, int nWidth)
{
    if (m_pPairedList)
        m_pPairedList->setColumnWidth(nItem, nWidth);
    // Only the width is marked as valid: dragging column 2 to 90 pixels sends iItem 2 with cxy 90.
    HDITEM item;
    item.mask = HDI_WIDTH;
    item.cxy = nWidth;
    NMHEADER notify;
    notify.hdr.hwndFrom = this;
    notify.hdr.idFrom = m_nID;
    notify.hdr.code = HDN_ENDTRACK;
    notify.iItem = nItem;
    notify.iButton = 0;
    notify.pitem = &item;
    SendMessageTo(ParentWndOf(this), UM_HEADER_WIDTH_CHANGED, reinterpret_cast<WPARAM>(&notify));
}
