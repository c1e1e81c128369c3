#pragma once
// The menus, accelerator tables and toolbars that this layer builds Qt
// menus, key translation and toolbars from. They are the program's data:
// the program hands its tables over once at start-up (SetCommandResources),
// before any frame is made. Until then every lookup gives null.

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

// Every resource of each kind; the tables stay alive for the rest of the run.
struct CommandResources {
    std::span<const MenuRes> menus;
    std::span<const AccelRes> accels;
    std::span<const ToolbarRes> toolbars;
};

void SetCommandResources(const CommandResources& resources);

// Null when the program has no such resource.
const MenuRes* FindMenuResource(UINT nID);
const AccelRes* FindAccelResource(UINT nID);
const ToolbarRes* FindToolbarResource(UINT nID);
