/*
 * Reads and writes the program's settings in a per-user INI file, addressed by section and entry.
 * Reads go through StoredText, which turns a stored value into text or reports it missing, so that
 * the caller's default applies. Pairs travel as one packed 32-bit number on top of the integer
 * functions.
 */
#include "app/profile_io.h"

#include "res/strings.h"

#include <QStringList>
#include <QVariant>
#include <limits>

namespace {

const char kSettingsOrganization[] = "VESKARO-2";

// The text of a stored value; false when the value is missing or is not text.
bool StoredText(const QVariant& value, QString& strText)
{
    if (!value.isValid())
        return false;
    // The INI reader splits text at unquoted commas; a hand-edited value
    // with commas comes back whole.
    if (value.typeId() == QMetaType::QStringList) {
        // A value read as the list "a", "b", "c" becomes "a,b,c" again.
        strText = value.toStringList().join(QLatin1Char(','));
        return true;
    }
    if (!value.canConvert<QString>())
        return false;
    strText = value.toString();
    return true;
}

} // namespace

CProfileFile::CProfileFile()
    : m_settings(QSettings::IniFormat, QSettings::UserScope,
                 QString::fromLatin1(kSettingsOrganization), LoadResString(AFX_IDS_APP_TITLE))
{
}

QString CProfileFile::Key(const QString& strSection, const QString& strEntry)
{
    // QSettings takes the part before the slash as the INI group, which is what lets RemoveSection
    // drop a section by its name.
    return strSection + QLatin1Char('/') + strEntry;
}

int CProfileFile::GetProfileInt(const QString& strSection, const QString& strEntry,
                                int nDefault) const
{
    QString strText;
    if (!StoredText(m_settings.value(Key(strSection, strEntry)), strText))
        return nDefault;
    bool bOk = false;
    // Accepted are decimal numbers from -2147483648 to 4294967295, covering both signed and
    // unsigned writers; text outside that range or with other characters gives the default.
    const qlonglong nValue = strText.trimmed().toLongLong(&bOk, 10);
    if (!bOk || nValue < std::numeric_limits<qint32>::min() ||
        nValue > qlonglong(std::numeric_limits<quint32>::max()))
        return nDefault;
    // Stored numbers are 32-bit words: 4294967295 and -1 are the same value.
    return int(DWORD(nValue));
}

QString CProfileFile::GetProfileString(const QString& strSection, const QString& strEntry,
                                       const QString& strDefault) const
{
    QString strText;
    // Only a missing or unconvertible value gives the default; an entry stored as empty text comes
    // back empty.
    if (!StoredText(m_settings.value(Key(strSection, strEntry)), strText))
        return strDefault;
    return strText;
}

void CProfileFile::WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue)
{
    m_settings.setValue(Key(strSection, strEntry), nValue);
}

void CProfileFile::WriteProfileDword(const QString& strSection, const QString& strEntry,
                                     DWORD dwValue)
{
    // Stored unsigned, so all bits set is written as 4294967295, which GetProfileInt reads back as
    // -1.
    m_settings.setValue(Key(strSection, strEntry), uint(dwValue));
}

void CProfileFile::WriteProfileString(const QString& strSection, const QString& strEntry,
                                      const QString& strValue)
{
    m_settings.setValue(Key(strSection, strEntry), strValue);
}

void CProfileFile::RemoveSection(const QString& strSection)
{
    // strSection must not be empty, because QSettings takes an empty key to mean all settings.
    m_settings.remove(strSection);
}

QPoint CProfileFile::GetProfilePair(const QString& strSection, const QString& strEntry) const
{
    // -1 doubles as the mark for a missing entry, so a stored 4294967295 also comes back as (-1,
    // -1).
    const int nValue = GetProfileInt(strSection, strEntry, -1);
    if (nValue == -1)
        return QPoint(-1, -1);
    return UnpackPair(DWORD(nValue));
}

void CProfileFile::WriteProfilePair(const QString& strSection, const QString& strEntry, int nLow,
                                    int nHigh)
{
    WriteProfileDword(strSection, strEntry, PackPair(nLow, nHigh));
}

void CProfileFile::Flush()
{
    m_settings.sync();
}
