#pragma once
// The picture of an icon thumbnail (programs, sounds, other files, videos
// that cannot be opened): the icon the desktop shows for a file, a type's
// icon, or one of the program's own fallback icons, drawn on a white
// 32 x 32 square.

#include "platform/core/wintypes.h"
#include "res/image_ids.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// What an icon thumbnail shows: the desktop's icon, or (when that is null)
// the program's own icon nFallbackId.
struct ThumbnailIcon {
    QIcon icon;
    UINT nFallbackId = 0;
};

// The icon for strIconFile, which is one of:
//   - a shortcut file ".LNK": shortcut files hold no icons of their own, so
//     an existing one shows IDI_THUMB_NOT_ICON_FILE (nIconIndex is not
//     used: nothing can be extracted);
//   - a themed icon name (a type's icon as the file-type lookups give it;
//     when the theme lacks a type's own icon, the generic icon of its kind,
//     such as "image-x-generic" for "image-bmp");
//   - an icon file (.png, .svg, .svgz, .xpm, .ico): its own picture;
//   - a desktop entry: the icon its Icon key names;
//   - any other existing file: the icon of its content type;
//   - a program's command ("/usr/bin/viewer", "viewer", "\"/opt/v/v\" -x"):
//     the icon of the program file it starts.
// A themed name the current icon theme does not hold gives no icon. When no
// icon came back at all: IDI_THUMB_PROGRAM when bProgram, else
// IDI_THUMB_DOCUMENT. "%SystemRoot%" has no meaning here and is not
// replaced.
ThumbnailIcon FindThumbnailIcon(const QString& strIconFile, int nIconIndex, BOOL bProgram);

// The icon a file shows by its type (sounds, other files, videos that
// cannot be opened): the type's default icon, or when the type names none,
// the icon of the program associated with it.
ThumbnailIcon FindFileTypeIcon(const QString& strPath);

// One of the program's own icons by id (a null pixmap for an unknown id).
QPixmap LoadThumbnailFallbackIcon(UINT nId);

// The 32 x 32 picture of an icon thumbnail: white, with the icon drawn at
// (0, 0) at the full 32 x 32 size.
QImage RenderIconThumbnail(const ThumbnailIcon& icon);
