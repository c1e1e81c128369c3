// The file list: its views, the listing, the thumbnails and the selection.
// What the user does with the rows (opening, the context menu, dragging,
// sounds, the path list) is in file_view_actions.cpp.

#include "fileview/file_view.h"

#include "fileview/file_list_model.h"
#include "fileview/folder_lister.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/msg/wnd.h"
#include "res/command_ids.h"
#include "res/messages.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTimerEvent>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int kRetryMs = 200;
constexpr int kListingThumbnailThreads = 0; // the cache's own choice by the cores
// A report row holds its 32-pixel square.
constexpr int kReportRowHeight = 34;
constexpr int kColumnWidths[FILE_COLUMN_COUNT] = {192, 96, 128};
// Room for a name under a large icon and beside a small one.
constexpr int kIconTextWidth = 40;
constexpr int kIconTextHeight = 34;
constexpr int kSmallIconTextWidth = 150;

QPixmap BlankSquare(int nSide)
{
    QPixmap square(nSide, nSide);
    square.fill(Qt::white);
    return square;
}

// Draws each row's picture (column 0) in front of its text: the picture is
// put in only when the row is painted, so nothing is asked for while the
// views merely measure their rows.
class FileRowDelegate : public QStyledItemDelegate {
public:
    explicit FileRowDelegate(CFileView* pView) : QStyledItemDelegate(pView), m_pView(pView) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (index.column() == FILE_COLUMN_NAME)
            opt.icon = QIcon(m_pView->RowPicture(index.row()));
        const QWidget* pWidget = option.widget;
        QStyle* pStyle = pWidget ? pWidget->style() : nullptr;
        if (pStyle)
            pStyle->drawControl(QStyle::CE_ItemViewItem, &opt, painter, pWidget);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Icons sit in cells of one size, as a list control lays them out.
        const QSize cell = m_pView->IconCellSize();
        return cell.isValid() ? cell : QStyledItemDelegate::sizeHint(option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != FILE_COLUMN_NAME)
            return;
        const int nSide = m_pView->m_nThumbSize;
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(nSide, nSide);
        option->icon = m_pView->BlankIcon();
        // Names stand centred under large icons.
        if (m_pView->GetListStyle() == CFileView::STYLE_ICON)
            option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }

private:
    CFileView* m_pView;
};

} // namespace

CFileView::CFileView(QWidget* parent)
    : QWidget(parent)
    , m_ilLarge(BlankSquare(100))
    , m_ilMiddle(BlankSquare(64))
    , m_ilSmall(BlankSquare(32))
    , m_iconLarge(m_ilLarge)
    , m_iconMiddle(m_ilMiddle)
    , m_iconSmall(m_ilSmall)
    , m_thumbnails(CThumbnailCache::kDefaultByteLimit, kListingThumbnailThreads, &MakeFileThumbnail)
    , m_pModel(new CFileListModel(this))
    , m_pSelection(new QItemSelectionModel(m_pModel, this))
    , m_pReport(new QTableView(this))
    , m_pIcons(new QListView(this))
    , m_pStack(new QStackedLayout(this))
{
    m_thumbnails.AddListener(this);

    // A report of rows of one height: the table lays out any number of rows
    // at once, without looking at each.
    m_pReport->setShowGrid(false);
    m_pReport->setWordWrap(false);
    m_pReport->verticalHeader()->hide();
    m_pReport->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pReport->verticalHeader()->setDefaultSectionSize(kReportRowHeight);
    m_pReport->horizontalHeader()->setHighlightSections(false);
    m_pReport->horizontalHeader()->setSectionsClickable(true);
    m_pReport->horizontalHeader()->setSortIndicatorShown(false);
    m_pReport->horizontalHeader()->setStretchLastSection(false);
    m_pReport->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pReport->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int nColumn) { OnColumnClick(nColumn); });

    m_pIcons->setMovement(QListView::Static);
    m_pIcons->setResizeMode(QListView::Adjust);
    m_pIcons->setUniformItemSizes(true);
    m_pIcons->setWordWrap(true);

    for (QAbstractItemView* pView : std::initializer_list<QAbstractItemView*>{m_pReport, m_pIcons}) {
        pView->setSelectionMode(QAbstractItemView::ExtendedSelection);
        pView->setSelectionBehavior(QAbstractItemView::SelectRows);
        pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        pView->setItemDelegate(new FileRowDelegate(this));
        pView->viewport()->installEventFilter(this);
        m_pStack->addWidget(pView);
    }
    ConnectView(m_pReport);
    for (int i = 0; i < FILE_COLUMN_COUNT; ++i)
        m_pReport->setColumnWidth(i, kColumnWidths[i]);
    connect(m_pSelection, &QItemSelectionModel::selectionChanged, this, [this] { ReportSelection(); });

    OnCommand(ID_FILE_OPEN_WITH_APP, [this] { OpenSelectedFile(m_ptContext); });
    OnUpdateCommandUI(ID_FILE_OPEN_WITH_APP, this, &CFileView::OnUpdateFileOpenWithApp);
    OnCommand(ID_FILE_EXPORT_PATHS, this, &CFileView::OnFileExportPaths);
    OnUpdateCommandUI(ID_FILE_EXPORT_PATHS, this, &CFileView::OnUpdateFileExportPaths);
}

