/*
 * Builds and copies the error object so that m_pErrorInfo, a pointer into the object itself, stays
 * valid.
 */
#include "platform/dao/dao_exception.h"

CDaoException::CDaoException(long errorCode, const QString& description)
    : std::runtime_error(description.toStdString())
{
    m_errorInfo.m_lErrorCode = errorCode;
    m_errorInfo.m_strSource = QStringLiteral("Lumarion.dao");
    m_errorInfo.m_strDescription = description;
}

// m_pErrorInfo is not copied: its default initializer points it at this object's own m_errorInfo,
// which outlives other.
CDaoException::CDaoException(const CDaoException& other)
    : std::runtime_error(other), m_errorInfo(other.m_errorInfo)
{
}

CDaoException& CDaoException::operator=(const CDaoException& other)
{
    std::runtime_error::operator=(other);
    m_errorInfo = other.m_errorInfo;
    m_pErrorInfo = &m_errorInfo;
    return *this;
}
