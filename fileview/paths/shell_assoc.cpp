// GIO first: its headers use "signals" as a name, which Qt defines as a macro.
#include <gio/gio.h>

#include "fileview/paths/shell_assoc.h"

#include <QStringList>

namespace {

// The content type that the extension's glob names; "" when the database
// knows no type for it.
QString ContentTypeOf(const QString& strExt)
{
    if (strExt.isEmpty() || strExt == QLatin1String("."))
        return QString();
    const QString strName = QStringLiteral("file") +
                            (strExt.startsWith(QLatin1Char('.')) ? strExt : QLatin1Char('.') + strExt);
    gboolean bUncertain = FALSE;
    gchar* szType = g_content_type_guess(strName.toUtf8().constData(), nullptr, 0, &bUncertain);
    QString strType;
    if (szType && !g_content_type_is_unknown(szType))
        strType = QString::fromUtf8(szType);
    g_free(szType);
    return strType;
}

// One word of an Exec value, as written, and whether it holds a field code.
struct ExecWord {
    QString strText;
    bool bFieldCode = false;
};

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
            word = ExecWord();
            bInWord = false;
            continue;
        }
        bInWord = true;
        word.strText.append(ch);
        if (ch == QLatin1Char('"')) {
            bQuoted = !bQuoted;
        } else if (ch == QLatin1Char('\\') && bQuoted && i + 1 < strExec.size()) {
            word.strText.append(strExec.at(++i));
        } else if (ch == QLatin1Char('%') && i + 1 < strExec.size()) {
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

} // namespace

QString StripExecFieldCodes(const QString& strExec)
{
    QStringList kept;
    for (const ExecWord& word : SplitExec(strExec)) {
        // Flatpak wraps the file arguments in "@@" / "@@u" markers.
        if (word.bFieldCode || word.strText == QLatin1String("@@") || word.strText == QLatin1String("@@u"))
            continue;
        QString strText = word.strText;
        kept.append(strText.replace(QLatin1String("%%"), QLatin1String("%")));
    }
    return kept.join(QLatin1Char(' '));
}

QString FindAssociatedApp(const QString& strExt)
{
    const QString strType = ContentTypeOf(strExt);
    if (strType.isEmpty())
        return QString();
    GAppInfo* pApp = g_app_info_get_default_for_type(strType.toUtf8().constData(), FALSE);
    if (!pApp)
        return QString();
    const char* szCommand = g_app_info_get_commandline(pApp);
    const QString strCommand = szCommand ? StripExecFieldCodes(QString::fromUtf8(szCommand)) : QString();
    g_object_unref(pApp);
    return strCommand;
}

QString GetDefaultIconPath(const QString& strExt, int* /*pIcon*/)
{
    const QString strType = ContentTypeOf(strExt);
    if (strType.isEmpty())
        return QString();
    GIcon* pIcon = g_content_type_get_icon(strType.toUtf8().constData());
    if (!pIcon)
        return QString();
    QString strIcon;
    if (G_IS_FILE_ICON(pIcon)) {
        if (gchar* szPath = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(pIcon)))) {
            strIcon = QString::fromUtf8(szPath);
            g_free(szPath);
        }
    } else if (G_IS_THEMED_ICON(pIcon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(pIcon));
        if (names && names[0])
            strIcon = QString::fromUtf8(names[0]);
    }
    g_object_unref(pIcon);
    return strIcon;
}

QString GetFileTypeName(const QString& strExt)
{
    const QString strType = ContentTypeOf(strExt);
    if (strType.isEmpty())
        return QString();
    gchar* szDescription = g_content_type_get_description(strType.toUtf8().constData());
    const QString strName = szDescription ? QString::fromUtf8(szDescription) : QString();
    g_free(szDescription);
    return strName;
}
