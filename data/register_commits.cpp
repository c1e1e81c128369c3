/*
 * Groups row writes into timed transactions: BeforeFile opens one, AfterFile commits it once old
 * enough, and the destructor commits the remainder.
 */
#include "data/register_commits.h"

#include "platform/core/msgbox.h"
#include "platform/dao/dao_database.h"

CRegisterCommits::CRegisterCommits(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase)
{
}

CRegisterCommits::~CRegisterCommits()
{
    Commit();
}

void CRegisterCommits::BeforeFile()
{
    if (m_bOpen || !m_pDatabase || !m_pDatabase->IsOpen())
        return;
    try {
        m_pDatabase->BeginTrans();
        m_bOpen = true;
        m_age.start();
    } catch (const CDaoException&) {
        // Without a batch each row commits on its own.
    }
}

void CRegisterCommits::AfterFile()
{
    // Files ending 90, 180 and 270 ms after the start share one batch, committed at the third.
    if (m_bOpen && m_age.elapsed() >= kBatchMs)
        Commit();
}

void CRegisterCommits::Commit()
{
    if (!m_bOpen)
        return;
    // Cleared before the attempt, so a refused batch is not tried again by the destructor.
    m_bOpen = false;
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return;
    try {
        m_pDatabase->CommitTrans();
    } catch (const CDaoException& e) {
        m_pDatabase->RollbackQuietly();
        MessageBeep(MB_OK);
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
}
