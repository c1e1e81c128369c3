/*
 * Starts GStreamer once per process, turns local paths into URIs and names the sound font for
 * MIDI.
 */
#include "platform/media/gst_runtime.h"

#include "platform/glib/glib_holders.h"

#include <gst/gst.h>

#include <QFileInfo>
#include <mutex>

namespace media {

void InitGStreamer()
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

QString FileUri(const QString& path)
{
    if (path.isEmpty())
        return QString();
    InitGStreamer();
    // Made absolute first because gst_filename_to_uri gets no base folder here; a failed
    // conversion yields null and so an empty string.
    const QByteArray absolute = QFileInfo(path).absoluteFilePath().toUtf8();
    const glib::Chars uri(gst_filename_to_uri(absolute.constData(), nullptr));
    return uri ? QString::fromUtf8(uri.get()) : QString();
}

QString MidiSoundFontPath()
{
    return QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
}

} // namespace media
