/*
 * Keeps a vector of owned blocks in step with the combo's own entries and paints the entries
 * itself. A row's block is found by its index alone, so inserting and removing bring the vector to
 * its new state first and only then change the Qt entry, which may signal or repaint on the way.
 * The popup's delegate and paintEvent both end in DrawItem, so an entry is drawn by the same rules
 * in the list and in the closed field.
 */
#include "catalog/path_combo_box.h"

#include "app/res_images.h"
#include "fileview/paths/drive_list.h"
#include "platform/core/syscolors.h"
#include "res/image_ids.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15; // the drawn height of an image, centred in the entry
constexpr int kIndentPerLevel = 10;
constexpr int kImageLeft = 2;
constexpr int kTextLeft = 21;
constexpr int kTextRightGap = 2;

// The popup list draws its entries as the combo does.
class PathItemDelegate : public QStyledItemDelegate {
public:
    explicit PathItemDelegate(CPathComboBox* pCombo) : QStyledItemDelegate(pCombo), m_pCombo(pCombo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_pCombo->DrawItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0,
                           (option.state & QStyle::State_HasFocus) != 0);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), CPathComboBox::kItemHeight);
    }

private:
    CPathComboBox* m_pCombo;
};

} // namespace

CPathComboBox::CPathComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setItemDelegate(new PathItemDelegate(this));
    // ImageOfKind returns indexes into this list, so the order of its images matters.
    m_images = LoadResImageList(IDB_PATH_COMBO, kImageWidth);
}

CPathComboBox::~CPathComboBox() = default;

int CPathComboBox::AddItem(std::unique_ptr<PathComboItem> pItem)
{
    return InsertItem(count(), std::move(pItem));
}

// pItem must not be null, as its text is read here. An index out of range is clamped: with 3
// entries, 10 becomes 3 and -1 becomes 0.
int CPathComboBox::InsertItem(int nIndex, std::unique_ptr<PathComboItem> pItem)
{
    nIndex = std::clamp(nIndex, 0, count());
    const QString strText = pItem->m_strText;
    m_items.insert(m_items.begin() + nIndex, std::move(pItem));
    // Inserting into an empty combo makes the entry current at once, so its block must already be
    // in place.
    insertItem(nIndex, strText);
    return nIndex;
}

void CPathComboBox::DeleteItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        return;
    // The block goes after its entry; the blocks match the entries already
    // while the combo reports the removal.
    const std::unique_ptr<PathComboItem> pItem = std::move(m_items[std::size_t(nIndex)]);
    m_items.erase(m_items.begin() + nIndex);
    removeItem(nIndex);
}

void CPathComboBox::ResetContent()
{
    // The blocks live in this local until the method ends, after the entries are gone; while
    // clear() runs, GetItem finds no block and returns null.
    const std::vector<std::unique_ptr<PathComboItem>> items = std::move(m_items);
    m_items.clear();
    clear();
}

PathComboItem* CPathComboBox::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= int(m_items.size()))
        return nullptr;
    return m_items[std::size_t(nIndex)].get();
}

int CPathComboBox::FindItem(const PathComboItem* pItem) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == pItem)
            return int(i);
    }
    return -1;
}

void CPathComboBox::RefreshItem(int nIndex)
{
    if (const PathComboItem* pItem = GetItem(nIndex))
        setItemText(nIndex, pItem->m_strText);
    // The kind is not part of Qt's item data, so a change of kind alone needs this call to repaint
    // the field.
    update();
}

int CPathComboBox::ImageOfKind(int nKind)
{
    switch (nKind) {
    case DRIVE_REMOVABLE: return 1;
    case DRIVE_FIXED:
    case DRIVE_REMOTE:
    case DRIVE_RAMDISK: return 0;
    case DRIVE_CDROM: return 2;
    case PATH_KIND_FOLDER: return 3;
    case PATH_KIND_LAST_FOLDER: return 4;
    default: return -1;
    }
}

void CPathComboBox::DrawItem(QPainter& painter, const QRect& rc, int nIndex, bool bSelected, bool bFocus) const
{
    const PathComboItem* pItem = GetItem(nIndex);
    // Filled before the null test, so a combo with no current entry (index -1) shows an empty
    // field.
    painter.fillRect(rc, GetSysQColor(COLOR_WINDOW));
    if (!pItem)
        return;
    painter.save();
    painter.setClipRect(rc);
    // At level 2 the indent is 20, so the image starts 22 pixels and the text 41 pixels from the
    // left edge.
    const int nIndent = kIndentPerLevel * pItem->m_nLevel;
    const int nImage = ImageOfKind(pItem->m_nKind);
    const int yImage = rc.top() + (rc.height() - kImageHeight) / 2;
    // This is a copy: painting on it detaches it from the shared pixmap, so m_images keeps the
    // picture without the highlight.
    QPixmap image = nImage >= 0 && nImage < int(m_images.size()) ? m_images[std::size_t(nImage)] : QPixmap();
    if (bSelected && !image.isNull()) {
        // Half the highlight colour over the picture.
        QPainter blend(&image);
        // Source-atop keeps the picture's own alpha, so its transparent parts take no tint.
        blend.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor clr = GetSysQColor(COLOR_HIGHLIGHT);
        clr.setAlpha(128);
        blend.fillRect(image.rect(), clr);
    }
    if (!image.isNull())
        painter.drawPixmap(rc.left() + nIndent + kImageLeft, yImage, image);

    const QFontMetrics fm(painter.font());
    const int xText = rc.left() + nIndent + kTextLeft;
    // QRect::right() is the last pixel inside, hence the + 1. The max below keeps the width from
    // going negative when the indent is wider than the entry.
    const int xRight = std::min(xText + fm.horizontalAdvance(pItem->m_strText) + kTextRightGap, rc.right() + 1);
    const QRect rcText(xText, rc.top(), std::max(0, xRight - xText), rc.height());
    if (bSelected) {
        painter.fillRect(rcText, GetSysQColor(COLOR_HIGHLIGHT));
        painter.setPen(GetSysQColor(COLOR_HIGHLIGHTTEXT));
    } else {
        painter.setPen(GetSysQColor(COLOR_WINDOWTEXT));
    }
    painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter, pItem->m_strText);
    if (bFocus) {
        QStyleOptionFocusRect option;
        option.rect = rcText;
        option.backgroundColor = GetSysQColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    painter.restore();
}

void CPathComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect rcField = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setFont(font());
    DrawItem(painter, rcField, currentIndex(), hasFocus(), hasFocus());
}
