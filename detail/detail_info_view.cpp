/*
 * Shows the facts of the record's file in two one-row lists, each under its own header: columns
 * common to all files, and columns that depend on the file's kind. OnInitialUpdate fetches a
 * pointer to the frame's own record, and UpdateInfo reads through it, so UpdateInfo has to run
 * again after the frame loads another record. It fills both rows, or hides the controls and leaves
 * an error text for paintEvent. The view scrolls headers and lists together by moving them, and
 * keeps column widths changed by the user for each kind.
 */
#include "detail/detail_info_view.h"

#include "app/info_list_ctrl.h"
#include "app/paired_header_ctrl.h"
#include "app/ui_font.h"
#include "data/field_items.h"
#include "detail/detail_record.h"
#include "fileview/file_info_rows.h"
#include "fileview/paths/file_kinds.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/string_table.h"
#include "platform/core/winstyles.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QPainter>
#include <QScrollBar>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

constexpr int kRowHeight = 15;
// Four rows of kRowHeight: header, list, header, list. The two constants must change together, as
// the vertical scroll range is taken from this one.
constexpr int kControlsHeight = 60;
constexpr int kHorizontalLine = 5;
constexpr int kHorizontalPage = 20;
constexpr int kVerticalLine = 2;
constexpr int kVerticalPage = 10;
constexpr WORD kKindWidth = 120;

// The general columns: titles, alignments and widths.
constexpr UINT kGeneralTitles[] = {IDS_INFO_FILE_NAME, IDS_INFO_LOCATION, IDS_IMPORT_COLUMN_SIZE, IDS_INFO_CREATED,
                                   IDS_INFO_MODIFIED,  IDS_INFO_ACCESSED, IDS_INFO_READ_ONLY,     IDS_INFO_ARCHIVE,
                                   IDS_INFO_HIDDEN,    IDS_INFO_SYSTEM};
constexpr WORD kGeneralFormats[] = {HDF_LEFT,   HDF_LEFT,   HDF_RIGHT,  HDF_CENTER, HDF_CENTER,
                                    HDF_CENTER, HDF_CENTER, HDF_CENTER, HDF_CENTER, HDF_CENTER};
constexpr WORD kGeneralWidths[] = {120, 200, 100, 120, 120, 120, 32, 32, 32, 32};
// Counted from the titles alone, and used for the widths and formats too. The three tables must
// stay equally long and in the same order, or the setup would read past the end of a shorter one.
constexpr int kGeneralColumns = int(std::size(kGeneralTitles));

void SetupList(CInfoListCtrl* pList, CPairedHeaderCtrl* pHeader, UINT nListID, UINT nHeaderID)
{
    pList->setObjectName(ControlName("list", nListID));
    pList->setHeaderHidden(true);
    pList->setRootIsDecorated(false);
    pList->setIndentation(0);
    pList->setUniformRowHeights(true);
    // The lists never scroll by themselves. The view moves each list together with its header,
    // which keeps the columns under their titles.
    pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pList->setSelectionMode(QAbstractItemView::NoSelection);
    pHeader->setObjectName(ControlName("header", nHeaderID));
    pHeader->m_pPairedList = pList;
    // Takes the list's font as it is now, so the list must have its final font before this call.
    pHeader->setFont(pList->font());
}

} // namespace

