#pragma once
// The menus, accelerator tables and toolbars of the program as data. The
// command layer (platform/cmd) builds Qt menus, key translation and
// toolbars from them.

#include "platform/cmd/accel_types.h"
#include "platform/core/wintypes.h"

#include <span>

// One item of a popup: a command with its text (UTF-8, "\t" before a key
// text, "&" before a mnemonic), or a separator (id 0, text null).
struct MenuItemRes {
    UINT id;
    const char* text;
};

// A popup: its title in the menu bar ("ﾌｧｲﾙ(&F)"; "" for the single popup
// of a context-menu resource) and its items in order.
struct MenuPopupRes {
    const char* title;
    std::span<const MenuItemRes> items;
};

struct MenuRes {
    UINT id;
    std::span<const MenuPopupRes> popups;
};

struct AccelRes {
    UINT id;
    std::span<const ACCEL> entries;
};

// A toolbar: image size, button command ids in order (0 a separator) and,
// for each button that is no separator, in the same order, its image in the
// program's resources (":/icons/...", a PNG of width x height).
struct ToolbarRes {
    UINT id;
    int width;
    int height;
    std::span<const UINT> buttons;
    std::span<const char* const> images;
};

// Null when the program has no such resource.
const MenuRes* FindMenuResource(UINT nID);
const AccelRes* FindAccelResource(UINT nID);
const ToolbarRes* FindToolbarResource(UINT nID);

// Every resource of each kind, for checks over all of them.
std::span<const MenuRes> AllMenuResources();
std::span<const AccelRes> AllAccelResources();
std::span<const ToolbarRes> AllToolbarResources();
