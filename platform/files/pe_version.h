#pragma once
// The version resource of a Windows program file (PE: ".EXE", ".DLL"),
// read from the file itself.
//
// The path through the file: the DOS header ("MZ", the PE header's offset
// at 0x3C); "PE\0\0", the file header (section count, optional header
// size) and the optional header (PE32 or PE32+) with its data directories,
// of which entry 2 is the resource table; the section table, which maps
// the table's address to a file offset; the resource tree: type 16
// (version), its first name, that name's first language, and the data
// entry it leads to. The data is a VS_VERSIONINFO block: the fixed file
// information (signature 0xFEEF04BD; its file-OS value), a
// "StringFileInfo" block of string tables keyed by language and code page
// ("040904b0"), and a "VarFileInfo" block whose "Translation" value lists
// those pairs.
//
// Every read is checked against the bounds of the file and of the block
// that holds it; a damaged or truncated file gives what was read before
// the damage, never bytes from elsewhere. Keys are compared without regard
// to case, as the system does.

#include <QString>
#include <QtGlobal>

namespace files {

struct PeVersionInfo {
    bool bFound = false;       // the file has a version resource
    bool bFixedInfo = false;   // with valid fixed file information
    quint32 nFileOS = 0;       // its file-OS value
    bool bTranslation = false; // "\VarFileInfo\Translation" names a pair
    QString strTranslation;    // the first pair as "%04x%04x" (language, code page)
    QString strFileVersion;    // "\StringFileInfo\<pair>\FileVersion"
    QString strCompanyName;
    QString strProductName;
};

// The version resource of the file at path; bFound false when the file is
// no PE file, holds no version resource, or cannot be read.
PeVersionInfo ReadPeVersionInfo(const QString& path);

// The same from the bytes of a file.
PeVersionInfo ParsePeVersionInfo(const QByteArray& file);

} // namespace files
