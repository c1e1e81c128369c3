// The transaction guard on a real catalogue: rows written under one guard
// are kept together when it commits, and go back together when the scope is
// left by a throw or an early return.

#include "tests/data/catalog_fixture.h"

#include "data/sort_set.h"
#include "platform/dao/dao_transaction.h"

#include <gtest/gtest.h>

namespace {

enum class Exit { Commit, Throw, EarlyReturn };

// Renames every Sort row to `name` under one guard, leaving the scope as
// `exit` says once half the rows are written.
void RenameItems(CDaoDatabase& db, CSortSet& set, const QString& name, Exit exit)
{
    CDaoTransaction trans(db);
    set.MoveFirst();
    for (int i = 0; !set.IsEOF(); ++i, set.MoveNext()) {
        set.Edit();
        set.m_ItemName = name;
        set.Update();
        if (i == 15) {
            if (exit == Exit::Throw)
                throw CDaoException(DAO_ERR_NO_CURRENT_RECORD, QStringLiteral("planted"));
            if (exit == Exit::EarlyReturn)
                return;
        }
    }
    trans.Commit();
}

// How many Sort rows carry `name`, read by a connection of its own after
// the writer has let the file go.
int StoredCount(const QString& path, const QString& name)
{
    CDaoDatabase db;
    db.Open(path, TRUE);
    CSortSet set(&db);
    set.m_strFilter = QStringLiteral("[ItemName] = '%1'").arg(name);
    set.Open();
    return int(set.GetRecordCount());
}

TEST(DaoTransaction, CommitsOnSuccessAndRollsBackEveryOtherWayOut)
{
    const struct {
        Exit exit;
        int stored;
    } cases[] = {{Exit::Commit, 30}, {Exit::Throw, 0}, {Exit::EarlyReturn, 0}};
    for (const auto& c : cases) {
        const QString path = fixture::NewCatalog("trans");
        {
            CDaoDatabase db;
            db.Open(path, TRUE);
            CSortSet set(&db);
            set.Open();
            try {
                RenameItems(db, set, QStringLiteral("renamed"), c.exit);
            } catch (const CDaoException& e) {
                EXPECT_EQ(e.m_pErrorInfo->m_strDescription, QStringLiteral("planted"));
            }
            EXPECT_FALSE(db.InTransaction());
            // The file stays usable: a later write is kept.
            set.MoveFirst();
            set.Edit();
            set.m_ItemColor = 4242;
            set.Update();
        }
        EXPECT_EQ(StoredCount(path, QStringLiteral("renamed")), c.stored) << int(c.exit);
        CDaoDatabase db;
        db.Open(path, TRUE);
        CSortSet set(&db);
        set.m_strFilter = QStringLiteral("[ItemColor] = 4242");
        set.Open();
        EXPECT_EQ(set.GetRecordCount(), 1) << int(c.exit);
    }
}

TEST(DaoTransaction, AnInnerGuardRollsBackOnlyItsOwnRows)
{
    const QString path = fixture::NewCatalog("nested");
    {
        CDaoDatabase db;
        db.Open(path, TRUE);
        CSortSet set(&db);
        set.Open();
        CDaoTransaction outer(db);
        set.Edit();
        set.m_ItemName = QStringLiteral("outer");
        set.Update();
        RenameItems(db, set, QStringLiteral("inner"), Exit::EarlyReturn);
        EXPECT_TRUE(db.InTransaction());
        outer.Commit();
        EXPECT_FALSE(db.InTransaction());
    }
    EXPECT_EQ(StoredCount(path, QStringLiteral("outer")), 1);
    EXPECT_EQ(StoredCount(path, QStringLiteral("inner")), 0);
}

TEST(DaoTransaction, AnOpenGuardIsRolledBackWhenTheDatabaseCloses)
{
    const QString path = fixture::NewCatalog("closed");
    {
        CDaoDatabase db;
        db.Open(path, TRUE);
        CSortSet set(&db);
        set.Open();
        CDaoTransaction trans(db);
        set.Edit();
        set.m_ItemName = QStringLiteral("lost");
        set.Update();
        db.Close();
        // The guard outlives the connection and must not touch it.
    }
    EXPECT_EQ(StoredCount(path, QStringLiteral("lost")), 0);
}

} // namespace
