/*
 * Runs a view's printing callbacks against a QPrinter, for the print command and for the preview.
 * Both commands let the view prepare a CPrintInfo first and hand it to PrintPages, which reads the
 * page range only after OnBeginPrinting, so the view can still set it there.
 */
#include "platform/docview/print_job.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

BOOL DoPreparePrinting(QWidget* pParent, CPrintInfo* pInfo)
{
    QPrinter* pPrinter = pInfo->m_pPrinter;
    if (!pPrinter)
        return FALSE;
    pPrinter->setPrintRange(pInfo->PrintSelection() ? QPrinter::Selection : QPrinter::AllPages);
    if (pInfo->m_bPreview || pInfo->m_bDirect)
        return TRUE;

    QPrintDialog dialog(pPrinter, pParent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(pInfo->m_dwFlags & PD_NOSELECTION));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(pInfo->m_dwFlags & PD_NOPAGENUMS));
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    // Choosing a page range clears the flag too, not only choosing all pages.
    if (pPrinter->printRange() == QPrinter::Selection)
        pInfo->m_dwFlags |= PD_SELECTION;
    else
        pInfo->m_dwFlags &= ~PD_SELECTION;
    return TRUE;
}

int PrintPages(CPrintable& view, CPrintInfo& info)
{
    QPrinter* pPrinter = info.m_pPrinter;
    if (!pPrinter)
        return 0;
    QPainter painter;
    if (!painter.begin(pPrinter))
        return 0;
    info.m_rectDraw = QRect(0, 0, pPrinter->width(), pPrinter->height());
    info.m_bContinuePrinting = TRUE;
    view.OnBeginPrinting(&painter, &info);

    int nPrinted = 0;
    for (info.m_nCurPage = info.m_nMinPage; info.m_nCurPage <= info.m_nMaxPage; ++info.m_nCurPage) {
        painter.save();
        view.OnPrepareDC(&painter, &info);
        // Tested before newPage, so a view that ends an open-ended run here leaves no blank page
        // behind.
        if (!info.m_bContinuePrinting) {
            painter.restore();
            break;
        }
        // The painter begins on the first page, so a new one is needed only between pages: three
        // pages take two calls.
        if (nPrinted > 0)
            pPrinter->newPage();
        info.m_rectDraw = QRect(0, 0, pPrinter->width(), pPrinter->height());
        view.OnPrint(&painter, &info);
        painter.restore();
        ++nPrinted;
    }
    view.OnEndPrinting(&painter, &info);
    painter.end();
    return nPrinted;
}

BOOL RunPrintJob(CPrintable& view, QPrinter& printer)
{
    CPrintInfo info;
    info.m_pPrinter = &printer;
    if (!view.OnPreparePrinting(&info))
        return FALSE;
    return PrintPages(view, info) > 0;
}

BOOL RunPrintPreview(CPrintable& view, QPrinter& printer, QWidget* pParent)
{
    CPrintInfo prepared;
    prepared.m_pPrinter = &printer;
    prepared.m_bPreview = TRUE;
    if (!view.OnPreparePrinting(&prepared))
        return FALSE;
    QPrintPreviewDialog dialog(&printer, pParent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* pPrinter) {
        // The dialog can ask for the pages many times. PrintPages changes the info it works on, so
        // each pass starts from a copy of the prepared one.
        CPrintInfo info = prepared;
        info.m_pPrinter = pPrinter;
        PrintPages(view, info);
    });
    dialog.exec();
    return TRUE;
}
