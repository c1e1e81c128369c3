/*
 * Fills a rebar from a constant table: for each row it creates a host static, a toolbar inside
 * that host and a band that holds the host. From then on sizes travel both ways. A resize of the
 * view is handed down to the rebar, and a height change reported by the rebar through WM_NOTIFY
 * goes up to the splitter that is the view's parent, which gives the strip's row a new height.
 */
#include "catalog/lumarion_view.h"

#include "app/splitter_wnd.h"
#include "catalog/child_frame.h"
#include "catalog/header_bar_look.h"
#include "catalog/main_view.h"
#include "platform/core/syscolors.h"
#include "platform/core/winstyles.h"
#include "res/command_ids.h"
#include "res/control_ids.h"

#include <QResizeEvent>

namespace {

// The second number picks the button's image in the band's bitmap and need not follow the button
// order: print has image 5 but stands before copy with image 2. The numbers 0 to 6 used here agree
// with the 7 images given for this band in kBands.
constexpr BarButton kFileButtons[] = {
    {ID_RECORD_ADD_FILES, 0}, {ID_RECORD_ADD_SCAN, 1}, {0, 0}, {ID_RECORD_PRINT, 5}, {ID_RECORD_PRINT_PREVIEW, 6},
    {0, 0}, {ID_RECORD_COPY, 2}, {ID_RECORD_PASTE, 3}, {ID_RECORD_DELETE, 4},
};
constexpr BarButton kOperationButtons[] = {
    {ID_RECORD_SEARCH, 0}, {0, 0}, {ID_RECORD_SHOW_ALL, 1}, {ID_RECORD_SELECT_ALL, 2},
};
constexpr BarButton kDatabaseButtons[] = {{ID_DATABASE_NEW, 0}, {ID_DATABASE_OPEN, 1}};
constexpr BarButton kSettingsButtons[] = {
    {ID_SETTINGS_FIELD_LABELS, 0}, {ID_SETTINGS_IMAGE_FILES, 1}, {0, 0}, {ID_SETTINGS_CUSTOMIZE, 2}, {0, 0},
    {ID_HELP_FINDER, 3},
};

// The four bands in order: caption, host (id, size), toolbar (id, bitmap and
// its number of images, buttons), band width and band id.
struct BandDef {
    const char* pszText;
    UINT nHostID;
    QSize sizeHost;
    UINT nBarID;
    UINT nBitmapID;
    int nImages;
    // Only a view of the button array, which must outlive the table; the arrays above are static,
    // so they do.
    std::span<const BarButton> buttons;
    int cx;
    UINT wID;
};

// A row's position is also its index in m_wndHosts and m_wndBars, and so the argument of
// GetBandToolBar. Reordering rows changes which toolbar callers get. A missing row would still
// compile and leave a zeroed entry at the end.
const BandDef kBands[CLumarionView::kBandCount] = {
    {"File", IDC_STRIP_FILE_HOST, QSize(215, 22), IDC_STRIP_FILE_BAR, IDR_TOOLBAR_FILE, 7, kFileButtons, 217,
     IDC_STRIP_FILE_BAND},
    {"Operation", IDC_STRIP_OPERATION_HOST, QSize(600, 22), IDC_STRIP_OPERATION_BAR, IDR_TOOLBAR_OPERATION, 3,
     kOperationButtons, 147, IDC_STRIP_OPERATION_BAND},
    {"Database", IDC_STRIP_DATABASE_HOST, QSize(600, 22), IDC_STRIP_DATABASE_BAR, IDR_TOOLBAR_DATABASE, 2,
     kDatabaseButtons, 115, IDC_STRIP_DATABASE_BAND},
    {"Settings", IDC_STRIP_SETTINGS_HOST, QSize(600, 22), IDC_STRIP_SETTINGS_BAR, IDR_TOOLBAR_SETTINGS, 4,
     kSettingsButtons, 150, IDC_STRIP_SETTINGS_BAND},
};

// The rebar's height less what the strip's row shows of it: its bottom
// band line and border.
constexpr int kHiddenReBarEdge = 3;

} // namespace

CLumarionView::CLumarionView(QWidget* parent) : QWidget(parent)
{
    // Has to come before OnCreate, which hands font() on to the rebar.
    setFont(HeaderBarFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    OnCreate();
}

CLumarionView::~CLumarionView() = default;

int CLumarionView::OnCreate()
{
    m_wndReBar.setFont(font());
    m_wndReBar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | RBS_TOOLTIPS | RBS_BANDBORDERS | CCS_TOP,
                      QRect(0, 0, 220, 50), this, IDC_STRIP_REBAR);

    for (int i = 0; i < kBandCount; ++i) {
        const BandDef& def = kBands[i];
        CMainFrameRelayStatic& host = m_wndHosts[i];
        host.setObjectName(ControlName("static", def.nHostID));
        // The order in this loop matters: the host is the parent of the toolbar, and the band
        // takes the finished host as its child.
        host.Create(WS_CHILD | WS_VISIBLE, QRect(QPoint(0, 0), def.sizeHost), this, def.nHostID);
        CreateBarToolBar(m_wndBars[i], &host, def.nBarID, def.nBitmapID, def.nImages, def.buttons);

        REBARBANDINFO band;
        band.fStyle = RBBS_CHILDEDGE | RBBS_FIXEDBMP;
        band.clrFore = GetSysQColor(COLOR_BTNTEXT);
        band.clrBack = GetSysQColor(COLOR_BTNFACE);
        band.lpText = QString::fromLatin1(def.pszText);
        band.hwndChild = &host;
        // A band can be squeezed to almost nothing in width, but keeps the full height of its
        // host.
        band.cxMinChild = 3;
        band.cyMinChild = def.sizeHost.height();
        band.cx = def.cx;
        band.wID = def.wID;
        // Index -1 appends, which keeps the bands in table order.
        m_wndReBar.InsertBand(-1, band);
    }
    return 0;
}

LRESULT CLumarionView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        // OnNotify returns FALSE on each of its paths, the height change included, so the
        // notification still reaches CView.
        if (OnNotify(wParam, lParam, &result))
            return result;
    }
    return CView::WindowProc(message, wParam, lParam);
}

BOOL CLumarionView::OnNotify(WPARAM, LPARAM lParam, LRESULT*)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!pHdr || pHdr->hwndFrom != &m_wndReBar || pHdr->code != RBN_HEIGHTCHANGE)
        return FALSE;
    auto* pFrame = dynamic_cast<CChildFrame*>(CFrameWnd::FromWidget(this));
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(parentWidget());
    // Without a child frame whose panes exist, or with a parent that is no splitter, there is no
    // row to resize yet.
    if (!pFrame || !pFrame->ArePanesCreated() || !pSplitter)
        return FALSE;
    const int cyRow = m_wndReBar.height() - kHiddenReBarEdge;
    // The row height is passed as both ideal and minimum: a rebar 50 high gives 47 for each. The
    // new sizes take effect with the RecalcLayout that follows.
    pSplitter->SetRowInfo(0, cyRow, cyRow);
    pSplitter->RecalcLayout();
    // The record view's top line sits right under the strip.
    if (CMainView* pMainView = pFrame->GetMainView())
        pMainView->repaint(0, 0, pMainView->width(), 1);
    return FALSE;
}

void CLumarionView::OnSize(int cx, int cy)
{
    m_wndReBar.setGeometry(0, 0, cx, cy);
}

void CLumarionView::resizeEvent(QResizeEvent* event)
{
    OnSize(event->size().width(), event->size().height());
}
