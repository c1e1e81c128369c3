// GIO first: its headers use "signals" as a name, which Qt defines as a macro.
#include <gio/gio.h>

#include "fileview/paths/shell_assoc.h"

#include "platform/glib/glib_holders.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// The content type that the extension's glob names; "" when the database
// knows no type for it.
QString ContentTypeOf(const QString& strExt)
{
    if (strExt.isEmpty() || strExt == QLatin1String("."))
        return QString();
    // GIO guesses from a file name, so one is made up: both ".bmp" and "bmp" become "file.bmp".
    const QString strName = QStringLiteral("file") +
                            (strExt.startsWith(QLatin1Char('.')) ? strExt : QLatin1Char('.') + strExt);
    gboolean bUncertain = FALSE;
    // With no data passed, the guess rests on the name alone.
    const glib::Chars type(g_content_type_guess(strName.toUtf8().constData(), nullptr, 0, &bUncertain));
    if (!type || g_content_type_is_unknown(type.get()))
        return QString();
    return QString::fromUtf8(type.get());
}

// One word of an Exec value, as written, and whether it holds a field code.
struct ExecWord {
    QString strText;
    bool bFieldCode = false;
};

// Splits at white space outside double quotes and keeps quotes and backslashes in the words. The
// value "/opt/my app/v" %U, quoted as shown, gives two words, of which the second is marked. An
// unclosed quote takes the rest of the text into one word.
QList<ExecWord> SplitExec(const QString& strExec)
{
    QList<ExecWord> words;
    ExecWord word;
    bool bInWord = false;
    bool bQuoted = false;
    for (qsizetype i = 0; i < strExec.size(); ++i) {
        const QChar ch = strExec.at(i);
        if (!bQuoted && ch.isSpace()) {
            if (bInWord)
                words.append(word);
            // Starting afresh also clears the field code mark; further spaces add no empty words,
            // because bInWord is now false.
            word = ExecWord();
            bInWord = false;
            continue;
        }
        bInWord = true;
        word.strText.append(ch);
        if (ch == QLatin1Char('"')) {
            bQuoted = !bQuoted;
        } else if (ch == QLatin1Char('\\') && bQuoted && i + 1 < strExec.size()) {
            // The character after a backslash is taken along at once, so an escaped quote does not
            // end the quoted part.
            word.strText.append(strExec.at(++i));
        } else if (ch == QLatin1Char('%') && i + 1 < strExec.size()) {
            // The percent sign and its code are consumed as a pair. In "%%f" the pair is "%%" and
            // the f is plain text, so the word is kept.
            const QChar code = strExec.at(++i);
            word.strText.append(code);
            if (QStringLiteral("fFuUdDnNickvm").contains(code))
                word.bFieldCode = true;
        }
    }
    if (bInWord)
        words.append(word);
    return words;
}

// A text about the default program of the extension's type; "" when the
// type or its program is unknown.
template <class Text>
QString DefaultAppText(const QString& strExt, Text text)
{
    // The callback runs only with a program at hand. The program is released on return, so the
    // callback must return a string of its own and not a pointer into it.
    const QString strType = ContentTypeOf(strExt);
    if (strType.isEmpty())
        return QString();
    const glib::Object<GAppInfo> app(g_app_info_get_default_for_type(strType.toUtf8().constData(), FALSE));
    if (!app)
        return QString();
    return text(app.get());
}

// Gives back the reference held on each entry as well as the list itself.
void AppInfoListFree(GList* pList)
{
    g_list_free_full(pList, g_object_unref);
}

} // namespace

QString StripExecFieldCodes(const QString& strExec)
{
    QStringList kept;
    for (const ExecWord& word : SplitExec(strExec)) {
        // Flatpak wraps the file arguments in "@@" / "@@u" markers.
        if (word.bFieldCode || word.strText == QLatin1String("@@") || word.strText == QLatin1String("@@u"))
            continue;
        QString strText = word.strText;
        // Doubled percent signs are reduced only after the field codes have been judged, so
        // "100%%" survives as "100%".
        kept.append(strText.replace(QLatin1String("%%"), QLatin1String("%")));
    }
    return kept.join(QLatin1Char(' '));
}

QString FindAssociatedApp(const QString& strExt)
{
    return DefaultAppText(strExt, [](GAppInfo* pApp) {
        // The command line belongs to the program object, so it is copied and not freed here.
        const char* szCommand = g_app_info_get_commandline(pApp);
        return szCommand ? StripExecFieldCodes(QString::fromUtf8(szCommand)) : QString();
    });
}

QString FindAssociatedAppId(const QString& strExt)
{
    return DefaultAppText(strExt, [](GAppInfo* pApp) {
        const char* szId = g_app_info_get_id(pApp);
        return szId ? QString::fromUtf8(szId) : QString();
    });
}

QString GetDefaultIconPath(const QString& strExt, int* /*pIcon*/)
{
    const QString strType = ContentTypeOf(strExt);
    if (strType.isEmpty())
        return QString();
    const glib::Object<GIcon> icon(g_content_type_get_icon(strType.toUtf8().constData()));
    if (!icon)
        return QString();
    if (G_IS_FILE_ICON(icon.get())) {
        // A file icon without a local path yields null here, which fromUtf8 turns into an empty
        // string.
        const glib::Chars path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon.get()))));
        return QString::fromUtf8(path.get());
    }
    if (G_IS_THEMED_ICON(icon.get())) {
        // A themed icon lists its names in order of preference, and the first is returned without
        // checking that the current theme has it.
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon.get()));
        if (names && names[0])
            return QString::fromUtf8(names[0]);
    }
    return QString();
}

QString FindProgramIconName(const QString& strProgramPath)
{
    // Both sides are compared as canonical paths, so a link in the search path matches the program
    // it leads to. A program file that does not exist has no such path and ends the search.
    const QString strWanted = QFileInfo(strProgramPath).canonicalFilePath();
    if (strWanted.isEmpty())
        return QString();
    // The holder releases the list and its entries on each return from the loop too.
    const std::unique_ptr<GList, FreeWith<AppInfoListFree>> apps(g_app_info_get_all());
    for (GList* p = apps.get(); p; p = p->next) {
        auto* pApp = static_cast<GAppInfo*>(p->data);
        const char* szExecutable = g_app_info_get_executable(pApp);
        if (!szExecutable)
            continue;
        // An entry may give a bare command name, which is looked up in PATH; one that cannot be
        // found there is skipped.
        const glib::Chars found(g_find_program_in_path(szExecutable));
        if (!found || QFileInfo(QString::fromUtf8(found.get())).canonicalFilePath() != strWanted)
            continue;
        // The icon is only borrowed from the entry, while its text form is a new string that the
        // holder frees. An entry without an icon does not end the search, as another may start the
        // same program.
        GIcon* pIcon = g_app_info_get_icon(pApp);
        const glib::Chars icon(pIcon ? g_icon_to_string(pIcon) : nullptr);
        if (icon)
            return QString::fromUtf8(icon.get());
    }
    return QString();
}

QString GetFileTypeName(const QString& strExt)
{
    const QString strType = ContentTypeOf(strExt);
    if (strType.isEmpty())
        return QString();
    const glib::Chars description(g_content_type_get_description(strType.toUtf8().constData()));
    return QString::fromUtf8(description.get());
}
