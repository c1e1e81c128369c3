#include "tests/views/view_fixtures.h"

#include "res/messages.h"
#include "views/row_selection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace viewtest {

ReportFrame::ReportFrame() : CFrameWnd(this) {}

LRESULT ReportFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_SHOW_RECORD_INFO) {
        reports.push_back({wParam, lParam});
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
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
    drawnRows.insert(nRow);
    if (m_bSelectionRepaint)
        selectionOnlyRows.insert(nRow);
    pDC->drawRect(0, y, 299, m_cyRowHeight - 1);
}

// As the record list: the row becomes active when it lies in the rows that
// may be drawn, then the selection step.
void TestRowView::SelectRow(int nRow)
{
    if (nRow >= 0 && nRow < std::min(GetRowCount(), GetMaxDrawableRow() - 1)) {
        m_nActiveRow = nRow;
        MarkActiveRow(m_nActiveRow);
    }
}

void TestRowView::SelectAdjacentRow(BOOL bDown)
{
    const int nBefore = m_nActiveRow;
    if (bDown) {
        if (m_nActiveRow < std::min(GetRowCount() - 1, GetMaxDrawableRow() - 2))
            ++m_nActiveRow;
    } else if (m_nActiveRow > 0) {
        --m_nActiveRow;
    }
    if (m_nActiveRow != nBefore)
        MarkActiveRow(m_nActiveRow);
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
    nCellsPerRow = std::max(1, viewport()->width() / m_cxCell);
}

void TestCelView::DrawRowBackground(QPainter* pDC, int /*nRow*/, int y)
{
    pDC->fillRect(0, y, viewport()->width() + GetScrollPosition().x(), m_cyCell, Qt::darkGray);
}

void TestCelView::RedrawCellState(QPainter* pDC, const QRect& rcLogical, int nCell, BOOL bSelected)
{
    stateRedraws.insert(nCell);
    pDC->fillRect(rcLogical.adjusted(0, 0, 0, -rcLogical.height() + 4), bSelected ? Qt::blue : Qt::white);
}

void TestCelView::DrawCell(QPainter* pDC, int nCell, int x, int y, BOOL /*bSelected*/)
{
    drawnCells.insert(nCell);
    pDC->drawRect(x + 2, y + 2, m_cxCell - 5, m_cyCell - 5);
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
    SendMouse(pView, QEvent::MouseMove, ptClient, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
}

void Key(CRowView* pView, int nKey)
{
    QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
    QApplication::sendEvent(pView, &press);
}

QPoint RowPoint(CRowView* pView, int nRow)
{
    const int yTop = pView->GetRowTop(nRow);
    const int cyRow = pView->GetRowTop(nRow + 1) - yTop;
    return QPoint(50, pView->GetHeaderHeight() + yTop + cyRow / 2 - pView->GetScrollPosition().y());
}

std::set<int> Selected()
{
    std::set<int> rows;
    if (auto pSelection = g_pRowSelection.lock())
        for (int nRow : pSelection->GetSelectedRows())
            rows.insert(nRow);
    return rows;
}

} // namespace viewtest
