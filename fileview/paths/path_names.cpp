/*
 * Takes file names and extensions from paths by text alone, without touching the disk, and uses
 * them to match a name against a filter's patterns.
 */
#include "fileview/paths/path_names.h"

#include <QStringList>

QString GetFileName(const QString& strPath)
{
    // Without a "/" the index is -1, so mid(0) returns the whole path.
    return strPath.mid(strPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetExtension(const QString& strPath, BOOL bDot)
{
    const QString strName = GetFileName(strPath);
    const qsizetype nDot = strName.lastIndexOf(QLatin1Char('.'));
    if (nDot < 0)
        return QString();
    return strName.mid(bDot ? nDot : nDot + 1);
}

BOOL MatchExtensionFilter(QString strName, QString strFilter)
{
    if (strFilter.isEmpty())
        return TRUE;

    const QString strFileName = GetFileName(strName);
    const bool bHasDot = strFileName.contains(QLatin1Char('.'));
    const QString strWanted = QStringLiteral("*.") + GetExtension(strFileName, FALSE);

    const QStringList patterns = strFilter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& strRaw : patterns) {
        // A pattern may carry text before it, as in "Pictures (*.JPG".
        const QString strPattern = strRaw.trimmed();
        if (strPattern.endsWith(QLatin1String("*.*")))
            return TRUE;
        // "photo.jpg" looks for "*.jpg" at the pattern's end, so "Pictures (*.JPG" fits. A dotless
        // name is kept out, as its "*." would fit a pattern ending in "*.".
        if (bHasDot && strPattern.endsWith(strWanted, Qt::CaseInsensitive))
            return TRUE;
    }
    return FALSE;
}
