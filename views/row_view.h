#pragma once
// A view that shows rows of the document's current result. The document
// reaches it through CResultView, after it re-queried, closed its catalogue
// or moved a column.

#include "data/result_view.h"
#include "platform/docview/docview.h"

class CRowView : public CView, public CResultView {
};
