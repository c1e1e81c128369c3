#pragma once
// What the desktop knows about a file type, looked up by extension (".BMP",
// with its dot; case ignored): the program that opens it, its icon and its
// display name. The type comes from the shared MIME database's globs, by
// name only (no file is read); the default program from the desktop's
// mimeapps.list and desktop entries, through GIO. Nothing is started.

#include <QString>

// The default program's command for the type without its file field codes
// (%f %F %u %U ...), quotes kept as written: for Exec="/opt/v/viewer" %U
// that is "\"/opt/v/viewer\"". "" when the type or its program is unknown.
QString FindAssociatedApp(const QString& strExt);

// The desktop entry id of that default program ("viewer.desktop"), by
// which the launcher hands files to it; "" when the type or its program is
// unknown.
QString FindAssociatedAppId(const QString& strExt);

// The type's icon: an icon file path when the type names a file, else the
// name of its themed icon (such as "image-bmp", for QIcon::fromTheme).
// "" when the type is unknown. pIcon is left as it is: neither form
// carries an icon index.
QString GetDefaultIconPath(const QString& strExt, int* pIcon);

// The icon of the desktop entry that starts the program file (an installed
// application whose Exec line runs it): a themed icon name or an icon file.
// "" when no entry runs it or the entry names no icon.
QString FindProgramIconName(const QString& strProgramPath);

// The type's display name ("BMP image"), "" when the type is unknown.
QString GetFileTypeName(const QString& strExt);

// The command of a desktop entry's Exec value without its field codes:
// words holding %f %F %u %U %d %D %n %N %i %c %k %v %m are dropped, "%%"
// becomes "%", the other words are kept as written (quotes included).
QString StripExecFieldCodes(const QString& strExec);
