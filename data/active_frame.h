#pragma once
// The catalogue window that is active in the main window, for those that
// must tell it something without knowing the window tree (the document
// before a re-query or a close). The main window installs the lookup.

class CWnd;

using ActiveCatalogFrameLookup = CWnd* (*)();

void SetActiveCatalogFrameLookup(ActiveCatalogFrameLookup lookup);
// Null while there is no main window or no catalogue window.
CWnd* GetActiveCatalogFrame();
