#pragma once
// The exceptions the record-set layer throws for its own failures.

#include "platform/dao/dao_exception.h"

namespace dao_detail {

// Error number of a name that is no table or query.
constexpr long kErrNoSuchTable = 3078;

[[noreturn]] inline void ThrowNoCurrentRecord()
{
    throw CDaoException(DAO_ERR_NO_CURRENT_RECORD, QStringLiteral("No current record."));
}

[[noreturn]] inline void ThrowRecordDeleted()
{
    throw CDaoException(DAO_ERR_RECORD_DELETED, QStringLiteral("Record is deleted."));
}

[[noreturn]] inline void ThrowForwardOnly()
{
    throw CDaoException(DAO_ERR_NOT_SUPPORTED,
                        QStringLiteral("Operation is not supported for a forward-only record set."));
}

} // namespace dao_detail
