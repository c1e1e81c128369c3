#pragma once
// Hands the program's string table, menus, accelerator tables and toolbars
// to the layers below that read them. Called once at start-up, before any
// window is made (the program's main, every test program's main).

void InstallProgramResources();