CFileView::~CFileView()
{
    // A listing that still runs is stopped and waited for; its sends are
    // answered meanwhile.
    StopListing();
    for (QAbstractItemView* pView : std::initializer_list<QAbstractItemView*>{m_pReport, m_pIcons})
        pView->viewport()->removeEventFilter(this);
}

void CFileView::ConnectView(QAbstractItemView* pView)
{
    // Only the shown view has the rows: the other does no work for them.
    for (QAbstractItemView* pOther : std::initializer_list<QAbstractItemView*>{m_pReport, m_pIcons}) {
        if (pOther != pView && pOther->model())
            pOther->setModel(nullptr);
    }
    if (pView->model() != m_pModel) {
        pView->setModel(m_pModel);
        pView->setSelectionModel(m_pSelection);
    }
    m_pStack->setCurrentWidget(pView);
}

QAbstractItemView* CFileView::GetListView() const
{
    return m_nListStyle == STYLE_REPORT ? static_cast<QAbstractItemView*>(m_pReport) : m_pIcons;
}

void CFileView::SetListStyle(ListStyle nStyle)
{
    m_nListStyle = nStyle;
    if (nStyle == STYLE_REPORT) {
        m_nThumbSize = 32;
        m_pReport->setIconSize(QSize(m_nThumbSize, m_nThumbSize));
        ConnectView(m_pReport);
        return;
    }
    if (nStyle == STYLE_SMALLICON)
        m_nThumbSize = 32;
    else if (m_nThumbSize != 100 && m_nThumbSize != 64)
        m_nThumbSize = 100;
    const bool bLarge = nStyle == STYLE_ICON;
    m_pIcons->setViewMode(bLarge ? QListView::IconMode : QListView::ListMode);
    m_pIcons->setFlow(QListView::LeftToRight);
    m_pIcons->setWrapping(true);
    m_pIcons->setMovement(QListView::Static);
    m_pIcons->setIconSize(QSize(m_nThumbSize, m_nThumbSize));
    m_pIcons->setWordWrap(bLarge);
    m_pIcons->setSpacing(bLarge ? 4 : 1);
    ConnectView(m_pIcons);
    m_pIcons->doItemsLayout();
}

QSize CFileView::IconCellSize() const
{
    switch (m_nListStyle) {
    case STYLE_ICON: return QSize(m_nThumbSize + kIconTextWidth, m_nThumbSize + kIconTextHeight);
    case STYLE_SMALLICON: return QSize(m_nThumbSize + kSmallIconTextWidth, m_nThumbSize + 2);
    default: return QSize();
    }
}

CWnd* CFileView::GetParentFrameWnd() const
{
    return CFrameWnd::FromWidget(const_cast<CFileView*>(this));
}

// ---- Listing.

void CFileView::ListFolder(const QString& strFolder)
{
    if (m_pListThread) {
        m_strPendingFolder = strFolder;
        m_stopEvent = true;
        if (!m_nTimerID.isActive())
            m_nTimerID.start(kRetryMs, this);
        return;
    }
    StartListing(strFolder);
}

void CFileView::StartListing(const QString& strFolder)
{
    CWnd* pFrame = GetParentFrameWnd();
    SendMessageTo(pFrame, UM_SHOW_FILE_INFO, 0, 1);
    // The pattern in parentheses: its closing parenthesis becomes the
    // separator after the last pattern.
    QString strFilter = ParamText(SendMessageTo(pFrame, UM_GET_FILE_FILTER));
    if (!strFilter.isEmpty())
        strFilter[strFilter.size() - 1] = QLatin1Char(';');

    // The old listing's rows and pictures go before the new one starts.
    ++m_nGeneration;
    m_thumbnails.Clear();
    m_pModel->Clear();
    m_nContextItem = -1;

    m_listParams = ListFolderParams{this, &m_stopEvent, strFolder, strFilter, m_nGeneration};
    m_bListing = TRUE;
    m_stopEvent = false;
    m_pListThread = std::make_unique<std::thread>(ListFolderThreadProc, m_listParams);
}

