// Painting the matrix: the lines' background and each card (frame, title
// tab, play bar, thumbnail, captions, application line), from the card
// store only. A selection-only repaint redraws the frame and the tab.

#include "views/matrix_view.h"

#include "app/res_images.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "media/video/fxvid32.h"
#include "platform/core/syscolors.h"
#include "res/image_ids.h"
#include "views/matrix_cards.h"
#include "views/matrix_layout.h"
#include "views/row_texture.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace ml = matrixlayout;

namespace {

// The play bar's lines from its top.
constexpr QRgb kPlayBarLines[15] = {
    qRgb(132, 130, 132), qRgb(0, 0, 0), qRgb(16, 20, 16), qRgb(57, 60, 57), qRgb(82, 81, 82),
    qRgb(49, 52, 49),    qRgb(8, 12, 8), qRgb(0, 0, 0),   qRgb(0, 0, 0),    qRgb(0, 0, 0),
    qRgb(0, 0, 0),       qRgb(0, 0, 0),  qRgb(0, 0, 0),   qRgb(0, 0, 0),    qRgb(132, 130, 132)};
constexpr QRgb kDivider = qRgb(128, 128, 128);
// In the order of the button numbers PlayButton takes: 0 back, 1 play, 2 stop, 3 forward.
constexpr UINT kPlayBitmaps[ml::kPlayButtons] = {IDB_PLAY_BACK, IDB_PLAY_PLAY, IDB_PLAY_STOP, IDB_PLAY_FORWARD};
constexpr QRgb kLabelTab = qRgb(40, 40, 40);
constexpr int kLabelGap = 12; // from a label tab to its value

// Goes nNum/nDen of the way from a to b in whole numbers: a channel of 200 towards 0 at 2/3 gives
// 200 - 133 = 67. A zero denominator counts as 1.
QColor Mix(const QColor& a, const QColor& b, int nNum, int nDen)
{
    auto ch = [&](int x, int y) { return x + (y - x) * nNum / std::max(1, nDen); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

// The colours of a card's frame and tab: the tab fades from top to bottom,
// the frame's three lines run from outside in.
struct CardShade {
    QColor tabTop, tabBottom;
    QColor frame[3];
};

CardShade ShadeFor(BOOL bSelected)
{
    if (!bSelected)
        return {QColor(200, 200, 200), QColor(0, 0, 0), {QColor(200, 200, 200), QColor(110, 110, 110), QColor(40, 40, 40)}};
    // Selected cards take their colours from the system highlight. For a base channel of 150 the
    // light shade is 150 + 52 = 202 and the dark one 150 - 100 = 50; tab and frame share these
    // shades.
    const QColor highlight = GetSysQColor(COLOR_HIGHLIGHT);
    const ml::Rgb base = ml::ShadeBase({highlight.red(), highlight.green(), highlight.blue()});
    const QColor c(base.r, base.g, base.b);
    const QColor light = Mix(c, Qt::white, 1, 2);
    const QColor dark = Mix(c, Qt::black, 2, 3);
    return {light, dark, {light, c, dark}};
}

// A label's colour at half intensity; black keeps a visible grey.
QColor HalfIntensity(COLORREF cr)
{
    if (cr == 0)
        return QColor(128, 128, 128);
    return QColor(GetRValue(cr) / 2, GetGValue(cr) / 2, GetBValue(cr) / 2);
}

// A laid-out text in black one pixel up and left of (x, y), then in white
// there; clipped at xRight when it is longer.
void DrawShadowedText(QPainter* pDC, int x, int y, const QStaticText& text, int xRight)
{
    // The painter's state is saved and clipped only for a text that is too long. The clip starts a
    // pixel up and left to keep the black copy: x = 10 and xRight = 60 leave columns 9 to 59. With
    // no room at all its width is 0 and nothing shows.
    const bool bClip = x + text.size().width() > xRight;
    if (bClip) {
        pDC->save();
        pDC->setClipRect(QRect(x - 1, y - 1, std::max(0, xRight - x + 1), int(text.size().height()) + 2),
                         Qt::IntersectClip);
    }
    pDC->setPen(Qt::black);
    pDC->drawStaticText(x - 1, y - 1, text);
    pDC->setPen(Qt::white);
    pDC->drawStaticText(x, y, text);
    if (bClip)
        pDC->restore();
}

// A one-pixel outline just inside a rectangle, as four solid fills (which
// the painter blits; a stroked outline would be rasterized line by line).
void DrawOutline(QPainter* pDC, const QRect& rc, const QColor& color)
{
    if (rc.width() <= 0 || rc.height() <= 0)
        return;
    // QRect's right() and bottom() are the last pixels inside, so all four lines stay within the
    // rectangle.
    pDC->fillRect(QRect(rc.left(), rc.top(), rc.width(), 1), color);
    pDC->fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), color);
    pDC->fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), color);
    pDC->fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), color);
}

