// GIO first: its headers use "signals" as a name, which Qt defines as a macro.
#include <gio/gio.h>

#include "data/thumbnail_icons.h"

#include "platform/glib/glib_holders.h"

#include "data/thumbnail_rules.h"
#include "fileview/paths/path_names.h"
#include "fileview/paths/shell_assoc.h"

#include <QFileInfo>
#include <QPainter>
#include <QStringList>

namespace {

// A QIcon for a GIO icon: the first of a themed icon's names that the
// current theme holds, or the file of a file icon. Null otherwise.
QIcon IconFromGIcon(GIcon* pIcon)
{
    if (!pIcon)
        return QIcon();
    if (G_IS_THEMED_ICON(pIcon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(pIcon));
        for (; names && *names; ++names) {
            const QString strName = QString::fromUtf8(*names);
            if (QIcon::hasThemeIcon(strName))
                return QIcon::fromTheme(strName);
        }
        return QIcon();
    }
    if (G_IS_FILE_ICON(pIcon)) {
        const glib::Chars path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(pIcon))));
        return path ? QIcon(QString::fromUtf8(path.get())) : QIcon();
    }
    if (G_IS_EMBLEMED_ICON(pIcon))
        return IconFromGIcon(g_emblemed_icon_get_icon(G_EMBLEMED_ICON(pIcon)));
    return QIcon();
}

// A type's icon is named after its MIME type ("image-bmp" for image/bmp),
// and many themes hold only the generic icon of its kind
// ("image-x-generic"): that one stands in.
QIcon GenericTypeIcon(const QString& strIcon)
{
    const int dash = strIcon.indexOf(QLatin1Char('-'));
    if (dash <= 0)
        return QIcon();
    const QString strType = strIcon.left(dash) + QLatin1Char('/') + strIcon.mid(dash + 1);
    const QString strGeneric =
        QString::fromUtf8(glib::Chars(g_content_type_get_generic_icon_name(strType.toUtf8().constData())).get());
    if (strGeneric.isEmpty() || strGeneric == strIcon || !QIcon::hasThemeIcon(strGeneric))
        return QIcon();
    return QIcon::fromTheme(strGeneric);
}

// An icon name or icon file as written in a desktop entry or a type's
// lookup: a path loads the file, anything else is a themed name.
QIcon IconFromNameOrFile(const QString& strIcon)
{
    if (strIcon.isEmpty())
        return QIcon();
    if (QFileInfo(strIcon).isAbsolute()) {
        if (!QFileInfo(strIcon).isFile())
            return QIcon();
        QIcon icon(strIcon);
        return icon.availableSizes().isEmpty() && icon.pixmap(thumbs::kIconThumbnailSide).isNull() ? QIcon() : icon;
    }
    if (QIcon::hasThemeIcon(strIcon))
        return QIcon::fromTheme(strIcon);
    return GenericTypeIcon(strIcon);
}

bool IsIconImageFile(const QString& strPath)
{
    const QString strExt = GetExtension(strPath, FALSE).toUpper();
    return strExt == QLatin1String("PNG") || strExt == QLatin1String("SVG") || strExt == QLatin1String("SVGZ")
        || strExt == QLatin1String("XPM") || strExt == QLatin1String("ICO");
}

// The Icon key of a desktop entry.
QIcon DesktopEntryIcon(const QString& strPath)
{
    const glib::KeyFile keys(g_key_file_new());
    if (!g_key_file_load_from_file(keys.get(), strPath.toUtf8().constData(), G_KEY_FILE_NONE, nullptr))
        return QIcon();
    const glib::Chars icon(
        g_key_file_get_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_ICON, nullptr));
    return icon ? IconFromNameOrFile(QString::fromUtf8(icon.get()).trimmed()) : QIcon();
}

// The icon a file manager shows for an existing file: the icon of its
// content type (sniffed from the file where its name does not tell).
QIcon ContentTypeIcon(const QString& strPath)
{
    const glib::Object<GFile> file(g_file_new_for_path(strPath.toUtf8().constData()));
    const glib::Object<GFileInfo> info(
        g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_ICON, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    return info ? IconFromGIcon(g_file_info_get_icon(info.get())) : QIcon();
}

QIcon ExistingFileIcon(const QString& strPath)
{
    if (IsIconImageFile(strPath))
        return IconFromNameOrFile(strPath);
    if (GetExtension(strPath, FALSE).compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return DesktopEntryIcon(strPath);
    return ContentTypeIcon(strPath);
}

// The program file a command starts: its first word, split by shell-word
// rules, looked up on the search path when it has no folder. "" when the
// text is no command of an existing program.
QString ProgramOfCommand(const QString& strCommand)
{
    gint argc = 0;
    glib::Strv argv;
    if (!g_shell_parse_argv(strCommand.toUtf8().constData(), &argc, OutParam(argv), nullptr))
        return QString();
    if (argc < 1 || argv.get()[0][0] == '\0')
        return QString();
    return QString::fromUtf8(glib::Chars(g_find_program_in_path(argv.get()[0])).get());
}

// What the desktop shows for the file, name or command; null when nothing.
QIcon DesktopIcon(const QString& strIconFile)
{
    if (strIconFile.trimmed().isEmpty())
        return QIcon();
    const QFileInfo info(strIconFile);
    if (info.isAbsolute() && info.isFile())
        return ExistingFileIcon(strIconFile);
    const QString strProgram = ProgramOfCommand(strIconFile);
    if (!strProgram.isEmpty() && QFileInfo(strProgram).isFile())
        return ExistingFileIcon(strProgram);
    // A bare word that starts no program: a themed icon name.
    if (!strIconFile.contains(QLatin1Char('/')) && !strIconFile.contains(QLatin1Char(' ')))
        return IconFromNameOrFile(strIconFile);
    return QIcon();
}

} // namespace

ThumbnailIcon FindThumbnailIcon(const QString& strIconFile, int /*nIconIndex*/, BOOL bProgram)
{
    ThumbnailIcon result;
    if (GetExtension(strIconFile, FALSE).toUpper() == QLatin1String("LNK")) {
        // A shortcut file is no program, library or icon file: nothing can be
        // extracted from it. A missing one gives no answer at all.
        if (QFileInfo(strIconFile).isFile()) {
            result.nFallbackId = IDI_THUMB_NOT_ICON_FILE;
            return result;
        }
    } else {
        result.icon = DesktopIcon(strIconFile);
    }
    if (result.icon.isNull())
        result.nFallbackId = bProgram ? IDI_THUMB_PROGRAM : IDI_THUMB_DOCUMENT;
    return result;
}

ThumbnailIcon FindFileTypeIcon(const QString& strPath)
{
    const QString strExt = GetExtension(strPath, TRUE);
    int nIcon = 0;
    QString strIconFile = GetDefaultIconPath(strExt, &nIcon);
    if (strIconFile.isEmpty()) {
        strIconFile = FindAssociatedApp(strExt);
        nIcon = 0;
    }
    return FindThumbnailIcon(strIconFile, nIcon, FALSE);
}

QPixmap LoadThumbnailFallbackIcon(UINT nId)
{
    return QPixmap(QStringLiteral(":/res/icon/%1").arg(nId));
}

QImage RenderIconThumbnail(const ThumbnailIcon& icon)
{
    const int side = thumbs::kIconThumbnailSide;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QPixmap pixmap = icon.icon.isNull() ? LoadThumbnailFallbackIcon(icon.nFallbackId)
                                              : icon.icon.pixmap(QSize(side, side), 1.0);
    if (!pixmap.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(0, 0, side, side), pixmap);
    }
    return image;
}
