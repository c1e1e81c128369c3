// Reading the record list's rows through the join set, before they are
// drawn. Everything a row shows is taken from the record here, once; the
// drawing code reads only what this leaves in the row cache.

#include "views/lst_view.h"

#include "data/lumarion_doc.h"
#include "views/lst_cell_text.h"

#include <algorithm>

namespace {

// Rows kept besides those of one screen: enough to page back and forth
// without reading again.
constexpr int kMinCachedRows = 256;
constexpr int kScreensCached = 4;

} // namespace

void CLstView::ForgetRows()
{
    m_rows.Clear();
}

void CLstView::PrepareRows(int nFirst, int nLast)
{
    if (!GetJoinSet() || nLast < nFirst)
        return;
    m_rows.Validate(GetResultStamp());
    m_rows.SetCapacity(std::max(kMinCachedRows, kScreensCached * (nLast - nFirst + 1)));
    for (int nRow = std::max(0, nFirst); nRow <= nLast; ++nRow) {
        LstRow* pRow = m_rows.Find(nRow);
        if (!pRow) {
            LstRow row;
            if (!ReadRow(nRow, row))
                continue;
            pRow = &m_rows.Insert(nRow, std::move(row));
        }
        if (IsThumbColumnShown() && pRow->thumb.isNull() && !pRow->thumbBlob.isEmpty()) {
            // Ready pictures are fitted to the box once; the others are
            // asked for and the row is painted again when they arrive.
            const QImage picture = ThumbnailFor(pRow->nID, pRow->thumbBlob, nRow);
            if (!picture.isNull())
                pRow->thumb = FitThumbnail(picture);
        }
    }
}

QImage CLstView::FitThumbnail(const QImage& picture)
{
    const QSize size = FitThumbnailSize(picture.size());
    if (size.isEmpty() || size == picture.size())
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

BOOL CLstView::ReadRow(int nRow, LstRow& row)
{
    CJoinQuerySet& set = *GetJoinSet();
    CLumarionDoc& doc = *GetDoc();
    try {
        set.SetAbsolutePosition(nRow);
        if (set.IsEOF())
            set.MoveLast();
        row.nID = set.m_ID;
        row.nType = set.m_Type;
        row.nStateIcon = ListStateIcon(set);
        row.cells.reserve(doc.m_lstShownItems.size());
        for (const auto& pItem : doc.m_lstShownItems) {
            if (!IsFieldItem(pItem->nItemID))
                continue;
            const QString strGroup = pItem->nItemID == ITEM_GROUP_NAME ? ListGroupName(doc, set) : QString();
            const ListCellText cell = FormatListCell(pItem->nItemID, set, strGroup);
            row.cellIndex[size_t(pItem->nItemID - ITEM_FIRST)] = qint8(row.cells.size());
            row.cells.push_back({m_texts.Get(cell.text), cell.bRight});
        }
        row.number = m_texts.Get(QString::number(qint64(nRow) + 1));
        if (IsThumbColumnShown())
            row.thumbBlob = set.m_Binary.m_data;
    } catch (const CDaoException& e) {
        ReportReadError(e.m_pErrorInfo->m_strDescription);
        e.Delete();
        return FALSE;
    }
    return TRUE;
}