void CFileView::StopListing()
{
    if (!m_pListThread)
        return;
    m_stopEvent = true;
    // The thread's last act is its post of UM_LISTING_DONE, whose handling
    // joins it; until then it may still send rows, which are answered.
    WaitWhileServing([this] { return !m_pListThread; });
    m_bListing = FALSE;
}

LRESULT CFileView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_LISTING_ROWS: return OnListingRows(lParam);
    case UM_LISTING_DONE: return OnListingDone(wParam, lParam);
    default: return CView::WindowProc(message, wParam, lParam);
    }
}

LRESULT CFileView::OnListingRows(LPARAM lParam)
{
    auto* pBatch = reinterpret_cast<ListingBatch*>(lParam);
    // Rows of an older listing are never taken.
    if (!pBatch || pBatch->m_nGeneration != m_nGeneration)
        return 0;
    m_pModel->Append(std::move(pBatch->m_rows));
    return 0;
}

LRESULT CFileView::OnListingDone(WPARAM, LPARAM)
{
    if (m_pListThread) {
        m_pListThread->join();
        m_pListThread.reset();
    }
    m_bListing = FALSE;
    return 0;
}

void CFileView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerID.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_pListThread)
        return;
    m_nTimerID.stop();
    // The frame lists the pending folder through its usual way.
    PostMessageTo(GetParentFrameWnd(), UM_FOLDER_SELECTED, 0, TextParam(m_strPendingFolder));
}

// ---- Pictures.

const QPixmap& CFileView::BlankSquareOfSize() const
{
    return m_nThumbSize == 100 ? m_ilLarge : (m_nThumbSize == 64 ? m_ilMiddle : m_ilSmall);
}

const QIcon& CFileView::BlankIcon() const
{
    return m_nThumbSize == 100 ? m_iconLarge : (m_nThumbSize == 64 ? m_iconMiddle : m_iconSmall);
}

QPixmap CFileView::RowPicture(int nViewRow)
{
    const int nSide = m_nThumbSize;
    QPixmap picture = BlankSquareOfSize();
    if (nViewRow < 0 || nViewRow >= m_pModel->rowCount())
        return picture;
    const int nId = m_pModel->IdAt(nViewRow);
    QImage image = m_thumbnails.Lookup(nId);
    if (image.isNull()) {
        m_thumbnails.Request(nId, FileThumbnailKey(RowPath(m_pModel->RowOfId(nId))));
        return picture;
    }
    bool bProgram = false;
    if (IsIconMarker(image, &bProgram)) {
        image = m_icons.Find(RowPath(m_pModel->RowOfId(nId)), bProgram);
        if (image.isNull())
            return picture;
    }
    picture = picture.copy();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FitThumbnail(image.size(), QPoint(0, 0), nSide), image);
    return picture;
}

void CFileView::OnThumbnailReady(long nRowId)
{
    if (nRowId < 0 || nRowId >= m_pModel->rowCount())
        return;
    const QImage image = m_thumbnails.Lookup(nRowId);
    bool bProgram = false;
    // An icon is found here, never while drawing.
    if (IsIconMarker(image, &bProgram))
        m_icons.IconFor(RowPath(m_pModel->RowOfId(int(nRowId))), bProgram);
    if (QAbstractItemView* pView = GetListView())
        pView->update(m_pModel->index(m_pModel->ViewRowOfId(int(nRowId)), FILE_COLUMN_NAME));
}

// ---- Selection.

std::vector<int> CFileView::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_pSelection->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CFileView::GetSelectedCount() const
{
    return int(SelectedRows().size());
}

void CFileView::ReportSelection()
{
    CWnd* pFrame = GetParentFrameWnd();
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) {
        SendMessageTo(pFrame, UM_SHOW_FILE_INFO, 0, 1);
        return;
    }
    const FileRow& row = m_pModel->RowAt(rows.front());
    auto pInfo = std::make_unique<SelectedFileInfo>();
    pInfo->m_strName = row.m_strName;
    pInfo->m_strPath = RowPath(row);
    SendMessageTo(pFrame, UM_SHOW_FILE_INFO, reinterpret_cast<WPARAM>(&pInfo), 0);
}

int CFileView::GetSelectedPaths(QStringList* pList) const
{
    if (!pList)
        return 0;
    const std::vector<int> rows = SelectedRows();
    for (const int nRow : rows)
        pList->append(RowPath(m_pModel->RowAt(nRow)));
    return int(rows.size());
}

void CFileView::OnColumnClick(int nColumn)
{
    m_pModel->SortBy(nColumn);
}
