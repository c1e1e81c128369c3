/*
 * Makes two setter calls, the second passing menus, accelerators and toolbars as one bundle.
 */
#include "res/program_resources.h"

#include "res/command_resources.h"
#include "res/strings.h"

void InstallProgramResources()
{
    SetStringTable(ProgramStringTable());
    SetCommandResources({AllMenuResources(), AllAccelResources(), AllToolbarResources()});
}
