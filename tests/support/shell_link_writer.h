#pragma once
// Writes Windows shortcut files (the Shell Link format) for tests: a header,
// link information with a local base path (ANSI in Shift-JIS, and in
// UTF-16 too when asked) or a network share, and the counted strings.

#include <QByteArray>
#include <QString>

namespace testlink {

struct LinkSpec {
    QString strLocalPath;   // the target's local base path; "" for none
    QString strShare;       // a network share ("\\\\server\\share") instead
    QString strSuffix;      // the common path suffix
    QString strArguments;   // "" for none
    QString strWorkingDir;  // "" for none
    bool bUnicode = true;   // strings (and a second copy of the paths) in UTF-16
    bool bItemIdList = true; // an item id list before the link information
};

QByteArray BuildShellLink(const LinkSpec& spec);
// Writes BuildShellLink(spec) to path; false when it cannot be written.
bool WriteShellLink(const QString& path, const LinkSpec& spec);

} // namespace testlink
