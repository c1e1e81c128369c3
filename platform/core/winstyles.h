#pragma once
// Window style bits that the program's windows are created with. Only the
// bits a window of ours honours mean anything; the rest are kept so that
// callers can pass the values they were written with.

#include "platform/core/wintypes.h"

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_TABSTOP = 0x00010000;
