// The main header: its controls, the two modes and the layout.

#include "catalog/main_header.h"

#include "catalog/header_bar_look.h"
#include "data/lumarion_doc.h"
#include "platform/core/winstyles.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr BarButton kSearchButtons[] = {
    {ID_SEARCH_RUN, 0}, {0, 0}, {ID_SEARCH_EDIT_CONDITION, 1}, {ID_SEARCH_DELETE_CONDITION, 2},
};
constexpr BarButton kAddButtons[] = {{ID_FILE_ADD_SELECTED, 0}};
constexpr BarButton kFilterButtons[] = {{ID_FILTER_EDIT, 0}, {ID_FILTER_DELETE, 1}};

// Widths of the three toolbar hosts.
constexpr int kSearchBarWidth = 85;
// OnSize writes these widths out as plain numbers: 85 is the search bar, and 71 is this bar plus
// the filter bar, 25 + 46. A change here has to be carried over there.
constexpr int kAddBarWidth = 25;
constexpr int kFilterBarWidth = 46;

void MakeBarHost(CMainFrameRelayStatic& host, QWidget* pParent, UINT nID)
{
    host.setObjectName(ControlName("static", nID));
    // The rectangle is empty because OnSize gives the host its place.
    host.Create(WS_CHILD | WS_VISIBLE, QRect(), pParent, nID);
}

} // namespace

CMainHeader::CMainHeader(QWidget* parent) : QWidget(parent)
{
    OnCreate();
}

CMainHeader::~CMainHeader() = default;

CLumarionDoc* CMainHeader::GetDocument() const
{
    return dynamic_cast<CLumarionDoc*>(CView::GetDocument());
}

