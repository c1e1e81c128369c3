#pragma once
// The files handed to a started program, written as one text: each path a
// shell word (quoted where it needs to be), separated by blanks. The text
// splits back into exactly the paths it was made of, whatever characters
// they hold (blanks, quotes, ";", "$(...)").

#include <QString>
#include <QStringList>

// The paths as shell words separated by blanks; "" for none.
QString QuoteLaunchArguments(const QStringList& paths);

// The words of a text of shell words. A text that is not valid shell-word
// text (an unmatched quote) is one argument as it stands; an empty or blank
// text gives none.
QStringList SplitLaunchArguments(const QString& strArguments);

// The words of a text split by shell-word rules into *pWords; false (and
// *pWords untouched) when the text is not valid shell-word text or holds no
// word.
bool SplitShellWords(const QString& strText, QStringList* pWords);
