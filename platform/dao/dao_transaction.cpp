/*
 * Runs a transaction for one scope; m_bOpen says whether the destructor must still roll back.
 */
#include "platform/dao/dao_transaction.h"

#include "platform/dao/dao_database.h"

CDaoTransaction::CDaoTransaction(CDaoDatabase& db) : m_db(db)
{
    m_db.BeginTrans();
}

CDaoTransaction::~CDaoTransaction()
{
    if (m_bOpen)
        m_db.RollbackQuietly();
}

void CDaoTransaction::Commit()
{
    m_db.CommitTrans();
    // Reached only when CommitTrans did not throw.
    m_bOpen = false;
}
