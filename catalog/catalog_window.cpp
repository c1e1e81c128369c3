/*
 * Reuses an open catalogue window or builds a new one, which stays locally owned until its
 * document has started.
 */
#include "catalog/catalog_window.h"

#include "catalog/child_frame.h"
#include "data/lumarion_doc.h"
#include "platform/cmd/frame_wnd.h"

#include <QMdiArea>

#include <memory>

CChildFrame* OpenCatalogWindowIn(CMDIFrameWnd* pMdiFrame)
{
    QMdiArea* pArea = pMdiFrame ? pMdiFrame->GetMdiArea() : nullptr;
    if (!pArea)
        return nullptr;
    for (QMdiSubWindow* pSub : pArea->subWindowList()) {
        if (auto* pExisting = dynamic_cast<CChildFrame*>(pSub)) {
            pArea->setActiveSubWindow(pExisting);
            return pExisting;
        }
    }

    auto pFrame = std::make_unique<CChildFrame>();
    if (!pFrame->LoadFrame(std::make_unique<CLumarionDoc>()))
        return nullptr;
    pArea->addSubWindow(pFrame.get());
    // On failure pFrame still owns the window, so returning destroys it and Qt drops it from the
    // area.
    if (!pFrame->GetDocument()->OnNewDocument())
        return nullptr;
    // A frame with its catalogue is the MDI area's from here on.
    CChildFrame* pOpened = pFrame.release();
    // Must follow addSubWindow: the first layout takes its size from the MDI area's viewport.
    pOpened->InitialUpdateFrame();
    return pOpened;
}
