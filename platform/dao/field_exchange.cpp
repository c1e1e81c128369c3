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
    } else {
        m_bindings.push_back(Binding{name.toString(), type, value});
    }
    ++m_nFilled;
}

void DFX_Long(CDaoFieldExchange* pFX, const char* szName, long& value, DWORD)
{
    pFX->Add(columnNameOf(szName), CDaoFieldExchange::Long, &value);
}

void DFX_Bool(CDaoFieldExchange* pFX, const char* szName, BOOL& value, DWORD)
{
    pFX->Add(columnNameOf(szName), CDaoFieldExchange::Bool, &value);
}

void DFX_DateTime(CDaoFieldExchange* pFX, const char* szName, COleDateTime& value, DWORD)
{
    pFX->Add(columnNameOf(szName), CDaoFieldExchange::DateTime, &value);
}

void DFX_Text(CDaoFieldExchange* pFX, const char* szName, QString& value, int, DWORD)
{
    pFX->Add(columnNameOf(szName), CDaoFieldExchange::Text, &value);
}

void DFX_LongBinary(CDaoFieldExchange* pFX, const char* szName, CLongBinary& value, DWORD, DWORD)
{
    pFX->Add(columnNameOf(szName), CDaoFieldExchange::Binary, &value);
}
