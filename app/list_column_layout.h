#pragma once
// The column set of a one-row report list shown under a separate header
// (the kind rows of the file information views): how many columns, each
// one's width and alignment. The user's widths last as long as the layout;
// ApplyTitles rebuilds the list's columns and the header's items from it.
//
// Alignments are the header formats HDF_LEFT, HDF_RIGHT and HDF_CENTER.

#include "platform/core/wintypes.h"

#include <QStringList>
#include <vector>

class CInfoListCtrl;
class CPairedHeaderCtrl;

class CListColumnLayout {
public:
    virtual ~CListColumnLayout();

    // nCount columns for that list and header; widths and formats start at 0.
    void Init(int nCount, CInfoListCtrl* pList, CPairedHeaderCtrl* pHeader);
    // Copy the first min(nCount, column count) values.
    void SetWidths(int nCount, const WORD* pWidths);
    void SetFormats(int nCount, const WORD* pFormats);

    // Empties the list, removes every column and header item, and inserts
    // the layout's columns with the titles (one per column) in both.
    BOOL ApplyTitles(const QStringList& titles);

    int m_nColumns = 0;
    std::vector<WORD> m_arrWidths;
    std::vector<WORD> m_arrFormats;
    CInfoListCtrl* m_pList = nullptr;
    CPairedHeaderCtrl* m_pHeader = nullptr;
};
