#include "app/settings/profile_io.h"

#include "res/strings.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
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
        strText = value.toStringList().join(QLatin1Char(','));
        return true;
    }
    if (!value.canConvert<QString>())
        return false;
    strText = value.toString();
    return true;
}

// The position a value name gives in a numbered list: the decimal number
// after the prefix as the program writes it (no sign, no leading zero);
// 0 when the name is not one of the list's.
int ListPosition(const QString& strEntry, const char* pszPrefix)
{
    const QLatin1String prefix(pszPrefix);
    if (!strEntry.startsWith(prefix))
        return 0;
    const QStringView digits = QStringView(strEntry).mid(prefix.size());
    if (digits.isEmpty() || digits.front() == QLatin1Char('0'))
        return 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool bOk = false;
    const int nPosition = digits.toInt(&bOk);
    return bOk ? nPosition : 0;
}

} // namespace

CProfileFile::CProfileFile()
    : m_settings(QSettings::IniFormat, QSettings::UserScope,
                 QString::fromLatin1(kSettingsOrganization), LoadResString(AFX_IDS_APP_TITLE))
{
}

QString CProfileFile::Key(const QString& strSection, const QString& strEntry)
{
    return strSection + QLatin1Char('/') + strEntry;
}

int CProfileFile::GetProfileInt(const QString& strSection, const QString& strEntry,
                                int nDefault) const
{
    QString strText;
    if (!StoredText(m_settings.value(Key(strSection, strEntry)), strText))
        return nDefault;
    bool bOk = false;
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
    m_settings.setValue(Key(strSection, strEntry), uint(dwValue));
}

void CProfileFile::WriteProfileString(const QString& strSection, const QString& strEntry,
                                      const QString& strValue)
{
    m_settings.setValue(Key(strSection, strEntry), strValue);
}

void CProfileFile::RemoveSection(const QString& strSection)
{
    m_settings.remove(strSection);
}

std::vector<int> CProfileFile::GetListPositions(const QString& strSection,
                                                std::initializer_list<const char*> prefixes,
                                                int nCount) const
{
    std::vector<int> stored;
    const QString strGroup = strSection + QLatin1Char('/');
    for (const QString& strKey : m_settings.allKeys()) {
        if (!strKey.startsWith(strGroup))
            continue;
        const QString strEntry = strKey.mid(strGroup.size());
        for (const char* pszPrefix : prefixes) {
            const int nPosition = ListPosition(strEntry, pszPrefix);
            if (nPosition > 0 && nPosition <= nCount)
                stored.push_back(nPosition);
        }
    }
    std::sort(stored.begin(), stored.end());
    stored.erase(std::unique(stored.begin(), stored.end()), stored.end());

    std::vector<int> positions;
    qint64 nNext = 1; // the first position not yet accounted for
    for (const int nPosition : stored) {
        if (nPosition > nNext)
            positions.push_back(int(nNext)); // stands for the run nNext .. nPosition - 1
        positions.push_back(nPosition);
        nNext = qint64(nPosition) + 1;
    }
    if (nNext <= nCount)
        positions.push_back(int(nNext)); // the run after the last stored position
    return positions;
}

QPoint CProfileFile::GetProfilePair(const QString& strSection, const QString& strEntry) const
{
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

bool CProfileFile::Flush()
{
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}
