// The font aliases: the Windows font names the program asks for resolve to
// the free fonts that stand in for them, in fontconfig and in Qt.

#include "app/font_aliases.h"

#include <QFont>
#include <QFontInfo>
#include <QString>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace {

// The family fontconfig picks for a requested family.
QString MatchedFamily(const char* family)
{
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult result = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &result);
    QString matched;
    FcChar8* pFamily = nullptr;
    if (pMatch && FcPatternGetString(pMatch, FC_FAMILY, 0, &pFamily) == FcResultMatch)
        matched = QString::fromUtf8(reinterpret_cast<const char*>(pFamily));
    if (pMatch)
        FcPatternDestroy(pMatch);
    FcPatternDestroy(pPattern);
    return matched;
}

TEST(FontAliases, WindowsNamesResolveToTheStandIns)
{
    const char* const gothic = "ＭＳ Ｐゴシック";
    // The system alone knows nothing of the Windows name.
    EXPECT_NE(MatchedFamily(gothic), QStringLiteral("IPAPGothic"));

    ASSERT_TRUE(LoadFontAliases());
    EXPECT_TRUE(LoadFontAliases()); // a second call changes nothing

    EXPECT_EQ(MatchedFamily(gothic), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(MatchedFamily("Courier New"), QStringLiteral("Liberation Mono"));

    // Qt draws the requested family with the stand-in.
    EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(gothic), 10)).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"), 10)).family(), QStringLiteral("Liberation Mono"));
}

} // namespace
