#pragma once
// Saved queries: named lists of search conditions in the open catalogue,
// through the document's [Query], [QueryItem] and [QueryID] record sets.
//
// A query's rows are [QueryItem] rows of its id, in [ItemSeq] order; the
// field's label is not stored but looked up when the rows are loaded. Ids
// come from the one [QueryID] row, which only grows. Each save and each
// delete is one transaction: it happens whole or not at all, and after a
// failure the record sets are read again so they show what the file holds.
//
// Every call throws CDaoException on a database error.

#include "data/condition_row.h"

#include <QString>
#include <optional>
#include <vector>

class CDaoRecordset;
class CLumarionDoc;

struct SavedQueryName {
    long nID = 0;
    QString strName;
};

// A query's rows as loaded: the rows that passed the checks, in order (the
// last one without a conjunction), and how many were left out.
struct LoadedQuery {
    ConditionList rows;
    int nSkipped = 0;
};

class CQueryStore {
public:
    explicit CQueryStore(CLumarionDoc& doc) : m_doc(doc) {}

    // The id the next new query gets, as stored now; -1 when the counter
    // table has no row.
    long PeekNextQueryID();
    // Gives out the next id: the stored one, written back plus one; -1 when
    // the counter table has no row. Ids from 1 up: should the stored one be
    // held by a query or by stray rows, or lie below ids held (a catalogue
    // edited elsewhere), the one after the largest held id is given; -1
    // when the ids have run out.
    long GetNextQueryID();

    // Every query, newest first.
    std::vector<SavedQueryName> ListQueries();
    // The name of the query with this id.
    std::optional<QString> FindQueryName(long nID);

    // The query's rows. A row that is not one the program writes (an
    // unknown field or operation, a number or date that does not read, a
    // conjunction that is none of the four) is left out and counted.
    LoadedQuery LoadQuery(long nID);

    // A new query of this name with the rows; its id, or -1 (nothing
    // written) when no id can be had.
    long SaveNewQuery(const QString& strName, const ConditionList& rows);
    // The query keeps its id, name and creation date; its rows become these.
    void RewriteQuery(long nID, const ConditionList& rows);
    // The query and its rows go.
    void DeleteQuery(long nID);

    // The catalogue's [Profile].[IsQueryAutoSave], in the row and in the
    // document's copy (which the close writes back).
    void SetAutoSave(bool bAutoSave);

private:
    // The first id from nFrom (at least 1) up past every id held by a query
    // or a query's rows; -1 when none is left.
    long FirstFreeQueryID(long nFrom);
    void FilterItems(long nID);
    void DeleteItems(long nID);
    void AddItems(long nID, const ConditionList& rows);
    // The sets a write goes through.
    std::vector<CDaoRecordset*> Sets();

    CLumarionDoc& m_doc;
};
