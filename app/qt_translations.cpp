/*
 * Loads Qt's Japanese base catalogue and installs it in the application object, which must exist
 * by then; later calls return at once.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

bool InstallQtTranslations()
{
    // Becomes null when the application deletes the translator, so no stale pointer counts as
    // installed.
    static QPointer<QTranslator> s_pInstalled;
    if (s_pInstalled)
        return true;
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("Qt's Japanese translations (qtbase_ja.qm) could not be read");
        return false;
    }
    QCoreApplication::installTranslator(pTranslator.get());
    // The application owns it from now on.
    pTranslator->setParent(QCoreApplication::instance());
    s_pInstalled = pTranslator.release();
    return true;
}
