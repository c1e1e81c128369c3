#pragma once
// A view that shows rows of the document's current result. The document
// calls these after it re-queried, closed its catalogue or moved a column.

#include "platform/docview/docview.h"

class CRowView : public CView {
public:
    // The result changed: forget positions and selection, re-read the rows.
    virtual void ResetRows() = 0;
    // The catalogue closed: show nothing.
    virtual void ResetContents() = 0;
    // A column was dragged in another view: move it here too.
    virtual void MoveColumn(int nFrom, int nTo) = 0;
};
