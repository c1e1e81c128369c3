/*
 * Gives record pages their common frame: a scroll area whose canvas holds the field controls and
 * paints the labelled boxes behind them. OnInitialUpdate takes the record from the frame and calls
 * the page's LoadRecord, which has to end in LoadDone; later edits report through NotifyModified.
 * Each resize asks LayoutFields for the boxes and keeps them in m_boxes, which painting then
 * reads, so boxes and controls stay in step.
 */
#include "detail/record_page.h"

#include "app/res_images.h"
#include "app/ui_font.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "detail/detail_frame.h"
#include "detail/field_keys.h"
#include "platform/core/syscolors.h"
#include "res/command_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

// The background: a column of bitmap 229 at the left, bitmap 235 across
// the rest, and on a page wider than 560 pixels a column of 235 at the
// right edge.
constexpr int kColumnWidth = 112;
constexpr int kWidePage = 560;

const QColor kTabTop(200, 200, 200);
const QColor kTabBottom(82, 81, 82);
// The label starts this far into its tab, after the mark.
constexpr int kTabTextLeft = 12;

} // namespace

void PaintPageBackground(QPainter& painter, const QRect& rcClient)
{
    const QPixmap column = LoadResBitmap(IDB_PAGE_COLUMN);
    const QPixmap texture = LoadResBitmap(IDB_ROW_TEXTURE_TILE);
    // Each layer covers the one before, so the order matters; the plain face colour remains where
    // a bitmap cannot be loaded.
    painter.fillRect(rcClient, GetSysQColor(COLOR_BTNFACE));
    if (!texture.isNull())
        painter.drawTiledPixmap(rcClient, texture);
    if (!column.isNull())
        painter.drawTiledPixmap(QRect(rcClient.left(), rcClient.top(), kColumnWidth, rcClient.height()), column);
    if (rcClient.width() > kWidePage && !texture.isNull())
        painter.drawTiledPixmap(QRect(rcClient.right() + 1 - kColumnWidth, rcClient.top(), kColumnWidth,
                                      rcClient.height()),
                                texture);
}

// A label 40 pixels wide gives 40 + 12 + 2 = 54, cut to nMaxWidth if that is less. An empty label
// still gives 12 for the mark, and a negative maximum gives 0, for which PaintCaptionTab draws
// nothing.
int CaptionTabWidth(const QString& strLabel, int nMaxWidth)
{
    const int nText = QFontMetrics(UiFont(13)).horizontalAdvance(strLabel);
    return std::max(0, std::min(nText + kTabTextLeft + (strLabel.isEmpty() ? 0 : 2), nMaxWidth));
}

void PaintCaptionTab(QPainter& painter, const QRect& rcTab, const QString& strLabel, bool bMark)
{
    if (rcTab.width() <= 0)
        return;
    painter.save();
    // Grey lines from light at the top to dark at the bottom.
    const int h = rcTab.height();
    for (int y = 0; y < h; ++y) {
        const int k = h > 1 ? y * 255 / (h - 1) : 0;
        const QColor line(kTabTop.red() + (kTabBottom.red() - kTabTop.red()) * k / 255,
                          kTabTop.green() + (kTabBottom.green() - kTabTop.green()) * k / 255,
                          kTabTop.blue() + (kTabBottom.blue() - kTabTop.blue()) * k / 255);
        painter.fillRect(QRect(rcTab.left(), rcTab.top() + y, rcTab.width(), 1), line);
    }
    // Cuts off a label too long for its tab; restore() at the end lifts the clip again.
    painter.setClipRect(rcTab);
    if (bMark)
        painter.drawPixmap(rcTab.left(), rcTab.top() + 1, LoadResBitmap(IDB_OPERATION_MARK));
    painter.setFont(UiFont(13));
    const QRect rcText(rcTab.left() + kTabTextLeft, rcTab.top(), std::max(0, rcTab.width() - kTabTextLeft), h);
    // The black copy goes first, so the white one, a pixel lower and to the right, lies on top and
    // keeps a dark edge at its upper left.
    painter.setPen(Qt::black);
    painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strLabel);
    painter.setPen(Qt::white);
    painter.drawText(rcText.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strLabel);
    painter.restore();
}

void PaintFieldBox(QPainter& painter, const QRect& rc, const QString& strLabel)
{
    painter.save();
    // The frame, from under the tab down to the box's bottom.
    const QRect rcFrame(rc.left(), rc.top() + CRecordPage::kCaptionHeight, rc.width(),
                        rc.height() - CRecordPage::kCaptionHeight);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(kTabBottom);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so it is shrunk by one to stay inside the box. The white line runs one pixel further in.
    painter.drawRect(rcFrame.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(rcFrame.adjusted(1, 1, -2, -2));
    painter.restore();
    // Keeps at least 11 pixels free between the tab and the box's right edge.
    const int nTab = CaptionTabWidth(strLabel, rc.width() - 11);
    PaintCaptionTab(painter, QRect(rc.left(), rc.top(), nTab, CRecordPage::kCaptionHeight), strLabel, true);
}

// The page's contents: its controls over a painted background.
class CRecordPage::CCanvas : public QWidget {
public:
    // Made without a parent; setWidget in the page's constructor hands it to the scroll area,
    // which then owns it.
    explicit CCanvas(CRecordPage* pPage) : QWidget(nullptr), m_pPage(pPage) {}

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        QPainter painter(this);
        m_pPage->PaintCanvas(painter, pEvent->rect());
    }

private:
    CRecordPage* m_pPage;
};

