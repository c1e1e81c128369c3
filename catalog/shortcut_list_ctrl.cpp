/*
 * Draws a scrolling column of icons with labels and turns mouse events into hot, pressed and
 * clicked items. The geometry rests on ItemHeight: ItemTop adds up the heights above an item,
 * GetItemRect subtracts the scroll position, and the icon and label rectangles, HitTest and
 * paintEvent build on that. Label heights are kept in the items, so a change of text, font or
 * width has to drop them before they are used again. Methods that add, remove or relabel items end
 * in ItemsChanged, which resets the scroll range and repaints.
 */
#include "catalog/shortcut_list_ctrl.h"

#include "app/draw_3d.h"
#include "platform/core/syscolors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kItemMargin = 6;   // above the icon and below the label
constexpr int kIconGap = 4;      // between icon and label
constexpr int kLabelInset = 5;   // label rectangle inside the item, each side
constexpr int kLabelLines = 3;   // the most lines a large-icon label takes
constexpr int kLabelFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

SECShortcutListCtrl::SECShortcutListCtrl(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_clrBk(GetSysQColor(COLOR_BTNSHADOW))
    , m_clrTextBk(GetSysQColor(COLOR_BTNSHADOW))
    , m_clrText(GetSysQColor(COLOR_WINDOW))
{
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, Qt sends moves only while a button is held, and no item would turn hot
    // under a free mouse.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

SECShortcutListCtrl::~SECShortcutListCtrl() = default;

void SECShortcutListCtrl::SetArrangement(Arrangement nArrangement)
{
    m_nArrangement = nArrangement;
    ForgetHeights();
    ItemsChanged();
}

void SECShortcutListCtrl::SetImageList(const QList<QPixmap>& images)
{
    m_images = images;
    viewport()->update();
}

int SECShortcutListCtrl::AddImage(const QPixmap& image)
{
    m_images.append(image);
    return int(m_images.size()) - 1;
}

void SECShortcutListCtrl::RemoveAllImages()
{
    m_images.clear();
    viewport()->update();
}

int SECShortcutListCtrl::InsertItem(int nIndex, const QString& strText, int nImage)
{
    if (nIndex < 0 || nIndex > GetItemCount())
        nIndex = GetItemCount();
    m_items.insert(nIndex, Item{strText, nImage, 0});
    // The hot and pressed numbers follow their items: an insert at 1 turns a hot 3 into 4, while
    // -1 stays.
    if (m_nHotItem >= nIndex)
        ++m_nHotItem;
    if (m_nPressedItem >= nIndex)
        ++m_nPressedItem;
    ItemsChanged();
    return nIndex;
}

BOOL SECShortcutListCtrl::DeleteItem(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    m_items.removeAt(nItem);
    // A mark on the deleted item is cleared and one further down moves up: with item 2 deleted, 2
    // becomes -1 and 5 becomes 4.
    for (int* pItem : {&m_nHotItem, &m_nPressedItem}) {
        if (*pItem == nItem)
            *pItem = -1;
        else if (*pItem > nItem)
            --*pItem;
    }
    ItemsChanged();
    return TRUE;
}

void SECShortcutListCtrl::DeleteAllItems()
{
    m_items.clear();
    m_nHotItem = m_nPressedItem = -1;
    ItemsChanged();
}

QString SECShortcutListCtrl::GetItemText(int nItem) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_items[nItem].strText : QString();
}

BOOL SECShortcutListCtrl::SetItemText(int nItem, const QString& strText)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    m_items[nItem].strText = strText;
    m_items[nItem].nHeight = -1;
    ItemsChanged();
    return TRUE;
}

int SECShortcutListCtrl::GetItemImage(int nItem) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_items[nItem].nImage : -1;
}

BOOL SECShortcutListCtrl::SetItemImage(int nItem, int nImage)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    m_items[nItem].nImage = nImage;
    // An image does not affect the item's height, so its own rectangle is all that needs painting.
    viewport()->update(GetItemRect(nItem));
    return TRUE;
}

LPARAM SECShortcutListCtrl::GetItemData(int nItem) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_items[nItem].lData : 0;
}

BOOL SECShortcutListCtrl::SetItemData(int nItem, LPARAM lData)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    m_items[nItem].lData = lData;
    return TRUE;
}

void SECShortcutListCtrl::SetBkColor(const QColor& color)
{
    m_clrBk = color;
    viewport()->update();
}

