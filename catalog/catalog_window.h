#pragma once
// Opening the catalogue window inside the main window.

class CChildFrame;
class CMainFrame;
class CMDIFrameWnd;

// Opens the catalogue window in the main frame's MDI area: makes the
// catalogue document, the window with all its panes, and starts the
// document on the current catalogue (OnNewDocument). There is at most one
// catalogue window: when one exists it is activated and returned instead.
// Returns null when the window could not be built.
CChildFrame* OpenCatalogWindow(CMainFrame* pMainFrame);

// The same for any MDI frame with an MDI area (what OpenCatalogWindow
// does for the main frame).
CChildFrame* OpenCatalogWindowIn(CMDIFrameWnd* pMdiFrame);
