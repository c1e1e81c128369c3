/*
 * Gives the view tests frames that record messages, small concrete row, cell and list views, and
 * helpers that feed them input and read back results. A test shows a view through ShowInFrame,
 * sends it mouse and key events synchronously, then looks at the sets and counters the views and
 * frames have filled. The frames answer chosen messages themselves and pass the rest to CFrameWnd.
 * Two globals are shared: g_pActiveFrame, which the active-frame lookup returns, and
 * g_pRowSelection, which Selected reads.
 */
#include "tests/views/view_fixtures.h"

#include "app/settings/settings_globals.h"
#include "data/active_frame.h"
#include "data/thumbnail_maker.h"
#include "platform/imaging/imaging.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "views/row_selection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace viewtest {

namespace {

// One slot for all CatalogFrame objects: a new frame replaces the entry and any frame's destructor
// empties it, so a test should keep one alive at a time.
CatalogFrame* g_pActiveFrame = nullptr;

CWnd* ActiveFrame()
{
    return g_pActiveFrame;
}

} // namespace

ReportFrame::ReportFrame() : CFrameWnd(this) {}

LRESULT ReportFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The report stops here with answer 0 and never reaches the base; reports keeps them in order
    // of arrival.
    if (message == UM_SHOW_RECORD_INFO) {
        reports.push_back({wParam, lParam});
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// ---- CatalogFrame.

CatalogFrame::CatalogFrame() : CFrameWnd(this)
{
    // The pointer is set before the lookup is installed, and the destructor undoes the two in
    // reverse, so the lookup never returns a destroyed frame.
    g_pActiveFrame = this;
    SetActiveCatalogFrameLookup(&ActiveFrame);
}

CatalogFrame::~CatalogFrame()
{
    SetActiveCatalogFrameLookup(nullptr);
    g_pActiveFrame = nullptr;
}

LRESULT CatalogFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages from 0xC00 through 0xCFF are recorded and end here, known or not; others go to the
    // base.
    if (message >= 0xC00 && message <= 0xCFF) {
        messages.push_back({message, wParam, lParam});
        if (message == UM_LAUNCH_REQUEST) {
            // lParam carries the address of the sender's unique_ptr. The request is copied before
            // onLaunch runs, because that callback gets the holder itself and may move the request
            // out of it.
            auto* pHolder = reinterpret_cast<std::unique_ptr<LaunchRequest>*>(lParam);
            launches.push_back(**pHolder);
            if (onLaunch)
                onLaunch(pHolder);
        }
        return message == UM_DROP_RECORDS ? dropAnswer : 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

std::vector<CatalogFrame::Message> CatalogFrame::Of(UINT message) const
{
    std::vector<Message> found;
    for (const Message& m : messages)
        if (m.message == message)
            found.push_back(m);
    return found;
}

int CatalogFrame::Count(UINT message) const
{
    return int(std::count_if(messages.begin(), messages.end(), [&](const Message& m) { return m.message == message; }));
}

// Searches from the newest message back. The result points into messages, and is null when none
// matches.
const CatalogFrame::Message* CatalogFrame::Last(UINT message) const
{
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->message == message)
            return &*it;
    return nullptr;
}

// ---- Showing views.

void OpenCatalogDocument(CLumarionDoc& doc, const QString& path)
{
    // OnNewDocument takes no path, so the global must be set before the call.
    g_strDatabasePath = path;
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.m_bDatabaseOpen);
}

// The order matters: the document is attached before the first showing and before OnInitialUpdate,
// so both find it there, and the frame is exposed before the view asks for focus.
void ShowInFrame(QWidget& frame, CRowView* pView, QSize client, CLumarionDoc* pDoc)
{
    frame.resize(client);
    pView->setParent(&frame);
    // Without a border the whole client size is left to the view, which the tests' pixel sums
    // count on.
    pView->setFrameShape(QFrame::NoFrame);
    pView->setGeometry(0, 0, client.width(), client.height());
    if (pDoc)
        pDoc->AddView(pView);
    frame.show();
    (void)QTest::qWaitForWindowExposed(&frame);
    pView->setFocus();
    pView->OnInitialUpdate();
    Flush();
}

