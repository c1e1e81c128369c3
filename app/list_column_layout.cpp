#include "app/list_column_layout.h"

#include "app/paired_header_ctrl.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

Qt::Alignment AlignmentOf(WORD nFormat)
{
    switch (nFormat) {
    case HDF_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case HDF_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

CListColumnLayout::~CListColumnLayout()
{
    m_arrWidths.clear();
    m_arrFormats.clear();
}

void CListColumnLayout::Init(int nCount, QTreeWidget* pList, CPairedHeaderCtrl* pHeader)
{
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
    ApplyListColumns(m_pList, m_pHeader, titles, m_arrWidths, m_arrFormats);
    return TRUE;
}

void ApplyListColumns(QTreeWidget* pList, CPairedHeaderCtrl* pHeader, const QStringList& titles,
                      const std::vector<WORD>& widths, const std::vector<WORD>& formats)
{
    const int nColumns = int(std::min(widths.size(), formats.size()));
    if (pList) {
        pList->clear();
        pList->setColumnCount(nColumns);
    }
    if (pHeader) {
        for (int n = pHeader->GetItemCount() - 1; n >= 0; --n)
            pHeader->DeleteItem(n);
    }
    for (int i = 0; i < nColumns; ++i) {
        if (pList)
            pList->setColumnWidth(i, widths[size_t(i)]);
        if (pHeader) {
            HDITEM item;
            item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
            item.cxy = widths[size_t(i)];
            item.pszText = titles.value(i);
            item.fmt = formats[size_t(i)];
            pHeader->InsertItem(i, &item);
        }
    }
}

Qt::Alignment ColumnAlignment(const std::vector<WORD>& formats, int nColumn)
{
    return nColumn < int(formats.size()) ? AlignmentOf(formats[size_t(nColumn)]) : AlignmentOf(0);
}
