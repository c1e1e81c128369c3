/*
 * Picks the sink that a player's sound goes to. The first question about a device starts GStreamer
 * and tries the automatic sink once; the answer is kept for the process, so a device plugged in
 * later goes unnoticed. Sink creation builds on that answer.
 */
#include "platform/media/audio_output.h"

#include "platform/media/gst_holders.h"
#include "platform/media/gst_runtime.h"

#include <cstring>
#include <mutex>

namespace media {

namespace {

// autoaudiosink falls back to a fake sink of its own when no device answers;
// its child after READY tells which way it went.
bool ProbeAudioDevice()
{
    const gst::Object<GstElement> sink = gst::Sink(gst_element_factory_make("autoaudiosink", nullptr));
    if (!sink)
        return false;
    bool device = false;
    // The automatic sink chooses its child on the way to READY, so its children are worth looking
    // at only after this step.
    if (gst_element_set_state(sink.get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
        const gst::Iterator it(gst_bin_iterate_elements(GST_BIN(sink.get())));
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(it.get(), &item) == GST_ITERATOR_OK) {
            auto* child = GST_ELEMENT(g_value_get_object(&item));
            GstElementFactory* factory = gst_element_get_factory(child);
            const char* name = factory ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)) : nullptr;
            if (name && std::strcmp(name, "fakesink") != 0)
                device = true;
            g_value_reset(&item);
        }
        g_value_unset(&item);
    }
    // GStreamer wants an element back in NULL before its last reference goes, which the holder
    // drops on return.
    gst_element_set_state(sink.get(), GST_STATE_NULL);
    return device;
}

} // namespace

bool HasAudioDevice()
{
    static std::once_flag once;
    static bool device = false;
    std::call_once(once, [] {
        InitGStreamer();
        device = ProbeAudioDevice();
    });
    return device;
}

GstElement* MakeAudioSink()
{
    if (HasAudioDevice()) {
        if (GstElement* sink = gst_element_factory_make("autoaudiosink", nullptr))
            return sink;
    }
    // Also reached when a device was found but the automatic sink could not be made.
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

} // namespace media