// Looks through the shown fields, then the hidden ones, as a caption may use a field that is not a
// column. Null when neither list has it; LabelTab then makes a tab without text.
const SortItem* FindSortItem(const CLumarionDoc* pDoc, long nItemID)
{
    if (!pDoc)
        return nullptr;
    for (const SortItemList* pList : {&pDoc->m_lstShownItems, &pDoc->m_lstHiddenItems})
        for (const auto& pItem : *pList)
            if (pItem->nItemID == nItemID)
                return pItem.get();
    return nullptr;
}

} // namespace

// The steps run from the most special paint to the ordinary one, and each may end it. Only the
// last call goes through the lines and cells.
void CMatrixView::OnDraw(QPainter* pDC)
{
    if (m_bRestoreVideoBack) {
        // The picture the video stood on, back under the control's place.
        m_bRestoreVideoBack = FALSE;
        if (m_wndVideo && !m_bmpVideoBack.isNull()) {
            // The control's geometry is in viewport pixels, while the painter is set up for the
            // scrolled grid, so the transform is reset around this step.
            const QRect rcVideo = m_wndVideo->geometry();
            pDC->save();
            pDC->resetTransform();
            pDC->drawImage(rcVideo, m_bmpVideoBack);
            // True when the area to paint lies wholly inside the video's place, and the kept
            // picture has then covered it all. It is worked out before restore() so that both
            // rectangles are in viewport pixels.
            const bool bOnlyVideo = pDC->clipBoundingRect().toAlignedRect().intersected(rcVideo) ==
                                    pDC->clipBoundingRect().toAlignedRect();
            pDC->restore();
            if (bOnlyVideo)
                return;
        }
    }
    // Tested after the restore above, so a picture waiting to be put back is still drawn while a
    // video is being placed.
    if (m_bPlacingVideo)
        return;
    if (DrawSnapshot(pDC))
        return;
    if (!m_wndHeader.IsValid()) {
        // No catalogue: the view stays dark.
        pDC->save();
        pDC->resetTransform();
        pDC->fillRect(viewport()->rect(), Qt::black);
        pDC->restore();
        return;
    }
    pDC->setFont(m_fontCell);
    CCelView::OnDraw(pDC);
}

void CMatrixView::DrawHeaderBand(QPainter* pDC)
{
    m_wndHeader.Paint(pDC);
}

void CMatrixView::DrawRowBackground(QPainter* pDC, int /*nRow*/, int y)
{
    // The texture would wipe out the thumbnails and captions, which DrawCell does not draw again
    // in a selection-only repaint.
    if (m_bSelectionRepaint)
        return;
    // Starts at the scroll position and runs the viewport's width, so the space right of the last
    // card is covered too.
    const int xLeft = GetScrollPosition().x();
    const QRect rcLine(xLeft, y, viewport()->width(), m_cyRow);
    DrawRowTexture(pDC, rcLine.left(), rcLine.left() + rcLine.width(), y, m_cyRow);
    const int yBottom = y + m_cyRow;
    // The line's lower edge, drawn over the texture in its last three pixel rows: for y = 0 and a
    // line height of 300 these are rows 297, 298 and 299.
    pDC->fillRect(QRect(xLeft, yBottom - 3, rcLine.width(), 1), GetSysQColor(COLOR_BTNHIGHLIGHT));
    pDC->fillRect(QRect(xLeft, yBottom - 2, rcLine.width(), 1), GetSysQColor(COLOR_BTNFACE));
    pDC->fillRect(QRect(xLeft, yBottom - 1, rcLine.width(), 1), GetSysQColor(COLOR_BTNSHADOW));
}

