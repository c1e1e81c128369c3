#pragma once
// Where a record stands in the catalogue's current result.

#include <QSet>

#include <vector>

class CJoinQuerySet;

// The 0-based row of the record with this [ID] in the join set's current
// result, -1 when it is not there (or the set is closed). The rows are
// walked reading only ID and Type; the set is left on its first row with
// all its columns bound again. Throws CDaoException.
int FindRecordRow(CJoinQuerySet& set, long lID);

// The rows of the records with these ids in the current result, in row
// order; ids not in the result have none. One walk as above.
std::vector<int> FindRecordRows(CJoinQuerySet& set, const QSet<long>& ids);