CRecordPage::CRecordPage(UINT nTemplateID, QWidget* pParent)
    : QScrollArea(pParent), m_nTemplateID(nTemplateID), m_pCanvas(new CCanvas(this))
{
    setObjectName(QStringLiteral("page_%1").arg(nTemplateID));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area must not size the canvas, because Relayout does.
    setWidgetResizable(false);
    setWidget(m_pCanvas);
}

CRecordPage::~CRecordPage() = default;

void CRecordPage::OnInitialUpdate()
{
    auto* pFrame = dynamic_cast<CDetailFrame*>(CFrameWnd::FromWidget(this));
    m_pRecord = pFrame ? &pFrame->GetRecord() : nullptr;
    // Called even when no frame was found, so LoadRecord must cope with a null m_pRecord.
    LoadRecord();
}

CLumarionDoc* CRecordPage::Document() const
{
    return dynamic_cast<CLumarionDoc*>(GetDocument());
}

QString CRecordPage::ItemLabel(long nItemID) const
{
    const CLumarionDoc* pDoc = Document();
    if (!pDoc)
        return QString();
    // Catalogues before schema level 2 keep no label of their own for it.
    if (nItemID == ITEM_VOLUME_NAME && pDoc->m_versionSet.IsOpen() && pDoc->m_versionSet.m_Third < 2)
        return QStringLiteral("ﾎﾞﾘｭｰﾑ名");
    // Items hidden from the lists still have names, so both lists are searched, the shown one
    // first.
    for (const SortItemList* pList : {&pDoc->m_lstShownItems, &pDoc->m_lstHiddenItems}) {
        for (const auto& pItem : *pList) {
            if (pItem->nItemID == nItemID)
                return pItem->strItemName;
        }
    }
    return QString();
}

QColor CRecordPage::ItemColor(long nItemID) const
{
    if (const CLumarionDoc* pDoc = Document()) {
        for (const SortItemList* pList : {&pDoc->m_lstShownItems, &pDoc->m_lstHiddenItems}) {
            for (const auto& pItem : *pList) {
                if (pItem->nItemID == nItemID)
                    return QColorFromColorRef(pItem->crItemColor);
            }
        }
    }
    // Black stands for an unknown item or a missing document.
    return QColor(0, 0, 0);
}

// The last step of every LoadRecord: until it runs, a page that tests m_bLoading ignores changes
// to its controls. It also tells the frame that the record is unmodified.
void CRecordPage::LoadDone()
{
    m_bLoading = false;
    SendMessageTo(CFrameWnd::FromWidget(this), UM_SET_RECORD_MODIFIED, 0, 0);
}

void CRecordPage::NotifyModified()
{
    SendMessageTo(CFrameWnd::FromWidget(this), UM_SET_RECORD_MODIFIED, 1, 0);
}

void CRecordPage::InstallFieldKeys()
{
    InstallFieldEditKeys(this, this);
}

void CRecordPage::PaintBoxContents(QPainter&, const FieldBox&) {}

// Stacks the boxes without gaps and numbers their items upward from nFirstItem, so the controls
// must come in the order of consecutive item ids. Each control sits 4 pixels inside its box at the
// left and right. Unless nBoxHeight is positive, the height follows the control: it starts L + 19
// down and the box is L + h + 23 high, which leaves 4 pixels below it.
std::vector<CRecordPage::FieldBox> CRecordPage::StackFieldBoxes(const std::vector<QWidget*>& controls,
                                                                long nFirstItem, int W, int nBoxHeight) const
{
    std::vector<FieldBox> boxes;
    int nTop = L;
    long nItem = nFirstItem;
    for (QWidget* pControl : controls) {
        const int h = pControl->sizeHint().height();
        pControl->setGeometry(m + 4, nTop + L + 19, std::max(0, W - 2 * m - 8), h);
        const int nHeight = nBoxHeight > 0 ? nBoxHeight : L + h + 23;
        boxes.push_back(FieldBox{QRect(m, nTop, std::max(0, W - 2 * m), nHeight), nItem++, QString()});
        nTop += nHeight;
    }
    return boxes;
}

void CRecordPage::Relayout()
{
    const int W = viewport()->width();
    m_boxes = LayoutFields(W);
    // Takes the last box as the lowest, so LayoutFields must return them with the bottom one at
    // the end.
    const int nBottom = m_boxes.empty() ? 0 : m_boxes.back().rc.bottom() + 1;
    // At least as tall as the viewport, so that the background fills a page with few fields.
    m_pCanvas->resize(W, std::max(nBottom + L, viewport()->height()));
    m_pCanvas->update();
}

void CRecordPage::resizeEvent(QResizeEvent* pEvent)
{
    QScrollArea::resizeEvent(pEvent);
    Relayout();
}

void CRecordPage::PaintCanvas(QPainter& painter, const QRect&)
{
    PaintPageBackground(painter, m_pCanvas->rect());
    for (const FieldBox& box : m_boxes) {
        // An item id of 0 marks a box that brings its own label.
        PaintFieldBox(painter, box.rc, box.nItemID ? ItemLabel(box.nItemID) : box.strLabel);
        // Comes after the frame, so what a page draws here lies over it.
        PaintBoxContents(painter, box);
    }
}
