/*
 * Opens a catalogue window by handing the main frame to OpenCatalogWindowIn.
 */
#include "catalog/catalog_window.h"

#include "app/main_frame.h"

CChildFrame* OpenCatalogWindow(CMainFrame* pMainFrame)
{
    return OpenCatalogWindowIn(pMainFrame);
}
