#pragma once
// The icon list of one group of the shortcut bar: items with a picture from
// the list's images and a label, stacked from the top. The item under the
// mouse is "hot" (a raised frame around its icon), the item under a held
// button "pressed" (a sunken frame); releasing the button over the pressed
// item clicks it (OnItemClicked). Items scroll when they do not fit.
//
// Points in the hit-test functions are in the list's client (viewport)
// coordinates. Drag-and-drop targets use HitTest and SetHotItem to show
// where a drop would land.
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

class SECShortcutListCtrl : public QAbstractScrollArea, public CWnd {
public:
    enum Arrangement {
        LargeIcons, // 32 x 32 icons centred, labels below
        SmallIcons, // 16 x 16 icons at the left, labels beside them
    };

    explicit SECShortcutListCtrl(QWidget* parent = nullptr);
    ~SECShortcutListCtrl() override;

    Arrangement GetArrangement() const { return m_nArrangement; }
    void SetArrangement(Arrangement nArrangement);

    // The images that items name by index.
    void SetImageList(const QList<QPixmap>& images);
    const QList<QPixmap>& GetImageList() const { return m_images; }
    // Appends an image; returns its index.
    int AddImage(const QPixmap& image);
    void RemoveAllImages();

    // Items. InsertItem puts the item before nIndex (at the end when nIndex
    // is out of range) and returns its index; item data starts at 0.
    int InsertItem(int nIndex, const QString& strText, int nImage);
    int GetItemCount() const { return int(m_items.size()); }
    BOOL DeleteItem(int nItem);
    void DeleteAllItems();
    QString GetItemText(int nItem) const;
    BOOL SetItemText(int nItem, const QString& strText);
    int GetItemImage(int nItem) const;
    BOOL SetItemImage(int nItem, int nImage);
    LPARAM GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, LPARAM lData);

    void SetBkColor(const QColor& color);
    void SetTextBkColor(const QColor& color);
    void SetTextColor(const QColor& color);
    QColor GetBkColor() const { return m_clrBk; }
    QColor GetTextBkColor() const { return m_clrTextBk; }
    QColor GetTextColor() const { return m_clrText; }

    // The item at a client point, -1 for none.
    int HitTest(const QPoint& ptClient) const;
    // Client rectangles of an item, its icon and its label; empty for an
    // index out of range.
    QRect GetItemRect(int nItem) const;
    QRect GetIconRect(int nItem) const;
    QRect GetLabelRect(int nItem) const;

    int GetHotItem() const { return m_nHotItem; }
    void SetHotItem(int nItem);
    int GetPressedItem() const { return m_nPressedItem; }

protected:
    // Draws the item's picture inside rcIcon (the frame around it is drawn
    // by the caller).
    virtual void DrawItemIcon(QPainter* pDC, int nItem, const QRect& rcIcon);
    // Draws the item's label inside rcLabel: centred, word-wrapped, a line
    // break starts a new line.
    virtual void DrawItemLabel(QPainter* pDC, int nItem, const QRect& rcLabel);
    // The item was clicked (button pressed and released over it).
    virtual void OnItemClicked(int nItem);

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;

private:
    struct Item {
        QString strText;
        int nImage = 0;
        LPARAM lData = 0;
        // The height laid out for m_nHeightsWidth; -1 until measured.
        mutable int nHeight = -1;
    };

    int IconSize() const { return m_nArrangement == LargeIcons ? 32 : 16; }
    // Height of an item in the current arrangement and width.
    int ItemHeight(int nItem) const;
    // Top of the item in content coordinates (before scrolling).
    int ItemTop(int nItem) const;
    int ContentHeight() const;
    void UpdateScrollBar();
    void ItemsChanged();
    // Every item is measured again at its next use.
    void ForgetHeights();

    QList<Item> m_items;
    QList<QPixmap> m_images;
    Arrangement m_nArrangement = LargeIcons;
    QColor m_clrBk;
    QColor m_clrTextBk;
    QColor m_clrText;
    int m_nHotItem = -1;
    int m_nPressedItem = -1;
    // The label width the items' stored heights were measured for.
    mutable int m_nHeightsWidth = -1;
};
