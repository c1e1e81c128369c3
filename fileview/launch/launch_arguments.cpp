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

QStringList SplitLaunchArguments(const QString& strArguments)
{
    if (strArguments.trimmed().isEmpty())
        return {};
    gint argc = 0;
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(QFile::encodeName(strArguments).constData(), &argc, &argv, nullptr))
        return {strArguments};
    QStringList words;
    for (gint i = 0; i < argc; ++i)
        words.append(QFile::decodeName(argv[i]));
    g_strfreev(argv);
    return words;
}
