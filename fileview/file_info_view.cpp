/*
 * Keeps two pairs of header and list on a canvas inside a scroll area and refills them for the
 * file handed to ShowFileInfo. FillFileInfo leads the work: the general row decides whether the
 * file can be shown, then ShowKindPanel finds the kind, swaps the column set if it differs from
 * the one on display, and fills the kind row. One list and one header serve every kind, so
 * m_nShownKind must name the layout whose columns they hold, as width changes are stored under it.
 * The canvas has no class of its own: eventFilter places the controls when it is resized and draws
 * the message when it is painted.
 */
#include "fileview/file_info_view.h"

#include "fileview/file_info_rows.h"
#include "fileview/paths/file_kinds.h"
#include "fileview/paths/path_names.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/winstyles.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <array>

namespace {

constexpr int kBarHeight = 15;
// Four bars of kBarHeight: two headers and two one-row lists. Change both constants together.
constexpr int kTotalHeight = 60;

// The general row's columns: title, alignment, width.
struct GeneralColumn {
    UINT nTitle;
    WORD nFormat;
    WORD nWidth;
};
// The order is that of the texts from GeneralRowTexts, which SetRow assigns by position.
constexpr GeneralColumn kGeneralColumns[] = {
    {IDS_INFO_FILE_NAME, HDF_LEFT, 120},   {IDS_INFO_LOCATION, HDF_LEFT, 150},
    {IDS_IMPORT_COLUMN_SIZE, HDF_RIGHT, 80}, {IDS_INFO_CREATED, HDF_CENTER, 120},
    {IDS_INFO_MODIFIED, HDF_CENTER, 120},  {IDS_INFO_ACCESSED, HDF_CENTER, 120},
    {IDS_INFO_READ_ONLY, HDF_CENTER, 32},  {IDS_INFO_ARCHIVE, HDF_CENTER, 32},
    {IDS_INFO_HIDDEN, HDF_CENTER, 32},     {IDS_INFO_SYSTEM, HDF_CENTER, 32},
};

constexpr WORD kKindWidth = 120;

// The list's own header is hidden because the paired header control above shows the titles. No
// indentation, root decoration or stretched last column, so that the cells keep the left edges and
// widths of that header's columns.
void PrepareList(CInfoListCtrl& list, QWidget* pParent, UINT nID)
{
    list.setParent(pParent);
    list.setObjectName(QStringLiteral("list_%1").arg(nID));
    list.setHeaderHidden(true);
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setFrameShape(QFrame::NoFrame);
    list.setIndentation(0);
    list.header()->setStretchLastSection(false);
    list.setStyleSheet(QStringLiteral("QTreeView::item { padding: 0px; }"));
}

} // namespace

