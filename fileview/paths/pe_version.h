#pragma once
// The version resource of a Windows program (a PE file: ".EXE", ".DLL"),
// read by walking the file's own structures: the DOS header points at the
// PE header, whose resource directory entry leads through the sections to
// the resource tree; its RT_VERSION entry holds a VS_VERSIONINFO block. In
// it the fixed file information gives the target system, and the string
// table of the first language and code page of "\VarFileInfo\Translation"
// gives the texts (keys compared without regard to case, as Windows does).
//
// Every read is bounds-checked against the file and the tree is walked to a
// fixed depth: a damaged or hostile file gives what could be read, never a
// read outside the file. Programs that are not PE files (ELF binaries,
// scripts) have no version resource.

#include <QString>

struct PeVersionInfo {
    bool bRead = false;       // a version resource was found and read
    QString strFileVersion;   // "\StringFileInfo\<lang><cp>\FileVersion"
    QString strCompanyName;   // ... \CompanyName
    QString strProductName;   // ... \ProductName
    bool bFixedInfo = false;  // the fixed file information was there
    unsigned nFileOS = 0;     // its dwFileOS
};

PeVersionInfo ReadPeVersionInfo(const QString& strPath);

// The column text of a dwFileOS value: "Unknown", "16Bit Windows",
// "Presentation Manager", "32Bit Windows", "MS-DOS", "OS/2", "Windows NT",
// or "" for any other value.
QString TargetOsText(unsigned nFileOS);