void CMatrixView::RedrawCellState(QPainter* pDC, const QRect& rcLogical, int nCell, BOOL bSelected)
{
    // The card may be null here when its record is not read; DrawCardFrame then draws the frame
    // with an untitled tab.
    DrawCardFrame(pDC, m_pCards->Find(nCell), rcLogical.left(), rcLogical.top(), bSelected);
}

void CMatrixView::DrawCell(QPainter* pDC, int nCell, int x, int y, BOOL bSelected)
{
    const MatrixCard* pCard = m_pCards->Find(nCell);
    // Many cells may be missing in one paint, and the flag lets only the first post a read.
    // Leaving out unreadable cells stops an endless round of reading and painting.
    if (!pCard && !m_bLoadPosted && !m_pCards->IsUnreadable(nCell)) {
        // Not read yet (nothing reads inside a paint): read it right after
        // this paint and paint again. A record that cannot be read stays an
        // empty frame.
        m_bLoadPosted = TRUE;
        // The view is the timer's context object, so the call is dropped if the view is destroyed
        // first. The flag is cleared before loading, so that a later paint can post again.
        QTimer::singleShot(0, this, [this] {
            m_bLoadPosted = FALSE;
            LoadVisibleCards();
            viewport()->update(GetBodyRect());
        });
    }
    pDC->setBackgroundMode(Qt::TransparentMode);
    DrawCardFrame(pDC, pCard, x, y, bSelected);
    if (m_bSelectionRepaint || !pCard)
        return;

    const int nEdge = GetEdge();
    // Leaves out the three frame lines on each side and the tab above. The black fill is what
    // shows where no thumbnail covers it.
    const QRect rcInside = ml::CardFrame(nEdge).adjusted(3, ml::kTabHeight + 3, -3, -3).translated(x, y);
    pDC->fillRect(rcInside, Qt::black);

    const bool bMedia = pCard->nType == RECTYPE_SOUND || pCard->nType == RECTYPE_VIDEO;
    if (bMedia)
        DrawPlayBar(pDC, x, y, m_bPlayShownPressed && m_nPlayCell == nCell ? m_nPlayButton : -1);

    // Repainting a held button or icon clips to that small part, and the tests against this
    // rectangle then skip the thumbnail and the captions that lie outside it.
    const QRect rcClip = pDC->clipBoundingRect().toAlignedRect();
    const QRect rcBox = ml::ThumbnailBox(nEdge, bMedia).translated(x, y);
    if (!pCard->blob.isEmpty() && rcBox.intersects(rcClip)) {
        const QImage picture = CardPicture(*pCard, nCell);
        // CardPicture has already scaled the picture to fit, so FitPicture only gives its place
        // and the drawing needs no scaling.
        if (!picture.isNull())
            pDC->drawImage(ml::FitPicture(rcBox, picture.size()).topLeft(), picture);
    }

    const CLumarionDoc* pDoc = GetDoc();
    // Takes the smaller of the setting and the texts the card was read with, so the index stays
    // inside captionTexts.
    const int nLines = std::min<int>(m_nCaptionLines, int(pCard->captionTexts.size()));
    for (int i = 0; i < nLines; ++i) {
        const QRect rcLine = ml::CaptionLine(nEdge, i).translated(x, y);
        if (rcLine.intersects(rcClip))
            DrawCaptionLine(pDC, rcLine, pDoc->m_lstThumbItems.value(i), pCard->captionTexts[size_t(i)], FALSE);
    }
    if (m_bAppLine) {
        // Kept relative to the card, not to the viewport, and so the same for each card of a
        // layout.
        m_rcLaunchIcon = ml::LaunchIcon(nEdge, m_nCaptionLines);
        const QRect rcLine = ml::AppLine(nEdge, m_nCaptionLines).translated(x, y);
        if (rcLine.intersects(rcClip))
            DrawCaptionLine(pDC, rcLine, ITEM_RELATED_APP_NAME, pCard->appText,
                            m_bLaunchShownPressed && m_nLaunchCell == nCell);
    }
}

