/*
 * Keeps one function pointer for the process and calls it afresh on each query.
 */
#include "data/active_frame.h"

namespace {
ActiveCatalogFrameLookup g_lookup = nullptr;
}

void SetActiveCatalogFrameLookup(ActiveCatalogFrameLookup lookup)
{
    g_lookup = lookup;
}

CWnd* GetActiveCatalogFrame()
{
    return g_lookup ? g_lookup() : nullptr;
}
