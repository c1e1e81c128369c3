#pragma once
// A window that shows one record of a document's current result and knows
// it by its [ID] (the detail window). The document tells it of every
// re-query of the result, whatever caused it (a search, a group, a sort, a
// delete, a relink, a registration), and of the catalogue's closing, before
// anything is closed: the window may still read and write its record then.
//
// The window registers itself with CLumarionDoc::AddRecordWindow and leaves
// with RemoveRecordWindow before it goes; a window may leave (and close)
// while it is being told.

class CRecordWindow {
public:
    // The result was read again: find the record's row again by its id, or
    // close when the record is no longer in the result.
    virtual void OnResultRequeried() = 0;
    // The catalogue is about to close (or to be replaced by another): ask
    // about unsaved edits, save them into this catalogue, and close.
    virtual void OnCatalogueClosing() = 0;

protected:
    ~CRecordWindow() = default;
};