// The four controls are children of the viewport, which deletes them; the destructor has nothing
// to free.
CDetailInfoView::CDetailInfoView(QWidget* pParent)
    : QAbstractScrollArea(pParent)
    , m_pGeneralHeader(new CPairedHeaderCtrl(viewport()))
    , m_pGeneralList(new CInfoListCtrl(viewport()))
    , m_pKindHeader(new CPairedHeaderCtrl(viewport()))
    , m_pKindList(new CInfoListCtrl(viewport()))
{
    setObjectName(QStringLiteral("detail_info_view"));
    setFrameShape(QFrame::NoFrame);
    const QFont font = UiFont(12);
    // Before SetupList, which copies the font to the headers.
    for (QWidget* p : {static_cast<QWidget*>(m_pGeneralList), static_cast<QWidget*>(m_pKindList)})
        p->setFont(font);
    SetupList(m_pGeneralList, m_pGeneralHeader, IDC_INFO_GENERAL_LIST, IDC_INFO_GENERAL_HEADER);
    SetupList(m_pKindList, m_pKindHeader, IDC_INFO_KIND_LIST, IDC_INFO_KIND_HEADER);
    // Created with an empty rectangle; LayoutControls gives the controls their places.
    m_pGeneralHeader->Create(WS_CHILD | WS_VISIBLE, QRect(), viewport(), IDC_INFO_GENERAL_HEADER);
    m_pKindHeader->Create(WS_CHILD | WS_VISIBLE, QRect(), viewport(), IDC_INFO_KIND_HEADER);

    // The general columns, created once.
    m_layoutGeneral.Init(kGeneralColumns, m_pGeneralList, m_pGeneralHeader);
    m_layoutGeneral.SetWidths(kGeneralColumns, kGeneralWidths);
    m_layoutGeneral.SetFormats(kGeneralColumns, kGeneralFormats);
    QStringList generalTitles;
    for (UINT nTitle : kGeneralTitles)
        generalTitles << InfoColumnTitle(nTitle);
    m_layoutGeneral.ApplyTitles(generalTitles);
    InitLayouts();
    // Gives the second header columns before any record is known. UpdateInfo replaces them when
    // the record is of another kind.
    ShowKindColumns(FILE_KIND_IMAGE);

    horizontalScrollBar()->setSingleStep(kHorizontalLine);
    verticalScrollBar()->setSingleStep(kVerticalLine);
    // A page is 20 pixels sideways and 10 up and down, whatever the bars'
    // page (the visible part) is.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int nAction) {
        // Qt emits this signal after it has set the slider position but before the value follows,
        // so value() is still the old one and the position set here replaces Qt's own page step.
        // With a maximum of 100, a page right from 30 goes to 50, and from 90 to 100.
        QScrollBar* pBar = horizontalScrollBar();
        if (nAction == QAbstractSlider::SliderPageStepAdd)
            pBar->setSliderPosition(std::min(pBar->value() + kHorizontalPage, pBar->maximum()));
        else if (nAction == QAbstractSlider::SliderPageStepSub)
            pBar->setSliderPosition(std::max(pBar->value() - kHorizontalPage, 0));
    });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int nAction) {
        // Same method with steps of 10: a page up from 4 stops at 0.
        QScrollBar* pBar = verticalScrollBar();
        if (nAction == QAbstractSlider::SliderPageStepAdd)
            pBar->setSliderPosition(std::min(pBar->value() + kVerticalPage, pBar->maximum()));
        else if (nAction == QAbstractSlider::SliderPageStepSub)
            pBar->setSliderPosition(std::max(pBar->value() - kVerticalPage, 0));
    });
}

CDetailInfoView::~CDetailInfoView() = default;

// A program whose extension is not EXE, in either case, counts as a shortcut: "exe" stays a
// program, "lnk" or an empty extension does not. Other types are used directly as file kinds, so
// the two sets of numbers must agree.
int InfoKindOf(const DetailRecord& record)
{
    if (record.Type == RECTYPE_PROGRAM && record.Extention.toUpper() != QLatin1String("EXE"))
        return FILE_KIND_SHORTCUT;
    return int(record.Type);
}

// Prepares one layout for each kind. They all share the same list and header, so nothing shows
// until ShowKindColumns applies the titles of one of them.
void CDetailInfoView::InitLayouts()
{
    for (const int nKind : InfoKinds()) {
        CListColumnLayout& layout = m_layouts[nKind];
        const std::vector<WORD> formats = KindColumnFormats(nKind);
        // The number of formats decides the number of columns, so the widths are made to match it.
        const int nColumns = int(formats.size());
        layout.Init(nColumns, m_pKindList, m_pKindHeader);
        const std::vector<WORD> widths(size_t(nColumns), kKindWidth);
        layout.SetWidths(nColumns, widths.data());
        layout.SetFormats(nColumns, formats.data());
    }
}

