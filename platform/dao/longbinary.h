#pragma once
// The bytes of a long binary (OLE) column.

#include <QByteArray>

class CLongBinary {
public:
    QByteArray m_data;

    qint64 GetLength() const { return m_data.size(); }
    bool IsEmpty() const { return m_data.isEmpty(); }
    bool operator==(const CLongBinary& o) const { return m_data == o.m_data; }
    bool operator!=(const CLongBinary& o) const { return m_data != o.m_data; }
};