void Flush()
{
    // Handling one event can queue another, so a few passes let such follow-up work finish.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QByteArray ThumbnailOf(const QString& picturePath)
{
    imaging::ImgBitmap bitmap;
    QSize source;
    QByteArray blob;
    EXPECT_EQ(thumbs::LoadThumbnailSource(picturePath, &bitmap, &source), imaging::IMG_SUCCESS);
    EXPECT_EQ(thumbs::EncodeThumbnail(&bitmap, source, 64, &blob), imaging::IMG_SUCCESS);
    imaging::ImgFree(&bitmap);
    return blob;
}

// ---- TestRowView.

TestRowView::TestRowView(int nRows, int cyRow, QWidget* parent)
    : CRowView(parent), m_nRows(nRows), m_cyRowHeight(cyRow)
{
}

void TestRowView::GetRowExtent(QPainter* /*pDC*/, int& cxRow, int& cyRow, int& cxChar)
{
    cxRow = 300;
    cyRow = m_cyRowHeight;
    cxChar = 8;
}

void TestRowView::DrawRow(QPainter* pDC, int nRow, int y, BOOL /*bSelected*/)
{
    // Sets keep a row once however often it is drawn; they grow until the test clears them.
    drawnRows.insert(nRow);
    if (m_bSelectionRepaint)
        selectionOnlyRows.insert(nRow);
    // A one-pixel outline reaches one pixel past the given width and height, hence the minus one:
    // a 20-pixel row at y 40 covers 40 to 59.
    pDC->drawRect(0, y, 299, m_cyRowHeight - 1);
}

// As the record list: the whole-row steps of the base.
void TestRowView::SelectRow(int nRow)
{
    SelectWholeRow(m_nActiveRow, nRow);
}

void TestRowView::SelectAdjacentRow(BOOL bDown)
{
    SelectAdjacentWholeRow(m_nActiveRow, bDown);
}

// ---- TestCelView.

TestCelView::TestCelView(int nCells, int cxCell, int cyCell, QWidget* parent)
    : CCelView(parent), m_nCells(nCells), m_cxCell(cxCell), m_cyCell(cyCell)
{
}

void TestCelView::GetCellExtent(QPainter* /*pDC*/, int& cxCell, int& cyCell, int& cxChar, int& nCellsPerRow)
{
    cxCell = m_cxCell;
    cyCell = m_cyCell;
    cxChar = 8;
    // Whole cells only, and at least one: 400 pixels with 150-pixel cells give 2, and a viewport
    // narrower than a cell gives 1.
    nCellsPerRow = std::max(1, viewport()->width() / m_cxCell);
}

void TestCelView::DrawRowBackground(QPainter* pDC, int /*nRow*/, int y)
{
    // Logical x starts at 0, so the scroll offset is added to reach the right edge: 400 pixels
    // scrolled by 60 show x 60 to 459.
    pDC->fillRect(0, y, viewport()->width() + GetScrollPosition().x(), m_cyCell, Qt::darkGray);
}

void TestCelView::RedrawCellState(QPainter* pDC, const QRect& rcLogical, int nCell, BOOL bSelected)
{
    stateRedraws.insert(nCell);
    // Cuts the cell to its top 4 pixels: a height of 50 moves the bottom up by 46.
    pDC->fillRect(rcLogical.adjusted(0, 0, 0, -rcLogical.height() + 4), bSelected ? Qt::blue : Qt::white);
}

void TestCelView::DrawCell(QPainter* pDC, int nCell, int x, int y, BOOL /*bSelected*/)
{
    drawnCells.insert(nCell);
    // Leaves two pixels free on each side: a 50-pixel cell is outlined from 2 to 47.
    pDC->drawRect(x + 2, y + 2, m_cxCell - 5, m_cyCell - 5);
}

// ---- TestListView.

TestListView::TestListView(bool bMatrixStrip)
{
    if (bMatrixStrip)
        m_pHeader = std::make_unique<CMatrixHeaderBar>();
    else
        m_pHeader = std::make_unique<CColumnHeaderBar>();
    // Each range holds 30 commands, both ends included. One handler serves both, since the header
    // works out the meaning from the ID.
    OnCommandRange(ID_SORT_ASCEND_FIRST, ID_SORT_ASCEND_FIRST + 29, [this](UINT nID) { OnSortCommand(nID); });
    OnCommandRange(ID_SORT_DESCEND_FIRST, ID_SORT_DESCEND_FIRST + 29, [this](UINT nID) { OnSortCommand(nID); });
    OnCommand(ID_SHOW_THUMBNAIL_COLUMN, [this] { OnThumbnailColumn(TRUE); });
    OnCommand(ID_HIDE_THUMBNAIL_COLUMN, [this] { OnThumbnailColumn(FALSE); });
}

CLumarionDoc* TestListView::Doc() const
{
    return dynamic_cast<CLumarionDoc*>(GetDocument());
}

void TestListView::ResetContents()
{
    m_nActiveRow = -1;
    m_nAnchorRow = -1;
    m_pHeader->ClearColumns();
}

int TestListView::GetRowCount() const
{
    CLumarionDoc* pDoc = Doc();
    if (!pDoc || !pDoc->m_pJoinSet || !pDoc->m_pJoinSet->IsOpen())
        return 0;
    return int(pDoc->m_pJoinSet->GetRecordCount());
}

void TestListView::GetRowExtent(QPainter* /*pDC*/, int& cxRow, int& cyRow, int& cxChar)
{
    cxChar = 10;
    if (m_pHeader->GetEntries().empty()) {
        cxRow = 100;
        cyRow = 20;
        return;
    }
    // The sort state of HEADER_NO_COLUMN doubles as the thumbnail switch, which OnThumbnailColumn
    // sets. When on, rows are 40 high instead of 20 and 40 wider.
    const BOOL bThumb = m_pHeader->GetSortState(HEADER_NO_COLUMN);
    cyRow = bThumb ? 40 : 20;
    cxRow = m_pHeader->GetTotalWidth() + m_pHeader->m_cxNoColumn + (bThumb ? 40 : 0);
}

void TestListView::DrawRow(QPainter* pDC, int nRow, int y, BOOL /*bSelected*/)
{
    // Nothing is checked here, so drawing needs the open set that GetRowCount tests for. The call
    // also moves the set's current record.
    CJoinQuerySet& set = *Doc()->m_pJoinSet;
    set.SetAbsolutePosition(nRow);
    pDC->drawText(QRect(0, y, 300, 20), Qt::AlignLeft, set.IsEOF() ? QString() : set.m_OriginalName);
}

void TestListView::SelectRow(int nRow)
{
    if (nRow >= 0 && nRow < GetRowCount()) {
        m_nActiveRow = nRow;
        MarkActiveRow(nRow);
    }
}

void TestListView::DrawHeaderBand(QPainter* pDC)
{
    m_pHeader->Paint(pDC);
}

LRESULT TestListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_GET_SORT_STATE)
        return m_pHeader->GetSortState(long(wParam));
    return CRowView::WindowProc(message, wParam, lParam);
}

