/*
 * Merges the embedded alias file into fontconfig's current configuration once per process and
 * remembers the outcome.
 */
#include "app/font_aliases.h"

#include <QByteArray>
#include <QFile>

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace {

bool LoadOnce()
{
    QFile file(QStringLiteral(":/res/fonts/lumarion-fonts.conf"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray config = file.readAll();
    if (!FcInit())
        return false;
    FcConfig* pConfig = FcConfigGetCurrent();
    if (!pConfig)
        return false;
    // The text is passed without a length, relying on the null that QByteArray keeps after its
    // data.
    return FcConfigParseAndLoadFromMemory(pConfig, reinterpret_cast<const FcChar8*>(config.constData()), FcTrue) ==
           FcTrue;
}

} // namespace

bool LoadFontAliases()
{
    static std::once_flag once;
    static bool bLoaded = false;
    // Callers arriving during the first load wait here, so bLoaded is settled when they read it.
    std::call_once(once, [] { bLoaded = LoadOnce(); });
    return bLoaded;
}
