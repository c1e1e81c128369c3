#pragma once
// The information card the media view shows for records without a picture
// of their own (programs, shortcuts, documents, sounds, videos that cannot
// play): a 128 x 143 picture with the kind's label on a caption tab over a
// framed white area, and the record's thumbnail centred in that area.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

constexpr int kInfoCardWidth = 128;
constexpr int kInfoCardHeight = 143;
constexpr int kInfoCardCaptionHeight = 15;

// The card, RGB at 8 bits a channel. A thumbnail that cannot be read is
// left out.
QImage MakeInfoCard(const QString& strLabel, const QByteArray& thumbnail);

// Where a thumbnail of that size stands on the card: centred in the
// 128 x 128 area under the caption.
QPoint InfoCardThumbnailOrigin(QSize thumbnail);