void TestListView::OnLButtonDown(UINT nFlags, const QPoint& point)
{
    // The header has first claim on a press. One in the band that starts no tracking is dropped,
    // so it cannot select a row.
    if (m_pHeader->BeginTrack(this, point))
        return;
    if (point.y() >= GetHeaderHeight())
        CRowView::OnLButtonDown(nFlags, point);
}

void TestListView::OnMouseMove(UINT /*nFlags*/, const QPoint& point)
{
    if (m_pHeader->IsTracking())
        m_pHeader->Track(this, point);
    else
        m_pHeader->UpdateCursor(this, point);
}

void TestListView::OnLButtonUp(UINT nFlags, const QPoint& point)
{
    if (!m_pHeader->IsTracking()) {
        CRowView::OnLButtonUp(nFlags, point);
        return;
    }
    switch (m_pHeader->EndTrack(this, point)) {
    // A moved column requeries the document, while a new width only changes the scroll range.
    case HeaderTrackResult::ColumnMoved:
        ++requeries;
        Doc()->Requery(FALSE);
        viewport()->update();
        break;
    case HeaderTrackResult::ColumnResized: RecalcScrollSizes(); break;
    case HeaderTrackResult::None: break;
    }
}

void TestListView::OnSortCommand(UINT nID)
{
    if (m_pHeader->OnSortCommand(nID)) {
        ++requeries;
        Doc()->RequeryForSort(this);
        viewport()->update();
    }
}

