#include "res/template_resource.h"

#include <QFile>
#include <QSaveFile>

QByteArray LoadCatalogTemplate()
{
    QFile file(QStringLiteral(":/TEMPLATE/DBTEMPLATE"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteCatalogTemplate(const QString& strPath, QString* pError)
{
    const QByteArray bytes = LoadCatalogTemplate();
    if (bytes.isEmpty()) {
        if (pError)
            *pError = QStringLiteral("The catalogue template is missing from the program.");
        return false;
    }
    QSaveFile out(strPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (pError)
            *pError = out.errorString();
        return false;
    }
    return true;
}
