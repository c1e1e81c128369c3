#pragma once
// Several rows written through the document's record sets as one
// transaction: all of them or none. After a failure the sets named are read
// again, so that their keysets hold no row the rollback took back, and the
// exception goes on to the caller, who reports it.

#include "data/lumarion_doc.h"
#include "platform/dao/dao_transaction.h"

#include <vector>

// The document's open database; throws when no catalogue is open.
CDaoDatabase& OpenDatabaseOf(CLumarionDoc& doc);

// Reads each open set again; a failure here adds nothing to the one being
// reported.
void RequerySetsQuietly(const std::vector<CDaoRecordset*>& sets) noexcept;

template <class Work>
auto WriteAtomically(CLumarionDoc& doc, const std::vector<CDaoRecordset*>& sets, Work work)
{
    try {
        CDaoTransaction trans(OpenDatabaseOf(doc));
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            trans.Commit();
        } else {
            auto result = work();
            trans.Commit();
            return result;
        }
    } catch (const CDaoException&) {
        RequerySetsQuietly(sets);
        throw;
    }
}
