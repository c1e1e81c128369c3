#pragma once
// What the document asks of each of its views that shows rows of its
// current result (the record views derive from this). The document calls
// these after it re-queried, closed its catalogue or moved a column, without
// knowing the views themselves.

class CResultView {
public:
    // The result changed: forget positions and selection, re-read the rows.
    virtual void ResetRows() = 0;
    // The catalogue closed: show nothing.
    virtual void ResetContents() = 0;
    // A column was dragged in another view: move it here too.
    virtual void MoveColumn(int nFrom, int nTo) = 0;

protected:
    ~CResultView() = default;
};
