#pragma once
// Printing a view through Qt's printer, in the framework's four steps:
//
//   OnPreparePrinting(info)   sets the dialog's choices and shows it
//                             (DoPreparePrinting); FALSE cancels the run
//   OnBeginPrinting(dc, info) measures on the printer and sets the page range
//   for each page: OnPrepareDC(dc, info), then, unless the view cleared
//                  m_bContinuePrinting there, OnPrint(dc, info)
//   OnEndPrinting(dc, info)   frees what the run made
//
// The painter works in the printer's device pixels, origin at the top left
// of the printable area: HORZRES and VERTRES are m_rectDraw's width and
// height, LOGPIXELSX and LOGPIXELSY the printer's resolution. Every page
// starts with the painter's state as it was before the first page.
//
// Print preview runs the same steps into Qt's preview dialog, without the
// print dialog. Interface thread only.

#include "platform/core/wintypes.h"

#include <QRect>

class QPainter;
class QPrinter;
class QWidget;

// Print dialog flags (m_dwFlags).
constexpr DWORD PD_SELECTION = 0x00000001;   // print only the selection (chosen or preselected)
constexpr DWORD PD_NOSELECTION = 0x00000004; // the dialog offers no "selection" choice
constexpr DWORD PD_NOPAGENUMS = 0x00000008;  // the dialog offers no page range

struct CPrintInfo {
    QPrinter* m_pPrinter = nullptr;
    DWORD m_dwFlags = PD_NOSELECTION;
    BOOL m_bPreview = FALSE;         // running into the preview dialog
    BOOL m_bDirect = FALSE;          // no print dialog (printing as set up already)
    BOOL m_bContinuePrinting = TRUE; // a view clears it to end the run
    UINT m_nCurPage = 1;
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;        // 0xFFFF: until a view ends the run
    QRect m_rectDraw;                // the printable area of the page, device pixels

    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    BOOL PrintSelection() const { return (m_dwFlags & PD_SELECTION) != 0; }
};

// What a printable view supplies.
class CPrintable {
public:
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) = 0;
    virtual void OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo) = 0;
    virtual void OnPrepareDC(QPainter* pDC, CPrintInfo* pInfo) = 0;
    virtual void OnPrint(QPainter* pDC, CPrintInfo* pInfo) = 0;
    virtual void OnEndPrinting(QPainter* pDC, CPrintInfo* pInfo) = 0;

protected:
    ~CPrintable() = default;
};

// The print dialog over pParent with the choices of pInfo's flags; nothing
// is shown for a preview or a direct run. FALSE when the user cancelled.
// Afterwards PD_SELECTION says whether the selection was chosen.
BOOL DoPreparePrinting(QWidget* pParent, CPrintInfo* pInfo);

// The pages of a prepared run on pInfo's printer (begin, pages, end).
// Returns the number of pages printed.
int PrintPages(CPrintable& view, CPrintInfo& info);

// The print command: preparation (where the view shows the dialog), then
// the pages.
BOOL RunPrintJob(CPrintable& view, QPrinter& printer);
// The print preview command: the pages in Qt's preview dialog.
BOOL RunPrintPreview(CPrintable& view, QPrinter& printer, QWidget* pParent);
