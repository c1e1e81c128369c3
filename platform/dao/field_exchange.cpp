// What DoFieldExchange binds: names, types and members.

#include "platform/dao/dao_recordset.h"

#include <QHash>
#include <cstring>

namespace {

// Column names bound by DFX_ calls: the same literal comes at every move,
// so its stripped name is made once.
const QString& columnNameOf(const char* szName)
{
    struct Entry {
        QByteArray raw;
        QString name;
    };
    thread_local QHash<const char*, Entry> cache;
    auto it = cache.find(szName);
    if (it != cache.end() && std::strcmp(it->raw.constData(), szName) == 0)
        return it->name;
    QString name = QString::fromUtf8(szName).trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    return cache.insert(szName, Entry{QByteArray(szName), name})->name;
}

} // namespace

void CDaoFieldExchange::Add(const QString& bracketedName, BindingType type, void* value)
{
    if (m_nFieldType == param)
        return; // the sets have no parameters
    const QStringView name = bracketedName.startsWith(u'[') && bracketedName.endsWith(u']')
                                 ? QStringView(bracketedName).mid(1, bracketedName.size() - 2)
                                 : QStringView(bracketedName);
    if (m_nFilled < m_bindings.size()) {
        Binding& b = m_bindings[m_nFilled];
        b.type = type;
        b.value = value;
        if (b.name != name)
            b.name = name.toString();
        b.szGiven = nullptr;
    } else {
        m_bindings.push_back(Binding{name.toString(), type, value});
    }
    ++m_nFilled;
}

void CDaoFieldExchange::AddColumn(const char* szName, BindingType type, void* value)
{
    if (m_nFieldType == param)
        return;
    // A set binds the same columns from the same literals at every move:
    // the place already holds this name when it holds the same text.
    if (m_nFilled < m_bindings.size()) {
        Binding& b = m_bindings[m_nFilled];
        if (b.szGiven == szName && std::strcmp(b.given.constData(), szName) == 0) {
            b.type = type;
            b.value = value;
            ++m_nFilled;
            return;
        }
    }
    Add(columnNameOf(szName), type, value);
    Binding& b = m_bindings[m_nFilled - 1];
    b.szGiven = szName;
    b.given = QByteArray(szName);
}

void DFX_Long(CDaoFieldExchange* pFX, const char* szName, long& value, DWORD)
{
    pFX->AddColumn(szName, CDaoFieldExchange::Long, &value);
}

void DFX_Bool(CDaoFieldExchange* pFX, const char* szName, BOOL& value, DWORD)
{
    pFX->AddColumn(szName, CDaoFieldExchange::Bool, &value);
}

void DFX_DateTime(CDaoFieldExchange* pFX, const char* szName, COleDateTime& value, DWORD)
{
    pFX->AddColumn(szName, CDaoFieldExchange::DateTime, &value);
}

void DFX_Text(CDaoFieldExchange* pFX, const char* szName, QString& value, int, DWORD)
{
    pFX->AddColumn(szName, CDaoFieldExchange::Text, &value);
}

void DFX_LongBinary(CDaoFieldExchange* pFX, const char* szName, CLongBinary& value, DWORD, DWORD)
{
    pFX->AddColumn(szName, CDaoFieldExchange::Binary, &value);
}