// Draws everything that depends on the selection and nothing else. The inside of the frame is left
// alone, which is what lets a selection-only repaint keep the thumbnail.
void CMatrixView::DrawCardFrame(QPainter* pDC, const MatrixCard* pCard, int x, int y, BOOL bSelected)
{
    const int nEdge = GetEdge();
    const QRect rcFrame = ml::CardFrame(nEdge).translated(x, y);
    const CardShade shade = ShadeFor(bSelected);

    // The frame below the tab: three lines from outside in.
    const QRect rcBody = rcFrame.adjusted(0, ml::kTabHeight, 0, 0);
    pDC->save();
    for (int i = 0; i < 3; ++i)
        DrawOutline(pDC, rcBody.adjusted(i, i, -i, -i), shade.frame[i]);

    const UINT nIcon = pCard ? pCard->nStateIcon : 0;
    const int cxTitle = pCard ? int(pCard->title.size().width()) : 0;
    const int cxTab = ml::TabWidth(nEdge, cxTitle, nIcon != 0);
    const QRect rcTab(rcFrame.left(), rcFrame.top(), cxTab, ml::kTabHeight);
    // Dividing by the height less one makes the first row exactly the top colour and the last row
    // exactly the bottom colour.
    for (int i = 0; i < ml::kTabHeight; ++i)
        pDC->fillRect(QRect(rcTab.left(), rcTab.top() + i, rcTab.width(), 1),
                      Mix(shade.tabTop, shade.tabBottom, i, ml::kTabHeight - 1));
    // Cuts a long title at the tab's right edge. It only narrows the clip of the present paint,
    // and the restore() at the end undoes it.
    pDC->setClipRect(rcTab, Qt::IntersectClip);
    if (!bSelected)
        pDC->drawPixmap(rcTab.left(), rcTab.top() + 1, LoadResBitmap(IDB_OPERATION_MARK));
    if (nIcon != 0) {
        const QPixmap icon = LoadResIcon(nIcon);
        pDC->drawPixmap(rcTab.left() + 1, rcTab.top() + (ml::kTabHeight - icon.height()) / 2, icon);
    }
    // From here x and y are the title's own and hide the card's. The text starts 19 pixels in to
    // clear the state icon, or 8 without one.
    if (pCard) {
        // Vertically centred in the tab.
        const int x = rcTab.left() + (nIcon != 0 ? 19 : 8);
        const int y = rcTab.top() + (ml::kTabHeight - int(pCard->title.size().height())) / 2;
        if (bSelected) {
            pDC->setPen(GetSysQColor(COLOR_HIGHLIGHTTEXT));
            pDC->drawStaticText(x, y, pCard->title);
        } else {
            // The white copy comes second, one pixel right and down, so that the black one shows
            // only as its shadow.
            pDC->setPen(Qt::black);
            pDC->drawStaticText(x, y, pCard->title);
            pDC->setPen(Qt::white);
            pDC->drawStaticText(x + 1, y + 1, pCard->title);
        }
    }
    pDC->restore();
}

// nPressed is the button held down, or -1 for none, which matches no button in the loop.
void CMatrixView::DrawPlayBar(QPainter* pDC, int x, int y, int nPressed)
{
    const int nEdge = GetEdge();
    const QRect rcBar = ml::PlayBar(nEdge).translated(x, y);
    for (int i = 0; i < rcBar.height() && i < 15; ++i)
        pDC->fillRect(QRect(rcBar.left(), rcBar.top() + i, rcBar.width(), 1), QColor(kPlayBarLines[i]));
    for (int nButton = 0; nButton < ml::kPlayButtons; ++nButton) {
        const QRect rcButton = ml::PlayButtonRect(nEdge, nButton).translated(x, y);
        const bool bPressed = nButton == nPressed;
        // The button's rows are painted again over the bar from the other end of the table: row 3
        // takes entry 11.
        if (bPressed) {
            // Held: the lines upside down, the mark a pixel further in.
            for (int i = 0; i < rcButton.height() && i < 15; ++i)
                pDC->fillRect(QRect(rcButton.left(), rcButton.top() + i, rcButton.width(), 1),
                              QColor(kPlayBarLines[14 - i]));
        }
        const QPixmap mark = LoadResBitmap(kPlayBitmaps[nButton]);
        // Centres the mark: 16 pixels in a button 30 wide start at 7, or at 8 while held.
        const QPoint at(rcButton.left() + (rcButton.width() - mark.width()) / 2 + (bPressed ? 1 : 0),
                        rcButton.top() + (rcButton.height() - mark.height()) / 2 + (bPressed ? 1 : 0));
        pDC->drawPixmap(at, mark);
    }
    // Dividers at the quarters and at the right edge.
    const int cx = rcBar.width();
    // Drawn last, so a held button's rows do not cover them. A bar 220 wide has them at 55, 110,
    // 165 and 219.
    for (const int xDivider : {cx / 4, cx / 2, cx * 3 / 4, cx - 1})
        pDC->fillRect(QRect(rcBar.left() + xDivider, rcBar.top(), 1, rcBar.height()), QColor(kDivider));
}