CFileInfoView::CFileInfoView(QWidget* parent) : QScrollArea(parent), m_pCanvas(new QWidget)
{
    for (const int nKind : InfoKinds()) {
        CListColumnLayout* pLayout = LayoutOf(nKind);
        const std::vector<WORD> formats = KindColumnFormats(nKind);
        const int nCount = int(formats.size());
        // All six layouts are tied to the same list and header. They must be set up before
        // OnCreate, which applies the picture layout's titles.
        pLayout->Init(nCount, &m_listKind, &m_hdrKind);
        const std::vector<WORD> widths(size_t(nCount), kKindWidth);
        pLayout->SetWidths(nCount, widths.data());
        pLayout->SetFormats(nCount, formats.data());
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(m_pCanvas);
    // The canvas reports its resizes and paints through this filter; without it the controls would
    // get no geometry.
    m_pCanvas->installEventFilter(this);
    OnCreate();
}

CFileInfoView::~CFileInfoView()
{
    // The lists and headers are destroyed after this body and before the base class deletes the
    // canvas. Without the removal, a canvas event in between could reach eventFilter and touch
    // controls that are already gone.
    m_pCanvas->removeEventFilter(this);
}

// Any code without a layout of its own shares the one of "other", matching the fallback in
// KindColumnTitles and KindColumnFormats.
CListColumnLayout* CFileInfoView::LayoutOf(int nKind)
{
    switch (nKind) {
    case FILE_KIND_IMAGE: return &m_layoutImage;
    case FILE_KIND_SOUND: return &m_layoutSound;
    case FILE_KIND_VIDEO: return &m_layoutVideo;
    case FILE_KIND_PROGRAM: return &m_layoutProgram;
    case FILE_KIND_SHORTCUT: return &m_layoutShortcut;
    default: return &m_layoutOther;
    }
}

int CFileInfoView::OnCreate()
{
    PrepareList(m_listGeneral, m_pCanvas, IDC_INFO_GENERAL_LIST);
    PrepareList(m_listKind, m_pCanvas, IDC_INFO_KIND_LIST);
    m_hdrGeneral.Create(WS_CHILD | WS_VISIBLE, QRect(), m_pCanvas, IDC_INFO_GENERAL_HEADER);
    m_hdrKind.Create(WS_CHILD | WS_VISIBLE, QRect(), m_pCanvas, IDC_INFO_KIND_HEADER);
    m_hdrGeneral.m_pPairedList = &m_listGeneral;
    m_hdrKind.m_pPairedList = &m_listKind;
    m_hdrGeneral.setFont(m_listGeneral.font());
    m_hdrKind.setFont(m_listGeneral.font());
    InitGeneralList();
    InitKindList();
    return 0;
}

void CFileInfoView::InitGeneralList()
{
    // The column count has to be set before SetRow, which loops over the list's columns.
    m_listGeneral.setColumnCount(int(std::size(kGeneralColumns)));
    for (int i = 0; i < int(std::size(kGeneralColumns)); ++i) {
        const GeneralColumn& column = kGeneralColumns[i];
        m_listGeneral.setColumnWidth(i, column.nWidth);
        HDITEM item;
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = column.nWidth;
        item.pszText = InfoColumnTitle(column.nTitle);
        item.fmt = column.nFormat;
        m_hdrGeneral.InsertItem(i, &item);
    }
    SetRow(m_listGeneral, {}, {});
}

void CFileInfoView::InitKindList()
{
    // Picture columns come first because m_nShownKind starts at 1, the picture code; a first file
    // of that kind then needs no rebuild.
    m_layoutImage.ApplyTitles(KindColumnTitles(FILE_KIND_IMAGE));
    SetRow(m_listKind, {}, m_layoutImage.m_arrFormats);
}

// Replaces the row, which the list owns and clear() deletes; the columns stay. Missing texts
// become empty cells and missing formats align left, so empty lists give a blank row.
void CFileInfoView::SetRow(CInfoListCtrl& list, const QStringList& texts, const std::vector<WORD>& formats)
{
    list.clear();
    auto* pItem = new QTreeWidgetItem(&list);
    for (int i = 0; i < list.columnCount(); ++i) {
        pItem->setText(i, texts.value(i));
        pItem->setTextAlignment(i, Qt::Alignment(AlignmentOfFormat(i < int(formats.size()) ? formats[size_t(i)] : HDF_LEFT)));
    }
}

void CFileInfoView::OnInitialUpdate()
{
    UpdateScrollSizes();
    verticalScrollBar()->setValue(0);
    m_pCanvas->update();
}

LRESULT CFileInfoView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The header's notification pointer travels in wParam.
    if (message == UM_HEADER_WIDTH_CHANGED)
        return OnHeaderItemChanged(reinterpret_cast<const NMHEADER*>(wParam));
    return CView::WindowProc(message, wParam, lParam);
}

int CFileInfoView::GetFileKind(const QString& strPath)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::GetFileKind(strPath);
}

void CFileInfoView::ShowFileInfo(const SelectedFileInfo* pInfo)
{
    FillFileInfo(pInfo);
}

void CFileInfoView::RememberPosition()
{
    if (const int nPos = verticalScrollBar()->value(); nPos != 0)
        m_nSavedScrollPos = nPos;
}

void CFileInfoView::SetScrollHeight(int nHeight)
{
    // The range follows at once, so that a position set next is kept.
    m_pCanvas->setMinimumHeight(nHeight);
    // With a viewport 40 high and nHeight 60 the canvas becomes 60 high, which leaves a scroll
    // range of 20. A viewport of 100 gives a canvas of 100 and no range.
    m_pCanvas->resize(viewport()->width(), std::max(viewport()->height(), nHeight));
}

void CFileInfoView::ShowNothing()
{
    // Must come before the height is set to 0: that removes the scroll range and pulls the
    // position to 0, which RememberPosition does not store.
    RememberPosition();
    SetScrollHeight(0);
    verticalScrollBar()->setValue(0);
    ShowPanels(FALSE);
}

