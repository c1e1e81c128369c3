/*
 * Reads the embedded catalogue template and writes it out through WriteDatabaseFile.
 */
#include "res/template_resource.h"

#include "platform/dao/database_file.h"

#include <QFile>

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
    // Empty stands for a failed open as well as an empty resource; nothing has been written at
    // strPath yet.
    if (bytes.isEmpty()) {
        if (pError)
            *pError = QStringLiteral("The catalogue template is missing from the program.");
        return false;
    }
    return WriteDatabaseFile(strPath, bytes, pError);
}