void CDetailInfoView::OnInitialUpdate()
{
    // A pointer into the frame, not a copy. If it is null, UpdateInfo hides the controls.
    m_pRecord = reinterpret_cast<const DetailRecord*>(
        SendMessageTo(CFrameWnd::FromWidget(this), UM_GET_DETAIL_RECORD));
    UpdateInfo();
}

void CDetailInfoView::ShowKindColumns(int nKind)
{
    auto it = m_layouts.find(nKind);
    // An unknown kind leaves the present columns in place. A kind already shown is not built
    // again, unless the header is still empty, which lets the very first call through.
    if (it == m_layouts.end() || (nKind == m_nShownKind && m_pKindHeader->GetItemCount() > 0))
        return;
    it->second.ApplyTitles(KindColumnTitles(nKind));
    m_nShownKind = nKind;
}

void CDetailInfoView::ShowControls(bool bShow)
{
    for (QWidget* p : {static_cast<QWidget*>(m_pGeneralHeader), static_cast<QWidget*>(m_pGeneralList),
                       static_cast<QWidget*>(m_pKindHeader), static_cast<QWidget*>(m_pKindList)})
        p->setVisible(bShow);
}

void CDetailInfoView::SetRow(CInfoListCtrl* pList, const QStringList& values, const std::vector<WORD>& formats)
{
    // Removes the row but keeps the columns, whose number drives the loop below.
    pList->clear();
    auto* pItem = new QTreeWidgetItem(pList);
    for (int i = 0; i < pList->columnCount(); ++i) {
        // Values and formats may be shorter than the columns: with 5 columns and 3 values the last
        // two cells are empty, and a column without a format is aligned left. Surplus values are
        // dropped.
        pItem->setText(i, i < values.size() ? values[i] : QString());
        pItem->setTextAlignment(i, Qt::Alignment(AlignmentOfFormat(i < int(formats.size()) ? formats[size_t(i)] : HDF_LEFT)));
    }
}

void CDetailInfoView::UpdateInfo()
{
    // Otherwise paintEvent would go on drawing the message of the record before.
    m_strError.clear();
    if (!m_pRecord) {
        ShowControls(false);
        return;
    }
    const QString strPath = m_pRecord->OriginalPath;
    const QStringList general = GeneralRowTexts(m_pRecord->OriginalName, strPath);
    // No general facts means that the file was not found. The path goes into the message, and the
    // controls are hidden because the text is painted on the viewport beneath them.
    if (general.isEmpty()) {
        m_strError = LoadResString(IDS_FILE_NOT_FOUND).replace(QLatin1String("%s"), strPath);
        ShowControls(false);
        viewport()->update();
        return;
    }
    ShowControls(true);
    SetRow(m_pGeneralList, general, m_layoutGeneral.m_arrFormats);
    const int nKind = InfoKindOf(*m_pRecord);
    // Must come before the second SetRow, which fills as many cells as the list has columns at
    // that moment.
    ShowKindColumns(nKind);
    auto it = m_layouts.find(nKind);
    // A video's facts are the record's own.
    const DetailRecord& record = *m_pRecord;
    const QStringList kind = KindRowTexts(nKind, strPath, record.Extention, [&record](VideoInfoRequest* pRequest) {
        pRequest->m_nPlayTime = record.PlayTime;
        pRequest->m_nFrames = record.FrameNum;
        pRequest->m_nWidth = record.Width;
        pRequest->m_nHeight = record.Height;
        return true;
    });
    // A kind without a layout passes no formats, so its cells are aligned left.
    SetRow(m_pKindList, kind, it != m_layouts.end() ? it->second.m_arrFormats : std::vector<WORD>{});
    // The new columns may have another total width.
    UpdateScrollRanges();
    viewport()->update();
}

