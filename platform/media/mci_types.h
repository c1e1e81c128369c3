#pragma once
// Numbers of the media control layer: device types, time formats, status
// items, modes, error codes, and the completion message a notifying play
// posts to its window.

#include "platform/core/wintypes.h"

#include <QString>

// Posted to the window named in a notifying play. wParam: one of the
// MCI_NOTIFY_ values; lParam: the device id.
constexpr UINT MM_MCINOTIFY = 0x3B9;

constexpr UINT MCI_NOTIFY_SUCCESSFUL = 0x0001; // played to the end
constexpr UINT MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr UINT MCI_NOTIFY_ABORTED = 0x0004;
constexpr UINT MCI_NOTIFY_FAILURE = 0x0008;    // playing failed on the way

// Device types.
constexpr DWORD MCI_DEVTYPE_CD_AUDIO = 516;
constexpr DWORD MCI_DEVTYPE_WAVEFORM_AUDIO = 522;
constexpr DWORD MCI_DEVTYPE_SEQUENCER = 523;

// Time formats.
constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
constexpr DWORD MCI_FORMAT_MSF = 2;
constexpr DWORD MCI_FORMAT_TMSF = 10;

// Status items.
constexpr DWORD MCI_STATUS_LENGTH = 0x1;
constexpr DWORD MCI_STATUS_POSITION = 0x2;
constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 0x3;
constexpr DWORD MCI_STATUS_MODE = 0x4;
constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 0x5;
constexpr DWORD MCI_STATUS_TIME_FORMAT = 0x6;
constexpr DWORD MCI_STATUS_READY = 0x7;
constexpr DWORD MCI_STATUS_CURRENT_TRACK = 0x8;

// Modes, the answer to MCI_STATUS_MODE.
constexpr DWORD MCI_MODE_NOT_READY = 524;
constexpr DWORD MCI_MODE_STOP = 525;
constexpr DWORD MCI_MODE_PLAY = 526;
constexpr DWORD MCI_MODE_SEEK = 528;
constexpr DWORD MCI_MODE_PAUSE = 529;
constexpr DWORD MCI_MODE_OPEN = 530;

// Error codes (0 is success).
constexpr DWORD MCIERR_BASE = 256;
constexpr DWORD MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1;
constexpr DWORD MCIERR_HARDWARE = MCIERR_BASE + 6;
constexpr DWORD MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr DWORD MCIERR_DRIVER_INTERNAL = MCIERR_BASE + 16;
constexpr DWORD MCIERR_UNSUPPORTED_FUNCTION = MCIERR_BASE + 18;
constexpr DWORD MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr DWORD MCIERR_DEVICE_NOT_READY = MCIERR_BASE + 20;
constexpr DWORD MCIERR_EXTENSION_NOT_FOUND = MCIERR_BASE + 25;
constexpr DWORD MCIERR_OUTOFRANGE = MCIERR_BASE + 26;
constexpr DWORD MCIERR_BAD_TIME_FORMAT = MCIERR_BASE + 37;
constexpr DWORD MCIERR_INVALID_FILE = MCIERR_BASE + 40;

// The text of an error code; "" for a code without one.
QString MciErrorText(DWORD code);
