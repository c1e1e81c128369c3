/*
 * Guards access to the document's database and refreshes record sets after a failed write.
 */
#include "data/atomic_write.h"

CDaoDatabase& OpenDatabaseOf(CLumarionDoc& doc)
{
    if (!doc.m_pDatabase || !doc.m_pDatabase->IsOpen())
        throw CDaoException(DAO_ERR_NOT_OPEN, QStringLiteral("No catalogue is open."));
    return *doc.m_pDatabase;
}

void RequerySetsQuietly(const std::vector<CDaoRecordset*>& sets) noexcept
{
    for (CDaoRecordset* pSet : sets) {
        // Each set has its own try, so one failed requery does not stop the rest.
        try {
            if (pSet->IsOpen())
                pSet->Requery();
        } catch (const CDaoException&) {
        }
    }
}
