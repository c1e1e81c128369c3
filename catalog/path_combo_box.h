#pragma once
// The folder combo of the group header: the drives, and below the current
// drive the folders on the way to the folder shown, each level indented
// by 10 pixels and marked with its icon.
//
// Every entry is backed by a PathComboItem that the combo owns: it is made
// by the caller, handed over when the entry is added, and freed when the
// entry is removed or the combo goes. Entries are added and removed only
// through AddItem, InsertItem, DeleteItem and ResetContent, so that blocks
// and entries stay in step. The entry's text is the block's m_strText.
//
// Interface thread only.

#include "fileview/paths/path_combo_item.h"

#include <QComboBox>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QRect;

class CPathComboBox : public QComboBox {
public:
    static constexpr int kItemHeight = 18;

    explicit CPathComboBox(QWidget* parent = nullptr);
    ~CPathComboBox() override;

    // Returns the new entry's index.
    int AddItem(std::unique_ptr<PathComboItem> pItem);
    int InsertItem(int nIndex, std::unique_ptr<PathComboItem> pItem);
    void DeleteItem(int nIndex);
    void ResetContent();
    // The entry's block; null for a bad index.
    PathComboItem* GetItem(int nIndex) const;
    // The entry of a block; -1 when the combo does not hold it.
    int FindItem(const PathComboItem* pItem) const;
    // A block's kind has changed: the entry shows it.
    void RefreshItem(int nIndex);

    // Draws entry nIndex into rc as a list entry (bSelected: highlighted;
    // bFocus: with a focus rectangle around its text).
    void DrawItem(QPainter& painter, const QRect& rc, int nIndex, bool bSelected, bool bFocus) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The image of a kind, -1 for none.
    static int ImageOfKind(int nKind);

    std::vector<std::unique_ptr<PathComboItem>> m_items;
    std::vector<QPixmap> m_images;
};
