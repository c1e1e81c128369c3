/*
 * Works out what a request would start, without starting it: quotes are stripped first, then the
 * request's kind and the file's extension choose between an argument vector, a desktop file and an
 * entry id. The disk is still read, to open Windows shortcuts and to see whether a program text
 * names a file.
 */
#include "fileview/launch/launch_plan.h"

#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/shortcut_link.h"
#include "fileview/paths/path_names.h"

#include "platform/glib/glib_holders.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString TrimLeft(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return text.mid(n);
}

QString TrimRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

bool HasExtension(const QString& strPath, const char* szExt)
{
    return GetExtension(strPath, FALSE).compare(QLatin1String(szExt), Qt::CaseInsensitive) == 0;
}

QStringList ProgramWords(const QString& strProgram, const QString& strStripped)
{
    if (strStripped.isEmpty())
        return {};
    if (QFileInfo(strStripped).isFile())
        return {strStripped};
    QStringList words;
    // Splits the text with its quotes on: in "/opt/a b" "-x" the first and last quote belong to
    // different words, and without them the words would be /opt/a and b -x.
    if (!SplitShellWords(strProgram, &words))
        return {strStripped};
    return words;
}

} // namespace

QString StripProgramQuotes(const QString& strProgram)
{
    QString strText = strProgram;
    if (strText.startsWith(QLatin1Char('"')))
        strText = TrimLeft(strText.mid(1));
    // Tests the text already shortened above, so a lone quote gives "" and is not cut twice.
    if (strText.endsWith(QLatin1Char('"')))
        strText = TrimRight(strText.chopped(1));
    return strText;
}

QString ProgramFileOf(const QString& strProgram)
{
    const QString strPath = StripProgramQuotes(strProgram);
    if (strPath.isEmpty())
        return QString();
    if (strPath.contains(QLatin1Char('/')))
        return QFileInfo::exists(strPath) ? strPath : QString();
    const glib::Chars found(g_find_program_in_path(QFile::encodeName(strPath).constData()));
    return found ? QFile::decodeName(found.get()) : QString();
}

LaunchPlan PlanLaunch(const LaunchRequest& request)
{
    LaunchPlan plan;
    const QString strStripped = StripProgramQuotes(request.m_strProgram);

    if (request.m_nKind == LAUNCH_KIND_RUN_ITSELF) {
        if (HasExtension(strStripped, "lnk")) {
            const ShortcutLink link = ReadShortcut(strStripped);
            if (!link.strTarget.isEmpty())
                plan.argv = QStringList{link.strTarget} + SplitLaunchArguments(link.strArguments);
            // Returns even without a target: argv is then empty and nothing starts, rather than
            // the shortcut file being run as a program.
            plan.strWorkingDir = link.strWorkingDir;
            return plan;
        }
        if (HasExtension(strStripped, "desktop")) {
            plan.strDesktopFile = strStripped;
            return plan;
        }
        // The program is a file's path or a name found through PATH, never
        // a command: a path with blanks whose file has gone (or is no file)
        // must not start the program named by its first word.
        if (!strStripped.isEmpty())
            plan.argv = QStringList{strStripped};
        return plan;
    }

    const QStringList files = SplitLaunchArguments(request.m_strArguments);
    if (!request.m_strAppId.isEmpty()) {
        plan.strAppId = request.m_strAppId;
        plan.files = files;
    }
    // Filled even when an entry id is set, since only the starting code finds out whether that
    // entry loads.
    plan.argv = ProgramWords(request.m_strProgram, strStripped);
    // Without a program the files stay out; otherwise the first file would stand in the program's
    // place and be run.
    if (!plan.argv.isEmpty())
        plan.argv += files;
    return plan;
}
