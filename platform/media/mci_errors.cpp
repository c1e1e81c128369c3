/*
 * Maps each media control error code it knows to one fixed English sentence, with no state and no
 * system lookup.
 */
#include "platform/media/mci_types.h"

QString MciErrorText(DWORD code)
{
    // The sentences are literals that do not pass through Qt's translation, so they stay English
    // in every locale. A new error code needs its own case here, or it falls to the empty text.
    switch (code) {
    case MCIERR_INVALID_DEVICE_ID:
        return QStringLiteral("The device is not open.");
    case MCIERR_HARDWARE:
        return QStringLiteral("The media device reported an error.");
    case MCIERR_INVALID_DEVICE_NAME:
        return QStringLiteral("There is no such media device.");
    case MCIERR_DRIVER_INTERNAL:
        return QStringLiteral("The media player failed inside.");
    case MCIERR_UNSUPPORTED_FUNCTION:
        return QStringLiteral("The media device cannot do that.");
    case MCIERR_FILE_NOT_FOUND:
        return QStringLiteral("The file was not found.");
    case MCIERR_DEVICE_NOT_READY:
        return QStringLiteral("The media device is not ready.");
    case MCIERR_EXTENSION_NOT_FOUND:
        return QStringLiteral("No media device plays files with this extension.");
    case MCIERR_OUTOFRANGE:
        return QStringLiteral("The value is out of range for this media.");
    case MCIERR_BAD_TIME_FORMAT:
        return QStringLiteral("The media device does not use that time format.");
    case MCIERR_INVALID_FILE:
        return QStringLiteral("The file cannot be played: its format is not recognised or it is damaged.");
    // Success (0) also ends here, so an empty answer does not by itself mean that an error
    // occurred.
    default:
        return QString();
    }
}
