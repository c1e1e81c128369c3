/*
 * Stores column widths and formats and writes them to the list and its header together. Init must
 * come first, as it sizes the arrays that the setters fill; nothing shows until ApplyTitles runs.
 * Either control may be null and is then skipped.
 */
#include "app/list_column_layout.h"

#include "app/info_list_ctrl.h"
#include "app/paired_header_ctrl.h"

#include <algorithm>

CListColumnLayout::~CListColumnLayout()
{
    m_arrWidths.clear();
    m_arrFormats.clear();
}

void CListColumnLayout::Init(int nCount, CInfoListCtrl* pList, CPairedHeaderCtrl* pHeader)
{
    // A negative count becomes 0, since converting it to size_t would ask for a huge array.
    m_nColumns = std::max(nCount, 0);
    m_arrWidths.assign(size_t(m_nColumns), 0);
    m_arrFormats.assign(size_t(m_nColumns), 0);
    m_pList = pList;
    m_pHeader = pHeader;
}

void CListColumnLayout::SetWidths(int nCount, const WORD* pWidths)
{
    for (int i = 0; i < std::min(nCount, m_nColumns); ++i)
        m_arrWidths[size_t(i)] = pWidths[i];
}

void CListColumnLayout::SetFormats(int nCount, const WORD* pFormats)
{
    for (int i = 0; i < std::min(nCount, m_nColumns); ++i)
        m_arrFormats[size_t(i)] = pFormats[i];
}

BOOL CListColumnLayout::ApplyTitles(const QStringList& titles)
{
    if (m_pList) {
        m_pList->clear();
        m_pList->setColumnCount(m_nColumns);
    }
    if (m_pHeader) {
        // Deletes from the last item down, so the remaining indexes do not shift.
        for (int n = m_pHeader->GetItemCount() - 1; n >= 0; --n)
            m_pHeader->DeleteItem(n);
    }
    for (int i = 0; i < m_nColumns; ++i) {
        if (m_pList)
            m_pList->setColumnWidth(i, m_arrWidths[size_t(i)]);
        if (m_pHeader) {
            HDITEM item;
            item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
            item.cxy = m_arrWidths[size_t(i)];
            // A missing title gives an empty header text.
            item.pszText = titles.value(i);
            item.fmt = m_arrFormats[size_t(i)];
            m_pHeader->InsertItem(i, &item);
        }
    }
    return TRUE;
}