void TestListView::OnThumbnailColumn(BOOL bShow)
{
    if (m_pHeader->SetSortState(HEADER_NO_COLUMN, bShow)) {
        // The switch changes the row height, so the scroll sizes must follow.
        RecalcScrollSizes();
        m_pHeader->PlaceButtons(this);
        viewport()->update();
    }
}

// ---- Input.

namespace {

void SendMouse(CRowView* pView, QEvent::Type type, QPoint ptClient, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    QWidget* pClient = pView->viewport();
    QMouseEvent event(type, QPointF(ptClient), QPointF(pClient->mapToGlobal(ptClient)), button, buttons, mods);
    QApplication::sendEvent(pClient, &event);
}

} // namespace

void Press(CRowView* pView, QPoint ptClient, Qt::KeyboardModifiers mods)
{
    SendMouse(pView, QEvent::MouseButtonPress, ptClient, Qt::LeftButton, Qt::LeftButton, mods);
}

void Release(CRowView* pView, QPoint ptClient, Qt::KeyboardModifiers mods)
{
    SendMouse(pView, QEvent::MouseButtonRelease, ptClient, Qt::LeftButton, Qt::NoButton, mods);
}

void Click(CRowView* pView, QPoint ptClient, Qt::KeyboardModifiers mods)
{
    Press(pView, ptClient, mods);
    Release(pView, ptClient, mods);
}

void Move(CRowView* pView, QPoint ptClient)
{
    // The left button counts as held, so this is a drag step even without a Press before it.
    SendMouse(pView, QEvent::MouseMove, ptClient, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
}

void Key(CRowView* pView, int nKey)
{
    // Only the press is sent, straight to the view, so it arrives whether or not the view has
    // focus.
    QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
    QApplication::sendEvent(pView, &press);
}

std::optional<std::vector<MenuItemShown>> ContextMenuAt(CRowView* pView, QPoint ptClient)
{
    return MenuShownBy([&] {
        QTest::mouseClick(pView->viewport(), Qt::RightButton, Qt::NoModifier, ptClient);
        Flush();
    });
}

// The middle of the row in client coordinates: row 3 of 20-pixel rows under a 29-pixel header is
// at 29 + 60 + 10 = 99, or 79 when scrolled by 20. It does not scroll, so a row out of view gives
// a point outside the viewport.
QPoint RowPoint(CRowView* pView, int nRow)
{
    const int yTop = pView->GetRowTop(nRow);
    const int cyRow = pView->GetRowTop(nRow + 1) - yTop;
    return QPoint(50, pView->GetHeaderHeight() + yTop + cyRow / 2 - pView->GetScrollPosition().y());
}

// Lists IDs in result order and leaves the set on its last record.
std::vector<long> ResultIds(CJoinQuerySet& set)
{
    std::vector<long> ids;
    for (long i = 0; i < set.GetRecordCount(); ++i) {
        set.SetAbsolutePosition(i);
        ids.push_back(set.m_ID);
    }
    return ids;
}

std::set<int> Selected()
{
    std::set<int> rows;
    // The global is a weak pointer, so an empty result means either no selected row or no
    // selection object alive.
    if (auto pSelection = g_pRowSelection.lock())
        for (int nRow : pSelection->GetSelectedRows())
            rows.insert(nRow);
    return rows;
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names; "a-b" and
// "a b" would both become "a_b".
std::string TestName(const char* pszName)
{
    std::string name = pszName;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

} // namespace viewtest