void CFileInfoView::FillFileInfo(const SelectedFileInfo* pInfo)
{
    // Cleared first, so that the message of an earlier file is not drawn behind the new rows.
    m_strMessage.clear();
    if (!pInfo) {
        ShowNothing();
        m_pCanvas->update();
        return;
    }
    m_strPath = pInfo->m_strPath;
    m_strName = pInfo->m_strName;
    m_strExt = GetExtension(m_strPath, FALSE);

    const QStringList general = GeneralRowTexts(m_strName, m_strPath);
    // On this path the kind list and m_nShownKind are left alone, so they still match each other
    // for the next file.
    if (general.isEmpty()) {
        m_strMessage = LoadResString(IDS_FILE_NOT_FOUND).replace(QLatin1String("%s"), m_strPath);
        ShowNothing();
        m_pCanvas->update();
        return;
    }
    ShowPanels(TRUE);
    std::vector<WORD> generalFormats;
    for (const GeneralColumn& column : kGeneralColumns)
        generalFormats.push_back(column.nFormat);
    SetRow(m_listGeneral, general, generalFormats);

    ShowKindPanel();
    // Set only after ShowKindPanel, which compares the old value with the new kind to decide on a
    // rebuild.
    m_nShownKind = m_nKind;
    UpdateScrollSizes();
    // The range must be set before the position, or the scroll bar would clamp the saved value to
    // the old range.
    verticalScrollBar()->setValue(m_nSavedScrollPos);
    m_pCanvas->update();
}

void CFileInfoView::ShowKindPanel()
{
    m_nKind = GetFileKind(m_strPath);
    if (m_nShownKind != m_nKind)
        SetupKindColumns(m_nKind);
    CWnd* pFrame = CFrameWnd::FromWidget(this);
    const QStringList texts = KindRowTexts(m_nKind, m_strPath, m_strExt, [pFrame](VideoInfoRequest* pRequest) {
        // The message carries the address of VideoRow's local request, so it has to be sent and
        // answered at once, not posted. The result 0 means that it was filled.
        return SendMessageTo(pFrame, UM_GET_VIDEO_INFO, reinterpret_cast<WPARAM>(pRequest)) == 0;
    });
    SetRow(m_listKind, texts, LayoutOf(m_nKind)->m_arrFormats);
}

void CFileInfoView::SetupKindColumns(int nKind)
{
    LayoutOf(nKind)->ApplyTitles(KindColumnTitles(nKind));
    SetRow(m_listKind, {}, LayoutOf(nKind)->m_arrFormats);
    UpdateScrollSizes();
}

void CFileInfoView::ShowPanels(BOOL bShow)
{
    for (QWidget* pControl : std::array<QWidget*, 4>{&m_hdrGeneral, &m_listGeneral, &m_hdrKind, &m_listKind})
        pControl->setVisible(bShow);
}

void CFileInfoView::UpdateScrollSizes()
{
    // Never sideways; vertically only when lower than the four controls.
    SetScrollHeight(kTotalHeight);
    verticalScrollBar()->setSingleStep(kBarHeight);
    verticalScrollBar()->setPageStep(kBarHeight);
}

void CFileInfoView::LayoutControls(int cx, int cy)
{
    m_hdrGeneral.setGeometry(0, 0, cx, kBarHeight);
    m_listGeneral.setGeometry(0, kBarHeight, cx, kBarHeight);
    m_hdrKind.setGeometry(0, 2 * kBarHeight, cx, kBarHeight);
    // The last list takes the height that is left: a canvas 100 high gives it 100 - 45 = 55, one
    // of 60 gives it 15, and it never gets less than one bar.
    m_listKind.setGeometry(0, 3 * kBarHeight, cx, std::max(cy - 3 * kBarHeight, kBarHeight));
}

LRESULT CFileInfoView::OnHeaderItemChanged(const NMHEADER* pNotify)
{
    UpdateScrollSizes();
    // Widths of the general header are not stored. A notification without item data has no width
    // to take.
    if (!pNotify || pNotify->hdr.hwndFrom == &m_hdrGeneral || !pNotify->pitem)
        return 0;
    CListColumnLayout* pLayout = LayoutOf(m_nShownKind);
    // The index is checked against the shown kind's own column count, which differs between kinds:
    // five for programs, three for shortcuts.
    if (pNotify->iItem >= 0 && pNotify->iItem < pLayout->m_nColumns)
        pLayout->m_arrWidths[size_t(pNotify->iItem)] = WORD(pNotify->pitem->cxy);
    return 0;
}

void CFileInfoView::OnDraw(QPainter* pDC)
{
    if (m_strMessage.isEmpty())
        return;
    pDC->setFont(m_listGeneral.font());
    pDC->setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(m_listGeneral.font());
    // drawText takes the baseline, so the ascent is added to put the top of the text 2 pixels
    // below the edge.
    pDC->drawText(QPoint(2, 2 + fm.ascent()), m_strMessage);
}

bool CFileInfoView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pCanvas) {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            LayoutControls(size.width(), size.height());
        } else if (event->type() == QEvent::Paint) {
            QPainter painter(m_pCanvas);
            OnDraw(&painter);
            // Returning true ends the paint here; a resize goes on to the base class, which the
            // scroll area may need.
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