LRESULT CDetailInfoView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_HEADER_WIDTH_CHANGED) {
        OnHeaderWidthChanged(reinterpret_cast<const NMHEADER*>(wParam));
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}

void CDetailInfoView::OnHeaderWidthChanged(const NMHEADER* pHeader)
{
    // Needed for either header, since the wider of the two sets the horizontal range.
    UpdateScrollRanges();
    // Only the kind columns are rebuilt when records change, so only their widths have to be
    // remembered.
    if (!pHeader || pHeader->hdr.hwndFrom != m_pKindHeader || !pHeader->pitem)
        return;
    // The next record of this kind gets the same widths.
    auto it = m_layouts.find(m_nShownKind);
    // The index is checked because it comes with the message. A negative width is stored as 0, as
    // it would turn into a large number in a WORD.
    if (it != m_layouts.end() && pHeader->iItem >= 0 && pHeader->iItem < it->second.m_nColumns)
        it->second.m_arrWidths[size_t(pHeader->iItem)] = WORD(std::max(0, pHeader->pitem->cxy));
}

// --- layout and scrolling ---------------------------------------------------------

void CDetailInfoView::UpdateScrollRanges()
{
    const int cx = viewport()->width();
    const int cy = viewport()->height();
    const int nTotal = std::max(m_pGeneralHeader->GetTotalWidth(), m_pKindHeader->GetTotalWidth());
    QScrollBar* pH = horizontalScrollBar();
    pH->setPageStep(std::max(cx, 1));
    // The initial general columns add up to 908 pixels. When the kind columns need less, a
    // viewport 600 wide gives a range of 0 to 308, and one of 908 or more gives no scrolling.
    pH->setRange(0, std::max(0, nTotal - cx));
    QScrollBar* pV = verticalScrollBar();
    pV->setPageStep(std::max(cy, 1));
    pV->setRange(0, std::max(0, kControlsHeight - cy));
    // Called directly because a new range that leaves the bars' values alone causes no scroll
    // call.
    LayoutControls();
}

void CDetailInfoView::LayoutControls()
{
    const int cx = viewport()->width();
    const int cy = viewport()->height();
    const int x = -horizontalScrollBar()->value();
    const int y = -verticalScrollBar()->value();
    // Reaches at least the viewport's right edge when scrolled: with the view 600 wide and moved
    // by 100 the width is 700 or more, so no strip stays bare.
    const int nWidth = std::max(cx - x, std::max(m_pGeneralHeader->GetTotalWidth(), m_pKindHeader->GetTotalWidth()));
    m_pGeneralHeader->setGeometry(x, y, nWidth, kRowHeight);
    m_pGeneralList->setGeometry(x, y + kRowHeight, nWidth, kRowHeight);
    m_pKindHeader->setGeometry(x, y + 2 * kRowHeight, nWidth, kRowHeight);
    // The last list takes the height that is left, but at least one row: a viewport 100 high gives
    // 55, one of 40 gives 15.
    m_pKindList->setGeometry(x, y + 3 * kRowHeight, nWidth, std::max(cy - 3 * kRowHeight, kRowHeight));
}

void CDetailInfoView::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    // Each resize goes back to the top left corner before the ranges are worked out for the new
    // size.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    UpdateScrollRanges();
}

void CDetailInfoView::scrollContentsBy(int, int)
{
    // The distances are not needed: the controls are placed from the bars' current values.
    LayoutControls();
}

void CDetailInfoView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (m_strError.isEmpty())
        return;
    painter.setFont(m_pGeneralList->font());
    painter.setPen(palette().color(QPalette::Text));
    // drawText takes the baseline, so adding the ascent puts the top of the text 2 pixels below
    // the edge.
    painter.drawText(QPoint(2, 2 + painter.fontMetrics().ascent()), m_strError);
}
