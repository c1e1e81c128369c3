/*
 * Holds the file list's rows in the order they were added and sorts only a list of ids, so a row's
 * id, its position in m_rows, stays the same until Clear. m_order maps a view row to an id and
 * m_viewRow maps an id back to its view row; the two must remain exact inverses, and each method
 * that changes one also updates the other. Append puts new rows at the end of the view whatever
 * the sort order, so a caller that wants them in place calls SortBy afterwards.
 */
#include "fileview/file_list_model.h"

#include <algorithm>

CFileListModel::CFileListModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void CFileListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_order.clear();
    m_viewRow.clear();
    endResetModel();
}

void CFileListModel::Append(std::vector<FileRow>&& rows)
{
    // An empty batch has to leave here: the inserted range would end before it starts.
    if (rows.empty())
        return;
    const int nFirst = int(m_rows.size());
    // The last row is inclusive: 10 rows and 3 new ones announce 10 to 12.
    beginInsertRows(QModelIndex(), nFirst, nFirst + int(rows.size()) - 1);
    for (FileRow& row : rows) {
        const int nId = int(m_rows.size());
        row.m_nIndex = nId;
        m_rows.push_back(std::move(row));
        m_viewRow.push_back(int(m_order.size()));
        m_order.push_back(nId);
    }
    endInsertRows();
}

void CFileListModel::SortBy(int nColumn)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal, since views may create persistent indexes in answer to it. Their ids
    // must be read before the sort, while m_order still tells which row each one meant.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> beforeIds;
    beforeIds.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        beforeIds.push_back(IdAt(index.row()));

    // Stable, so rows that compare equal keep their present order: sorting by name and then by
    // size leaves equal sizes in name order.
    std::stable_sort(m_order.begin(), m_order.end(), [this, nColumn](int a, int b) {
        return CompareFileRows(m_rows[size_t(a)], m_rows[size_t(b)], nColumn) < 0;
    });
    // Rebuilds the inverse: m_order {2, 0, 1} gives m_viewRow {1, 2, 0}.
    for (size_t i = 0; i < m_order.size(); ++i)
        m_viewRow[size_t(m_order[i])] = int(i);

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(ViewRowOfId(beforeIds[size_t(i)]), before[i].column()));
    // Moves selection and current item along with their files; both lists must match entry by
    // entry.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int CFileListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_order.size());
}

int CFileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FILE_COLUMN_COUNT;
}

QVariant CFileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const FileRow& row = RowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case FILE_COLUMN_NAME: return row.m_strName;
        case FILE_COLUMN_SIZE: return FileSizeText(row.m_dwSize);
        default: return FileTimeText(row.m_ftLastWrite);
        }
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case FILE_COLUMN_SIZE: return int(Qt::AlignRight | Qt::AlignVCenter);
        case FILE_COLUMN_DATE: return int(Qt::AlignHCenter | Qt::AlignVCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    // Gives the id, which outlasts a sort, unlike the row number.
    case RowIdRole: return IdAt(index.row());
    default: return QVariant();
    }
}

QVariant CFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole) {
        switch (section) {
        case FILE_COLUMN_NAME: return QStringLiteral("File Name");
        case FILE_COLUMN_SIZE: return QStringLiteral("Size");
        default: return QStringLiteral("Last Modified");
        }
    }
    if (role == Qt::TextAlignmentRole) {
        switch (section) {
        case FILE_COLUMN_SIZE: return int(Qt::AlignRight | Qt::AlignVCenter);
        case FILE_COLUMN_DATE: return int(Qt::AlignHCenter | Qt::AlignVCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return QVariant();
}

Qt::ItemFlags CFileListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
