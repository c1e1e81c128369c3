/*
 * Paints a fixed-size picture in layers, later ones covering earlier ones. MakeInfoCard fills the
 * card white, DrawCaption and DrawFrame then draw the strip at the top and the borders below it
 * through the same painter, and a thumbnail that decodes goes on last. Since the painter is
 * shared, pen, brush and clip carry over from one step to the next.
 */
#include "media/info_card.h"

#include "app/res_images.h"
#include "app/ui_font.h"
#include "platform/imaging/imaging.h"
#include "res/image_ids.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kLightGrey(200, 200, 200);
const QColor kShadowGrey(82, 81, 82);
// The caption tab: the mark at its left, the text after it, and room on
// the right; never wider than the band less 11 pixels.
constexpr int kTabTextLeft = 12;
constexpr int kTabPadding = 4;
constexpr int kTabMaxWidth = kInfoCardWidth - 11;

QFont CardFont()
{
    return UiFont(13);
}

void DrawCaption(QPainter& painter, const QString& strLabel)
{
    const QRect band(0, 0, kInfoCardWidth, kInfoCardCaptionHeight);
    painter.fillRect(band, Qt::black);
    const QFont font = CardFont();
    const int nTextWidth = QFontMetrics(font).horizontalAdvance(strLabel);
    // A label 60 pixels wide gives a tab of 12 + 60 + 4 = 76. The cap is 128 - 11 = 117, which
    // leaves 105 pixels for the text.
    const int nTab = std::min(kTabTextLeft + nTextWidth + kTabPadding, kTabMaxWidth);
    // The tab fades row by row from light grey at the top to black.
    for (int y = 0; y < kInfoCardCaptionHeight; ++y) {
        // With 15 rows the divisor is 14: row 0 gets 200, row 7 gets 100 and row 14 gets 0, so the
        // last row merges with the black band.
        const int grey = kLightGrey.red() * (kInfoCardCaptionHeight - 1 - y) / (kInfoCardCaptionHeight - 1);
        painter.fillRect(QRect(0, y, nTab, 1), QColor(grey, grey, grey));
    }
    painter.drawPixmap(0, 1, LoadResBitmap(IDB_OPERATION_MARK));
    painter.setFont(font);
    // A label too long for the capped tab is cut off at the tab's edge instead of running onto the
    // band.
    painter.setClipRect(QRect(0, 0, nTab, kInfoCardCaptionHeight));
    const QRect rcText(kTabTextLeft, 0, nTab - kTabTextLeft, kInfoCardCaptionHeight);
    painter.setPen(Qt::black);
    painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strLabel);
    // White goes over the black text one pixel right and down, leaving a black edge at the upper
    // left of the letters.
    painter.setPen(Qt::white);
    painter.drawText(rcText.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strLabel);
    // The line below starts outside the tab, and DrawFrame uses the same painter, so the clip has
    // to go first.
    painter.setClipping(false);
    painter.setPen(kShadowGrey);
    painter.drawLine(nTab + 6, kInfoCardCaptionHeight - 1, kInfoCardWidth - 1, kInfoCardCaptionHeight - 1);
}

void DrawFrame(QPainter& painter)
{
    const QRect area(0, kInfoCardCaptionHeight, kInfoCardWidth, kInfoCardHeight - kInfoCardCaptionHeight);
    painter.setBrush(Qt::NoBrush);
    // Three black outlines, each one pixel further in.
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, hence the
    // extra -1: for i = 0 the outline covers columns 0 to 127.
    for (int i = 0; i < 3; ++i)
        painter.drawRect(area.adjusted(i, i, -i - 1, -i - 1));
    // Shadow on the right and bottom, an inner grey outline, and a light
    // line down the left.
    painter.setPen(kShadowGrey);
    painter.drawLine(area.right() - 1, area.top() + 1, area.right() - 1, area.bottom() - 1);
    painter.drawLine(area.left() + 1, area.bottom() - 1, area.right() - 1, area.bottom() - 1);
    painter.drawRect(area.adjusted(3, 3, -4, -4));
    painter.setPen(kLightGrey);
    painter.drawLine(area.left() + 4, area.top() + 4, area.left() + 4, area.bottom() - 4);
}

} // namespace

QPoint InfoCardThumbnailOrigin(QSize thumbnail)
{
    // The width serves for both directions because the area under the caption is square. A 96 x 64
    // thumbnail lands at (16, 32 + 15) = (16, 47); one larger than 128 gets a negative offset and
    // stays centred.
    return QPoint((kInfoCardWidth - thumbnail.width()) / 2,
                  (kInfoCardWidth - thumbnail.height()) / 2 + kInfoCardCaptionHeight);
}

QImage MakeInfoCard(const QString& strLabel, const QByteArray& thumbnail)
{
    QImage card(kInfoCardWidth, kInfoCardHeight, QImage::Format_RGB888);
    card.fill(Qt::white);
    QPainter painter(&card);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(0, kInfoCardCaptionHeight, kInfoCardWidth - 1, kInfoCardHeight - kInfoCardCaptionHeight - 1));
    DrawCaption(painter, strLabel);
    DrawFrame(painter);
    if (!thumbnail.isEmpty()) {
        imaging::ImgBitmap thumb;
        if (imaging::ImgLoadMemory(thumbnail, &thumb, 24) == imaging::IMG_SUCCESS) {
            const QPoint origin = InfoCardThumbnailOrigin(QSize(thumb.width, thumb.height));
            imaging::ImgPaint(&painter, thumb, QRect(origin, QSize(thumb.width, thumb.height)));
        }
    }
    painter.end();
    return card;
}
