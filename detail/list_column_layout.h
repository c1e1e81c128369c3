#pragma once
// The column set of one kind of file in an information list: how many
// columns, the width and alignment of each. The user may change the widths
// while the window lives; the layout keeps them, so a kind shown again
// comes back with its widths.

#include "platform/core/wintypes.h"

#include <QStringList>
#include <Qt>

#include <vector>

class CPairedHeaderCtrl;
class QTreeWidget;

class CListColumnLayout {
public:
    virtual ~CListColumnLayout();

    void Init(int nCount, QTreeWidget* pList, CPairedHeaderCtrl* pHeader);
    // Copy the first min(nCount, columns) values.
    void SetWidths(int nCount, const WORD* pWidths);
    void SetFormats(int nCount, const WORD* pFormats);
    // Rebuilds the list's columns and the header's items from the layout
    // with one title each (the list loses its rows). TRUE.
    BOOL ApplyTitles(const QStringList& titles);

    int m_nColumns = 0;
    std::vector<WORD> m_arrWidths;
    std::vector<WORD> m_arrFormats; // 0 left, 1 right, 2 centre
    QTreeWidget* m_pList = nullptr;
    CPairedHeaderCtrl* m_pHeader = nullptr;
};

// Builds the columns of a list and its header from titles, widths and
// formats (the general columns, which no layout keeps).
void ApplyListColumns(QTreeWidget* pList, CPairedHeaderCtrl* pHeader, const QStringList& titles,
                      const std::vector<WORD>& widths, const std::vector<WORD>& formats);

// The alignment of the items of column nColumn.
Qt::Alignment ColumnAlignment(const std::vector<WORD>& formats, int nColumn);
