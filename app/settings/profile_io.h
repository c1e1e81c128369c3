#pragma once
// The program's settings file: sections (groups of the INI file) of named
// values, each a number or a text. A value that is missing, or present but
// unreadable, gives the caller's default; nothing here reports a failure.

#include "platform/core/wintypes.h"

#include <QPoint>
#include <QSettings>
#include <QString>

#include <initializer_list>
#include <vector>

class CProfileFile {
public:
    // Opens $XDG_CONFIG_HOME/VESKARO-2/Lumarion.ini.
    CProfileFile();

    // A number: decimal, signed or unsigned 32-bit; stored as it is read.
    int GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const;
    QString GetProfileString(const QString& strSection, const QString& strEntry,
                             const QString& strDefault) const;

    void WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue);
    void WriteProfileDword(const QString& strSection, const QString& strEntry, DWORD dwValue);
    void WriteProfileString(const QString& strSection, const QString& strEntry,
                            const QString& strValue);
    // Removes every value of a section.
    void RemoveSection(const QString& strSection);

    // The positions of a numbered list (values "DBFile1", "DBLog1",
    // "DBFile2", ... named by the prefixes) worth reading for a stored count:
    // the positions 1 to nCount that hold a value, in order, and for each run
    // of empty positions among 1 to nCount its first position. An empty
    // position reads as the list's defaults, which the lists hold once, so a
    // run of them reads as one. The work follows what the file holds, never
    // the count.
    std::vector<int> GetListPositions(const QString& strSection,
                                      std::initializer_list<const char*> prefixes, int nCount) const;

    // A pair packed into one number, low word x (or width), high word y (or
    // height), each read as unsigned 16-bit; (-1, -1) when none is stored.
    QPoint GetProfilePair(const QString& strSection, const QString& strEntry) const;
    // Stores the pair packed, each coordinate cut to its low 16 bits.
    void WriteProfilePair(const QString& strSection, const QString& strEntry, int nLow, int nHigh);

    // Writes pending changes to disk. False when the file could not be
    // read or written (a folder in its place, a folder that cannot be
    // written or made).
    bool Flush();
    // The file's path.
    QString GetFileName() const { return m_settings.fileName(); }

private:
    static QString Key(const QString& strSection, const QString& strEntry);

    QSettings m_settings;
};

// The packing of a pair into one stored number, and back.
constexpr DWORD PackPair(int nLow, int nHigh)
{
    return MAKELONG(WORD(nLow & 0xFFFF), WORD(nHigh & 0xFFFF));
}
inline QPoint UnpackPair(DWORD dwValue)
{
    return QPoint(LOWORD(dwValue), HIWORD(dwValue));
}
