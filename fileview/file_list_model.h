#pragma once
// The rows of the file list as a table for the list's views: one row per
// file of the current listing, three columns (name, size, last modified).
//
// Rows are kept in the order they were inserted; a row's id is that place
// (its m_nIndex) and never changes while the listing lasts. Sorting only
// reorders the view rows (m_order); persistent indexes, and so the
// selection, follow their rows. Clear starts a new listing: every row and
// id of the old one is gone.
//
// Interface thread only.

#include "fileview/file_rows.h"

#include <QAbstractTableModel>

#include <vector>

class CFileListModel : public QAbstractTableModel {
public:
    // The row's id (its insertion index), under the view row.
    static constexpr int RowIdRole = Qt::UserRole;

    explicit CFileListModel(QObject* parent = nullptr);

    void Clear();
    // Appends rows in the order given; their m_nIndex become their ids.
    void Append(std::vector<FileRow>&& rows);
    // Sorts the view rows ascending by a column (stable: equal rows keep
    // their order).
    void SortBy(int nColumn);

    const FileRow& RowAt(int nViewRow) const { return m_rows[size_t(m_order[size_t(nViewRow)])]; }
    const FileRow& RowOfId(int nId) const { return m_rows[size_t(nId)]; }
    int IdAt(int nViewRow) const { return m_order[size_t(nViewRow)]; }
    int ViewRowOfId(int nId) const { return m_viewRow[size_t(nId)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<FileRow> m_rows; // by id
    std::vector<int> m_order;    // view row -> id
    std::vector<int> m_viewRow;  // id -> view row
};