int CMainHeader::OnCreate()
{
    // Set before the labels are made, so that they are sized in this font. OnSize measures the
    // captions with font() too, and the two have to agree.
    setFont(HeaderBarFont());

    m_pDatabaseLabel = MakeHeaderLabel(this, IDC_HEADER_DATABASE_LABEL, QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ"));
    m_pQueryLabel = MakeHeaderLabel(this, IDC_HEADER_QUERY_LABEL, QStringLiteral("ｸｴﾘｰ"));
    m_pFilterLabel = MakeHeaderLabel(this, IDC_HEADER_FILTER_LABEL, QStringLiteral("ﾌｨﾙﾀ"));
    m_pDatabaseCombo = MakeHeaderCombo(this, IDC_HEADER_DATABASE);
    m_pQueryCombo = MakeHeaderCombo(this, IDC_HEADER_QUERY);
    m_pViewerDatabaseCombo = MakeHeaderCombo(this, IDC_HEADER_VIEWER_DATABASE);
    m_pFilterCombo = MakeHeaderCombo(this, IDC_HEADER_FILTER);

    MakeBarHost(m_wndSearchBarHost, this, IDC_HEADER_SEARCH_HOST);
    CreateBarToolBar(m_wndSearchBar, &m_wndSearchBarHost, IDC_HEADER_SEARCH_BAR, IDB_SEARCH_BAR, 3, kSearchButtons);
    MakeBarHost(m_wndAddBarHost, this, IDC_HEADER_ADD_HOST);
    CreateBarToolBar(m_wndAddBar, &m_wndAddBarHost, IDC_HEADER_ADD_BAR, IDR_TOOLBAR_ADD_SELECTED, 1, kAddButtons);
    MakeBarHost(m_wndFilterBarHost, this, IDC_HEADER_FILTER_HOST);
    CreateBarToolBar(m_wndFilterBar, &m_wndFilterBarHost, IDC_HEADER_FILTER_BAR, IDB_FILTER_BAR, 2, kFilterButtons);

    // activated reports a choice by the user, not a change made by code, so filling or setting a
    // combo does not run these handlers. The combo that was used is passed first, its counterpart
    // from the other mode second.
    connect(m_pDatabaseCombo, &QComboBox::activated, this,
            [this] { OnDatabaseSelEndOk(m_pDatabaseCombo, m_pViewerDatabaseCombo); });
    connect(m_pViewerDatabaseCombo, &QComboBox::activated, this,
            [this] { OnDatabaseSelEndOk(m_pViewerDatabaseCombo, m_pDatabaseCombo); });
    connect(m_pFilterCombo, &QComboBox::activated, this, [this] { OnFilterSelEndOk(); });

    // Comes last because it shows or hides the controls, which must all exist by then.
    SetMode(0);
    return 0;
}

// An id other than these four gives null, so the caller has to check.
QComboBox* CMainHeader::GetCombo(UINT nID) const
{
    switch (nID) {
    case IDC_HEADER_DATABASE: return m_pDatabaseCombo;
    case IDC_HEADER_QUERY: return m_pQueryCombo;
    case IDC_HEADER_VIEWER_DATABASE: return m_pViewerDatabaseCombo;
    case IDC_HEADER_FILTER: return m_pFilterCombo;
    default: return nullptr;
    }
}

void CMainHeader::SetMode(int nMode)
{
    // 0 is catalogue mode; any other value counts as file-viewer mode.
    m_bCatalogueMode = nMode == 0;
    const bool bCatalogue = m_bCatalogueMode;
    for (QWidget* pWnd : {static_cast<QWidget*>(m_pDatabaseCombo), static_cast<QWidget*>(m_pQueryCombo),
                          static_cast<QWidget*>(&m_wndSearchBarHost), static_cast<QWidget*>(m_pQueryLabel)})
        pWnd->setVisible(bCatalogue);
    for (QWidget* pWnd : {static_cast<QWidget*>(m_pViewerDatabaseCombo), static_cast<QWidget*>(m_pFilterCombo),
                          static_cast<QWidget*>(&m_wndAddBarHost), static_cast<QWidget*>(&m_wndFilterBarHost),
                          static_cast<QWidget*>(m_pFilterLabel)})
        pWnd->setVisible(!bCatalogue);
    // The database label serves both modes, standing before whichever database combo is visible.
    m_pDatabaseLabel->show();
    update();
}

// Places the controls of both modes on every resize, hidden ones included, so SetMode can swap
// them without a new layout.
void CMainHeader::OnSize(int cx, int cy)
{
    const QFontMetrics fm(font());
    const int th = fm.height();
    const int twDatabase = fm.horizontalAdvance(m_pDatabaseLabel->text());
    const int twQuery = fm.horizontalAdvance(m_pQueryLabel->text());
    const int twFilter = fm.horizontalAdvance(m_pFilterLabel->text());
    const int yCombo = (cy - kHeaderComboHeight) / 2;
    const int yLabel = (cy - th) / 2;
    // With the top at 4 this leaves one row free below the bars, the one where the background has
    // its shadow line.
    const int cyBar = cy - 5;

    // Catalogue mode: database and query combos share the width less the
    // search bar; file-viewer mode: database and filter combos less the
    // add and filter bars.
    const int a = twDatabase + 5;
    // For cx 685 and a 50-pixel caption, a is 55 and half the shared width is 300, so the combo is
    // 243 wide and ends at 298. In a narrow header the width stays at 40 and the combo reaches
    // past its half.
    const int w1 = std::max(40, (cx - 85) / 2 - a - 2);
    const int w3 = std::max(40, (cx - 71) / 2 - a - 2);
    // The first value wins once w1 is held at 40. With cx 185, a 55 and a 30-pixel query caption
    // it gives 130 against 85, which keeps the query combo clear of the database combo ending at
    // 95 and of the label between them.
    const int q = std::max(twQuery + w1 + a + 5, twQuery + (cx - 85) / 2 + 5);
    const int w2 = std::max(40, (cx - 85) / 2 - twQuery - 7);
    // The 30 is made up of a 3-pixel gap, the 25-pixel add bar and 2 pixels between the filter
    // label and its combo.
    const int f = std::max(a + w3 + twFilter + 30, twFilter + (cx - 71) / 2 + 30);
    // Taking 85 here, not 71, lets the filter bar fit. For cx 685 and a 30-pixel caption f is 367
    // and wf 263, so the bar runs from 635 to 681; with 71 it would end at 688, beyond the edge.
    const int wf = std::max(40, (cx - 85) / 2 - twFilter - 7);

    m_pDatabaseLabel->setGeometry(3, yLabel, twDatabase, th);
    m_pDatabaseCombo->setGeometry(a, yCombo, w1, kHeaderComboHeight);
    m_pViewerDatabaseCombo->setGeometry(a, yCombo, w3, kHeaderComboHeight);
    m_wndAddBarHost.setGeometry(a + w3 + 3, 4, kAddBarWidth, cyBar);
    // Ends 2 pixels before the query combo, whichever of the two values wins, since q is built
    // from the same pair.
    m_pQueryLabel->setGeometry(std::max(twDatabase + w1 + 8, (cx - 85) / 2 + 3), yLabel, twQuery, th);
    m_pFilterLabel->setGeometry(std::max(a + w3 + 28, (cx - 71) / 2 + 28), yLabel, twFilter, th);
    m_pQueryCombo->setGeometry(q, yCombo, w2, kHeaderComboHeight);
    m_pFilterCombo->setGeometry(f, yCombo, wf, kHeaderComboHeight);
    m_wndSearchBarHost.setGeometry(q + w2 + 5, 4, kSearchBarWidth, cyBar);
    m_wndFilterBarHost.setGeometry(f + wf + 5, 4, kFilterBarWidth, cyBar);
}

void CMainHeader::resizeEvent(QResizeEvent* event)
{
    OnSize(event->size().width(), event->size().height());
}

void CMainHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintHeaderBackground(painter, rect());
}

LRESULT CMainHeader::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both database messages end here with their handler's result and are not passed on to CView.
    switch (message) {
    case UM_DATABASE_CLOSED: return OnDatabaseClosed();
    case UM_DATABASE_OPENED: return OnDatabaseOpened();
    default: return CView::WindowProc(message, wParam, lParam);
    }
}
