#include "catalog/catalog_window.h"

#include "catalog/child_frame.h"
#include "data/lumarion_doc.h"
#include "platform/cmd/frame_wnd.h"

#include <QMdiArea>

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

    auto* pFrame = new CChildFrame;
    if (!pFrame->LoadFrame(std::make_unique<CLumarionDoc>())) {
        delete pFrame;
        return nullptr;
    }
    pArea->addSubWindow(pFrame);
    if (!pFrame->GetDocument()->OnNewDocument()) {
        delete pFrame;
        return nullptr;
    }
    pFrame->InitialUpdateFrame();
    return pFrame;
}