void CMatrixView::DrawCaptionLine(QPainter* pDC, const QRect& rcLine, long nItemID, const QStaticText& text,
                                  BOOL bIconPressed)
{
    int xText = rcLine.left();
    // With the members' initial values (limit 100, edges 80, 140 and 220) small cards show the
    // bare text, and middle and large ones have label tabs.
    if (GetEdge() >= m_nLabelLimit) {
        const QPixmap& tab = LabelTab(nItemID, rcLine.height(), rcLine.width() / 2);
        pDC->drawPixmap(rcLine.left() + 1, rcLine.top() + 1, tab);
        // The value follows the tab's real width: a tab 50 wide on a line starting at 0 puts the
        // text at 1 + 50 + 12 = 63.
        xText = rcLine.left() + 1 + tab.width() + kLabelGap;
    }
    int xRight = rcLine.left() + rcLine.width();
    if (nItemID == ITEM_RELATED_APP_NAME) {
        DrawLaunchIcon(pDC, ml::LineIcon(rcLine), bIconPressed);
        // Keeps the last 18 pixels for the launch icon, so that a long application name is clipped
        // before it.
        xRight -= 18;
    }
    const int y = rcLine.top() + (rcLine.height() - int(text.size().height())) / 2;
    DrawShadowedText(pDC, xText, y, text, xRight);
}

// The returned reference points into the hash, which ReloadCards clears, so use it at once and do
// not keep it.
const QPixmap& CMatrixView::LabelTab(long nItemID, int cyLine, int cxMax)
{
    // The same for every card: made once per field and line height.
    const qint64 nKey = (qint64(nItemID) << 16) | (qint64(cyLine) << 8);
    // Field and line height have separate bits in the key: field 5 on lines of 17 pixels gives 5 *
    // 65536 + 17 * 256 = 332032.
    auto it = m_mapLabelTabs.find(nKey);
    if (it != m_mapLabelTabs.end())
        return it.value();
    const SortItem* pItem = FindSortItem(GetDoc(), nItemID);
    const QString strLabel = pItem ? pItem->strItemName : QString();
    const COLORREF crItem = pItem ? pItem->crItemColor : 0;
    const QFontMetrics metrics(m_fontCell);
    // A label 40 wide on a line of 17 makes a tab of 52 by 15, or narrower if cxMax is less.
    // Neither side falls below 1, since a painter cannot work on an empty pixmap.
    const QSize size(std::max(1, std::min(metrics.horizontalAdvance(strLabel) + 12, cxMax)), std::max(1, cyLine - 2));
    QPixmap tab(size);
    tab.fill(QColor(kLabelTab));
    QPainter dc(&tab);
    dc.setPen(QPen(HalfIntensity(crItem), 2));
    dc.setBrush(Qt::NoBrush);
    // The pen is two pixels wide and centred on its path, so the rectangle is drawn in by one to
    // keep the outline on the pixmap.
    dc.drawRect(QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1));
    // A two-pixel strip in the field's full colour; the label starts at 7, clear of it.
    dc.fillRect(QRect(2, 3, 2, size.height() - 6), QColorFromColorRef(crItem));
    dc.setFont(m_fontCell);
    dc.setPen(QColor(230, 230, 230));
    dc.drawText(QRect(QPoint(0, 0), size).adjusted(7, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                strLabel);
    // The painter has to let go of the pixmap before it is copied into the hash.
    dc.end();
    return m_mapLabelTabs.insert(nKey, tab).value();
}

// Paints before it returns, so callers change the pressed state first. The cut with the body keeps
// the header out, and a part scrolled off the screen costs no paint.
void CMatrixView::RepaintCardPart(int nCell, const QRect& rcPart)
{
    const QRect rc = rcPart.translated(GetCardOrigin(nCell)) & GetBodyRect();
    if (!rc.isEmpty())
        viewport()->repaint(rc);
}
