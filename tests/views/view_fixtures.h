#pragma once
// Small record views for the tests of the row view, the cell grid and the
// header strip, frames that record what the views report, showing a view in
// a frame, thumbnail blobs as registration makes them, and mouse input with
// modifier keys.

#include "data/lumarion_doc.h"
#include "fileview/launch/launch_request.h"
#include "platform/cmd/frame_wnd.h"
#include "tests/support/gui_input.h"
#include "views/cel_view.h"
#include "views/column_header_bar.h"
#include "views/row_view.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <QWidget>

class QAction;

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace viewtest {

// The catalogue window as the views see it: records UM_SHOW_RECORD_INFO.
class ReportFrame : public QWidget, public CFrameWnd {
public:
    ReportFrame();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    struct Report {
        WPARAM row;
        LPARAM cleared;
    };
    std::vector<Report> reports;
};

// The catalogue window as the record list and the matrix see it: it stands
// as the active catalogue window while it lives, keeps every private message
// it is sent (and a copy of each launch request, which onLaunch may then
// take), and answers UM_DROP_RECORDS with dropAnswer.
class CatalogFrame : public QWidget, public CFrameWnd {
public:
    CatalogFrame();
    ~CatalogFrame() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The messages of one kind, in order; how many; the last one (null when
    // none came).
    std::vector<Message> Of(UINT message) const;
    int Count(UINT message) const;
    const Message* Last(UINT message) const;
    void Clear() { messages.clear(); }

    std::vector<Message> messages;
    std::vector<LaunchRequest> launches;
    LRESULT dropAnswer = 0;
    std::function<void(std::unique_ptr<LaunchRequest>*)> onLaunch;
};

// Opens the catalogue at path in the document (as the catalogue window
// does, through g_strDatabasePath).
void OpenCatalogDocument(CLumarionDoc& doc, const QString& path);
// Puts the view into the frame, filling a client area of that size, adds it
// to the document (when one is given), shows the frame, gives the view the
// focus and its initial update, and paints what is pending.
void ShowInFrame(QWidget& frame, CRowView* pView, QSize client, CLumarionDoc* pDoc = nullptr);
// Paints what is pending, so a test's own repaint paints only its region.
void Flush();
// The thumbnail blob of a picture file, made as registration makes it (the
// program's own thumbnail steps).
QByteArray ThumbnailOf(const QString& picturePath);

// A row view of nRows rows of cyRow pixels, with the record list's rules for
// the active row. It remembers the rows it drew.
class TestRowView : public CRowView {
public:
    explicit TestRowView(int nRows, int cyRow = 20, QWidget* parent = nullptr);

    void SetSelectionRepaint(BOOL b) override { m_bSelectionRepaint = b; }
    BOOL IsSelectionRepaint() const override { return m_bSelectionRepaint; }
    void ClearActiveRow() override { m_nActiveRow = -1; }
    void MoveColumn(int, int) override {}
    void ResetContents() override { m_nActiveRow = -1; }
    void GetRowExtent(QPainter* pDC, int& cxRow, int& cyRow, int& cxChar) override;
    int GetActiveRow() const override { return m_nActiveRow; }
    int GetRowCount() const override { return m_nRows; }
    void DrawRow(QPainter* pDC, int nRow, int y, BOOL bSelected) override;
    void SelectRow(int nRow) override;
    void SelectAdjacentRow(BOOL bDown) override;
    int GetHeaderHeight() const override { return 29; }

    void SetRowCount(int nRows) { m_nRows = nRows; }
    void UseSmallCoords() { m_bLargeCoords = FALSE; }
    std::set<int> drawnRows;
    std::set<int> selectionOnlyRows; // drawn while IsSelectionRepaint()
    int m_nActiveRow = -1;
    BOOL m_bSelectionRepaint = FALSE;

private:
    int m_nRows;
    int m_cyRowHeight;
};

// A cell grid of nCells cells of cx x cy pixels; cells per line from the
// client width.
class TestCelView : public CCelView {
public:
    TestCelView(int nCells, int cxCell, int cyCell, QWidget* parent = nullptr);

    void SetSelectionRepaint(BOOL b) override { m_bSelectionRepaint = b; }
    BOOL IsSelectionRepaint() const override { return m_bSelectionRepaint; }
    void MoveColumn(int, int) override {}
    void ResetContents() override { m_nActiveCell = -1; }
    int GetHeaderHeight() const override { return 29; }
    void DrawRowBackground(QPainter* pDC, int nRow, int y) override;
    void RedrawCellState(QPainter* pDC, const QRect& rcLogical, int nCell, BOOL bSelected) override;
    void GetCellExtent(QPainter* pDC, int& cxCell, int& cyCell, int& cxChar, int& nCellsPerRow) override;
    int GetActiveCell() const override { return m_nActiveCell; }
    void SetActiveCell(int nCell) override { m_nActiveCell = nCell; }
    int GetCellCount() const override { return m_nCells; }
    void DrawCell(QPainter* pDC, int nCell, int x, int y, BOOL bSelected) override;
    void PrepareScroll() override { ++prepareScrolls; }

    std::set<int> drawnCells;
    std::set<int> stateRedraws;
    int prepareScrolls = 0;
    int m_nActiveCell = -1;
    BOOL m_bSelectionRepaint = FALSE;

private:
    int m_nCells;
    int m_cxCell;
    int m_cyCell;
};

// A record list over a real catalogue document, with a header strip (the
// list's, or the matrix's equal columns) wired to the mouse and the sort
// commands the way the record views wire it. Rows show the record's name.
class TestListView : public CRowView {
public:
    explicit TestListView(bool bMatrixStrip = false);

    CLumarionDoc* Doc() const;
    CColumnHeaderBar& Header() { return *m_pHeader; }

    void SetSelectionRepaint(BOOL b) override { m_bSelectionRepaint = b; }
    BOOL IsSelectionRepaint() const override { return m_bSelectionRepaint; }
    void ClearActiveRow() override { m_nActiveRow = -1; }
    void MoveColumn(int nFrom, int nTo) override { m_pHeader->MoveEntry(this, nFrom, nTo); }
    void ResetContents() override;
    void GetRowExtent(QPainter* pDC, int& cxRow, int& cyRow, int& cxChar) override;
    int GetActiveRow() const override { return m_nActiveRow; }
    int GetRowCount() const override;
    void DrawRow(QPainter* pDC, int nRow, int y, BOOL bSelected) override;
    void SelectRow(int nRow) override;
    void SelectAdjacentRow(BOOL) override {}
    int GetHeaderHeight() const override { return m_pHeader->GetHeight(); }
    void DrawHeaderBand(QPainter* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int requeries = 0; // re-queries for a sort or a column move
    int m_nActiveRow = -1;
    BOOL m_bSelectionRepaint = FALSE;

protected:
    void OnLButtonDown(UINT nFlags, const QPoint& point) override;
    void OnMouseMove(UINT nFlags, const QPoint& point) override;
    void OnLButtonUp(UINT nFlags, const QPoint& point) override;

private:
    void OnSortCommand(UINT nID);
    void OnThumbnailColumn(BOOL bShow);
    std::unique_ptr<CColumnHeaderBar> m_pHeader;
};

// A view in a shown frame of the given client size, initialised.
template <class View>
struct Shown {
    ReportFrame frame;
    View* view;
    template <class... Args>
    explicit Shown(QSize client, Args&&... args)
    {
        view = new View(std::forward<Args>(args)...);
        ShowInFrame(frame, view, client);
    }
    static void Flush() { viewtest::Flush(); }
};

// A click (press and release) or only a press or release on the view's
// client area, with modifier keys.
void Press(CRowView* pView, QPoint ptClient, Qt::KeyboardModifiers mods = Qt::NoModifier);
void Release(CRowView* pView, QPoint ptClient, Qt::KeyboardModifiers mods = Qt::NoModifier);
void Click(CRowView* pView, QPoint ptClient, Qt::KeyboardModifiers mods = Qt::NoModifier);
void Move(CRowView* pView, QPoint ptClient);
void Key(CRowView* pView, int nKey);
// The items of the context menu that a right click at the point opens
// (closed again at once, nothing chosen); nullopt when no menu opens.
using ::MenuItemShown;
std::optional<std::vector<MenuItemShown>> ContextMenuAt(CRowView* pView, QPoint ptClient);
// A point in the middle of a row on the client area, whether or not the
// row exists.
QPoint RowPoint(CRowView* pView, int nRow);
// The selected rows of the shared selection.
std::set<int> Selected();
// The record ids of a result in row order, read through its join set.
std::vector<long> ResultIds(CJoinQuerySet& set);
// A test's name made from a case's name: every character but letters and
// digits becomes '_'.
std::string TestName(const char* pszName);

} // namespace viewtest
