#pragma once
// Fills the "%s" places of a message text, in order, with the given texts.
// The texts are put in as they are: a "%s" inside one is not filled again.

#include <QString>
#include <QStringList>

inline QString FormatText(const QString& strFormat, const QStringList& args)
{
    QString result;
    int nArg = 0;
    int nFrom = 0;
    for (int nAt = strFormat.indexOf(QLatin1String("%s")); nAt >= 0;
         nAt = strFormat.indexOf(QLatin1String("%s"), nFrom)) {
        result += strFormat.mid(nFrom, nAt - nFrom);
        result += nArg < args.size() ? args[nArg] : QString();
        ++nArg;
        nFrom = nAt + 2;
    }
    return result + strFormat.mid(nFrom);
}
