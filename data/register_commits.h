#pragma once
// The rows of a registration run reach the catalogue file in batches: a
// transaction is opened before a file's id is given out and committed once
// it has lasted kBatchMs, and whatever is pending is committed when the run
// ends, however it ends (the last file, a cancel, a failure). A file's id
// and its row are always in the same batch, so the id counter and the rows
// never disagree on the file.
//
// Committing each row on its own would cost most of a small file's time;
// a batch costs one commit. What a crash can lose is the batch in hand: at
// most the files of the last kBatchMs, which are still on disk to register
// again. A commit the engine refuses is reported once with its text; the
// rows of that batch are gone with it, as the engine rolls it back.
//
// Interface thread only, like the record sets.

#include <QElapsedTimer>

class CDaoDatabase;

class CRegisterCommits {
public:
    static constexpr int kBatchMs = 200;

    explicit CRegisterCommits(CDaoDatabase* pDatabase);
    // Commits what is pending.
    ~CRegisterCommits();
    CRegisterCommits(const CRegisterCommits&) = delete;
    CRegisterCommits& operator=(const CRegisterCommits&) = delete;

    // Before a file is registered: opens a batch when none is open.
    void BeforeFile();
    // After a file, registered or not: commits the batch when it is old
    // enough.
    void AfterFile();
    // Commits the open batch now, if there is one.
    void Commit();

private:
    CDaoDatabase* m_pDatabase;
    bool m_bOpen = false;
    QElapsedTimer m_age;
};
