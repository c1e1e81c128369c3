#pragma once
// A scoped transaction. It begins when the guard is made; Commit() makes
// the writes since then permanent; every other way out of the scope (an
// exception, an early return) rolls them back. Guards nest like BeginTrans.
//
//     CDaoTransaction trans(db);
//     ... several writes, any of which may throw ...
//     trans.Commit();

class CDaoDatabase;

class CDaoTransaction {
public:
    explicit CDaoTransaction(CDaoDatabase& db); // throws when it cannot begin
    ~CDaoTransaction();                         // rolls back unless committed

    CDaoTransaction(const CDaoTransaction&) = delete;
    CDaoTransaction& operator=(const CDaoTransaction&) = delete;

    // Throws when the engine refuses; the guard then still rolls back.
    void Commit();

private:
    CDaoDatabase& m_db;
    bool m_bOpen = true;
};