void SECShortcutListCtrl::SetTextBkColor(const QColor& color)
{
    m_clrTextBk = color;
    viewport()->update();
}

void SECShortcutListCtrl::SetTextColor(const QColor& color)
{
    m_clrText = color;
    viewport()->update();
}

// nItem must be in range; it is not checked here. Small icons need no stored height: with a font
// 14 high a row is max(16, 14) + 2 * 4 = 24.
int SECShortcutListCtrl::ItemHeight(int nItem) const
{
    const QFontMetrics fm(font());
    if (m_nArrangement == SmallIcons)
        return std::max(IconSize(), fm.height()) + 2 * kIconGap;
    // Each label is laid out once for a width: every item's place sums the
    // heights above it, and a long label takes long to lay out.
    const int nLabelWidth = std::max(1, viewport()->width() - 2 * kLabelInset);
    // The stored width is -1 after ForgetHeights and nLabelWidth is at least 1, so they differ
    // then and the items are reset here.
    if (nLabelWidth != m_nHeightsWidth) {
        for (const Item& item : m_items)
            item.nHeight = -1;
        m_nHeightsWidth = nLabelWidth;
    }
    const Item& item = m_items[nItem];
    if (item.nHeight < 0) {
        const QRect rcText =
            fm.boundingRect(QRect(0, 0, nLabelWidth, fm.height() * kLabelLines), kLabelFlags, item.strText);
        // An empty label still takes one line and a long one at most three. With a font 14 high, a
        // label measured at 28 gives 6 + 32 + 4 + 28 + 6 = 76.
        const int nLabelHeight = std::clamp(rcText.height(), fm.height(), fm.height() * kLabelLines);
        item.nHeight = kItemMargin + IconSize() + kIconGap + nLabelHeight + kItemMargin;
    }
    return item.nHeight;
}

void SECShortcutListCtrl::ForgetHeights()
{
    m_nHeightsWidth = -1;
}

int SECShortcutListCtrl::ItemTop(int nItem) const
{
    int y = 0;
    for (int i = 0; i < nItem; ++i)
        y += ItemHeight(i);
    return y;
}

int SECShortcutListCtrl::ContentHeight() const
{
    return ItemTop(GetItemCount());
}

QRect SECShortcutListCtrl::GetItemRect(int nItem) const
{
    if (nItem < 0 || nItem >= GetItemCount())
        return {};
    return QRect(0, ItemTop(nItem) - verticalScrollBar()->value(), viewport()->width(), ItemHeight(nItem));
}

QRect SECShortcutListCtrl::GetIconRect(int nItem) const
{
    const QRect rcItem = GetItemRect(nItem);
    if (rcItem.isEmpty())
        return {};
    const int n = IconSize();
    if (m_nArrangement == SmallIcons)
        return QRect(rcItem.left() + kIconGap, rcItem.top() + (rcItem.height() - n) / 2, n, n);
    return QRect(rcItem.left() + (rcItem.width() - n) / 2, rcItem.top() + kItemMargin, n, n);
}

QRect SECShortcutListCtrl::GetLabelRect(int nItem) const
{
    const QRect rcItem = GetItemRect(nItem);
    if (rcItem.isEmpty())
        return {};
    const QRect rcIcon = GetIconRect(nItem);
    // QRect::right() is the last column inside, hence the + 1. In an item 100 wide the icon covers
    // columns 4 to 19, and the label starts at 24 and is 99 - 19 - 4 = 76 wide, up to the item's
    // edge.
    if (m_nArrangement == SmallIcons)
        return QRect(rcIcon.right() + 1 + kIconGap, rcItem.top(), rcItem.right() - rcIcon.right() - kIconGap,
                     rcItem.height());
    // For an item 76 high at top 0 the icon ends at row 37, the label starts at 42 and gets 75 + 1
    // - 6 - 42 = 28, the height ItemHeight measured.
    const int nTop = rcIcon.bottom() + 1 + kIconGap;
    return QRect(rcItem.left(), nTop, rcItem.width(), rcItem.bottom() + 1 - kItemMargin - nTop);
}

int SECShortcutListCtrl::HitTest(const QPoint& ptClient) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemRect(i).contains(ptClient))
            return i;
    }
    return -1;
}

void SECShortcutListCtrl::SetHotItem(int nItem)
{
    if (nItem < -1 || nItem >= GetItemCount())
        nItem = -1;
    // Mouse moves come here one after another; without this each would repaint the list.
    if (nItem == m_nHotItem)
        return;
    m_nHotItem = nItem;
    viewport()->update();
}

