#include "fileview/launch/launch_arguments.h"

#include <QFile>

#include <glib.h>

QString QuoteLaunchArguments(const QStringList& paths)
{
    QStringList words;
    words.reserve(paths.size());
    for (const QString& strPath : paths) {
        gchar* szQuoted = g_shell_quote(QFile::encodeName(strPath).constData());
        words.append(QFile::decodeName(szQuoted));
        g_free(szQuoted);
    }
    return words.join(QLatin1Char(' '));
}

bool SplitShellWords(const QString& strText, QStringList* pWords)
{
    gint argc = 0;
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(QFile::encodeName(strText).constData(), &argc, &argv, nullptr))
        return false;
    QStringList words;
    for (gint i = 0; i < argc; ++i)
        words.append(QFile::decodeName(argv[i]));
    g_strfreev(argv);
    *pWords = words;
    return true;
}

QStringList SplitLaunchArguments(const QString& strArguments)
{
    if (strArguments.trimmed().isEmpty())
        return {};
    QStringList words;
    if (!SplitShellWords(strArguments, &words))
        return {strArguments};
    return words;
}
