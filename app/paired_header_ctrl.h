#pragma once
// A header control shown above a report list whose own header is hidden
// (the file information lists). When the user finishes dragging a column
// divider, the paired list's column takes the same width and the parent
// window gets UM_HEADER_WIDTH_CHANGED once, with the end-of-track
// notification (an NMHEADER*, valid only during the message).

#include "platform/cmd/cmd_messages.h"
#include "platform/core/winstyles.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QHeaderView>
#include <QRect>
#include <QString>

class QStandardItemModel;
class QTreeView;
class CPairedHeaderCtrl;

// Which members of an HDITEM count.
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;

// Item alignment (the same numbers as list column formats).
constexpr int HDF_LEFT = 0;
constexpr int HDF_RIGHT = 1;
constexpr int HDF_CENTER = 2;
// The Qt alignment of an item format, for header items and list cells alike.
int AlignmentOfFormat(int nFormat);

// The end of a divider drag.
constexpr UINT HDN_ENDTRACK = UINT(-306);

struct HDITEM {
    UINT mask = 0;
    int cxy = 0;        // width
    QString pszText;
    int fmt = HDF_LEFT;
};

struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;     // the column
    int iButton = 0;
    HDITEM* pitem = nullptr; // its new width (HDI_WIDTH)
};

class CPairedHeaderCtrl : public QHeaderView, public CWnd {
public:
    explicit CPairedHeaderCtrl(QWidget* parent = nullptr);
    ~CPairedHeaderCtrl() override;

    // Places the header in pParent at rect; shown with WS_VISIBLE.
    void Create(DWORD dwStyle, const QRect& rect, QWidget* pParent, UINT nID);
    UINT GetDlgCtrlID() const { return m_nID; }

    int GetItemCount() const;
    // Inserts an item before nPos (at the end when nPos is past it);
    // returns its index, -1 on failure.
    int InsertItem(int nPos, const HDITEM* pItem);
    BOOL DeleteItem(int nPos);
    BOOL GetItem(int nPos, HDITEM* pItem) const;
    BOOL SetItem(int nPos, const HDITEM* pItem);

    // The sum of all item widths.
    int GetTotalWidth() const;

    // The list whose columns follow this header; the owner sets it.
    QTreeView* m_pPairedList = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void OnEndTrack(int nItem, int nWidth);

    QStandardItemModel* m_pItems;
    UINT m_nID = 0;
    bool m_bButtonDown = false;
    int m_nTrackedItem = -1;
    int m_nTrackedWidth = 0;
};
