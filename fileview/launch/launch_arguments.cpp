/*
 * Turns path lists into one shell-quoted text and back with GLib's quoting and parsing; text
 * enters GLib in the file name encoding and is decoded from it on return.
 */
#include "fileview/launch/launch_arguments.h"

#include "platform/glib/glib_holders.h"

#include <QFile>

QString QuoteLaunchArguments(const QStringList& paths)
{
    QStringList words;
    words.reserve(paths.size());
    for (const QString& strPath : paths) {
        const glib::Chars quoted(g_shell_quote(QFile::encodeName(strPath).constData()));
        words.append(QFile::decodeName(quoted.get()));
    }
    return words.join(QLatin1Char(' '));
}

bool SplitShellWords(const QString& strText, QStringList* pWords)
{
    gint argc = 0;
    glib::Strv argv;
    if (!g_shell_parse_argv(QFile::encodeName(strText).constData(), &argc, OutParam(argv), nullptr))
        return false;
    QStringList words;
    for (gint i = 0; i < argc; ++i)
        words.append(QFile::decodeName(argv.get()[i]));
    *pWords = words;
    return true;
}

QStringList SplitLaunchArguments(const QString& strArguments)
{
    // GLib's parser fails on a text without words, so without this test a blank text would come
    // back as one blank argument.
    if (strArguments.trimmed().isEmpty())
        return {};
    QStringList words;
    if (!SplitShellWords(strArguments, &words))
        return {strArguments};
    return words;
}
