#pragma once
// The program's menus, accelerator tables and toolbars as data, in the
// command layer's types (platform/cmd/command_resources.h), which builds Qt
// menus, key translation and toolbars from them once the program has
// installed them (InstallProgramResources, res/program_resources.h).

#include "platform/cmd/command_resources.h"

#include <span>

// Every resource of each kind.
std::span<const MenuRes> AllMenuResources();
std::span<const AccelRes> AllAccelResources();
std::span<const ToolbarRes> AllToolbarResources();