void SECShortcutListCtrl::DrawItemIcon(QPainter* pDC, int nItem, const QRect& rcIcon)
{
    const int nImage = GetItemImage(nItem);
    if (nImage < 0 || nImage >= m_images.size())
        return;
    const QPixmap& image = m_images[nImage];
    pDC->drawPixmap(rcIcon, image, image.rect());
}

void SECShortcutListCtrl::DrawItemLabel(QPainter* pDC, int nItem, const QRect& rcLabel)
{
    pDC->setPen(m_clrText);
    // The inset is the one ItemHeight measured with, so the label wraps here as it was measured.
    const QRect rcText = m_nArrangement == LargeIcons ? rcLabel.adjusted(kLabelInset, 0, -kLabelInset, 0) : rcLabel;
    const int nFlags = m_nArrangement == LargeIcons ? kLabelFlags : int(Qt::AlignLeft | Qt::AlignVCenter);
    pDC->drawText(rcText, nFlags, GetItemText(nItem));
}

void SECShortcutListCtrl::OnItemClicked(int)
{
}

void SECShortcutListCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_clrBk);
    for (int i = 0; i < GetItemCount(); ++i) {
        const QRect rcItem = GetItemRect(i);
        if (!rcItem.intersects(viewport()->rect()))
            continue;
        const QRect rcIcon = GetIconRect(i);
        const QRect rcFrame = rcIcon.adjusted(-1, -1, 1, 1);
        // The frame is sunken only while the mouse is over the pressed item; when the mouse is
        // dragged off, the item gets the plain frame, and it sinks again on return.
        if (i == m_nPressedItem && i == m_nHotItem)
            Draw3dRect(&painter, rcFrame, QColor(Qt::black), GetSysQColor(COLOR_BTNHIGHLIGHT));
        else if (i == m_nHotItem)
            Draw3dRect(&painter, rcFrame, GetSysQColor(COLOR_BTNHIGHLIGHT), QColor(Qt::black));
        else
            Draw3dRect(&painter, rcFrame, m_clrBk, m_clrBk);
        DrawItemIcon(&painter, i, rcIcon);
        DrawItemLabel(&painter, i, GetLabelRect(i));
    }
}

void SECShortcutListCtrl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    m_nPressedItem = HitTest(e->position().toPoint());
    SetHotItem(m_nPressedItem);
    // SetHotItem does not repaint when the item was hot already, which is the usual case for a
    // press.
    viewport()->update();
}

void SECShortcutListCtrl::mouseMoveEvent(QMouseEvent* e)
{
    SetHotItem(HitTest(e->position().toPoint()));
}

void SECShortcutListCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    const int nPressed = m_nPressedItem;
    // Cleared before OnItemClicked, since an override may open a message box, and events that
    // arrive meanwhile must not find the item still pressed.
    m_nPressedItem = -1;
    viewport()->update();
    if (nPressed >= 0 && HitTest(e->position().toPoint()) == nPressed)
        OnItemClicked(nPressed);
}

void SECShortcutListCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A second click is one more click, as the first was.
    mousePressEvent(e);
}

void SECShortcutListCtrl::leaveEvent(QEvent* e)
{
    SetHotItem(-1);
    QAbstractScrollArea::leaveEvent(e);
}

void SECShortcutListCtrl::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    UpdateScrollBar();
}

void SECShortcutListCtrl::scrollContentsBy(int, int)
{
    // Item rectangles read the scroll bar's value, so the offsets are not needed.
    viewport()->update();
}

void SECShortcutListCtrl::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // Stored heights are matched against the label width alone, so a new font would go
        // unnoticed.
        ForgetHeights();
        ItemsChanged();
    }
}

void SECShortcutListCtrl::UpdateScrollBar()
{
    QScrollBar* pBar = verticalScrollBar();
    pBar->setPageStep(std::max(1, viewport()->height()));
    pBar->setSingleStep(std::max(1, GetItemCount() ? ItemHeight(0) / 2 : 1));
    // Content of 760 in a viewport of 400 gives a range of 0 to 360. A scroll bar that appears can
    // narrow the viewport; resizeEvent then comes back here with labels measured for the new
    // width.
    pBar->setRange(0, std::max(0, ContentHeight() - viewport()->height()));
}

void SECShortcutListCtrl::ItemsChanged()
{
    UpdateScrollBar();
    viewport()->update();
}
