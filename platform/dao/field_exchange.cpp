// What DoFieldExchange binds: names, types and members.

#include "platform/dao/dao_recordset.h"

#include <QHash>
#include <cstring>

namespace {

// Column names bound by DFX_ calls: the same literal comes at every move,
// so its stripped name is made once.
QString columnNameOf(const char* szName)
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
    cache.insert(szName, Entry{QByteArray(szName), name});
    return name;
}

} // namespace

void CDaoFieldExchange::Add(const QString& bracketedName, BindingType type, void* value)
{
    if (m_nFieldType == param)
        return; // the sets have no parameters
    QString name = bracketedName;
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    m_bindings.push_back(Binding{std::move(name), type, value});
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
