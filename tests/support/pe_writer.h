#pragma once
// Writes small Windows programs (PE32 files) for tests: the headers, one
// resource section and, when asked, a version resource with the fixed file
// information and a string table.

#include <QByteArray>
#include <QString>

#include <vector>

namespace testpe {

struct VersionSpec {
    bool bVersionResource = true;
    unsigned nFileOS = 0x40004;        // VOS_NT_WINDOWS32
    bool bTranslation = true;          // "\VarFileInfo\Translation"
    unsigned nLanguage = 0x0411;
    unsigned nCodePage = 0x04B0;
    // The string table's entries, key and value.
    std::vector<std::pair<QString, QString>> strings = {
        {QStringLiteral("CompanyName"), QStringLiteral("Lumarion Test Co.")},
        {QStringLiteral("FileVersion"), QStringLiteral("1.2.3.4")},
        {QStringLiteral("ProductName"), QStringLiteral("写真 ビューア")},
    };
};

QByteArray BuildPeFile(const VersionSpec& version);
bool WritePeFile(const QString& path, const VersionSpec& version);

} // namespace testpe
