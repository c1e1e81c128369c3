#pragma once
// The folder picker of the batch tools and of the relink command.

#include "platform/core/wintypes.h"

#include <QString>

class QWidget;

// Asks the user for a folder, starting in strInitialFolder, with the title
// strTitle. IDOK when an existing folder was chosen: its full path is in
// strFolder. IDCANCEL ("not chosen") when the user cancelled, or when what
// came back is no folder that can be used (nothing, a path that is not an
// existing folder); strFolder is then left as it was, so a caller never
// goes on with an empty or stale path.
int BrowseForFolder(QWidget* pOwner, const QString& strInitialFolder, QString& strFolder, const QString& strTitle);
