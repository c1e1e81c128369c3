#include "app/app_printer.h"

#include <QPrinter>

QPrinter& AfxGetAppPrinter()
{
    // Made on first use and kept for the whole run; never destroyed after
    // the application object, whose printing support it needs.
    static QPrinter* pPrinter = new QPrinter;
    return *pPrinter;
}
