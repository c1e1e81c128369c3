/*
 * Keeps a list of track lengths under a mutex and serves it through a GStreamer audio CD element.
 * InsertDisc starts GStreamer, stores the lengths and registers the element type once; when the
 * element is opened, OpenDisc lays the tracks end to end from the lengths held at that moment, and
 * ReadSector answers each read with zeroed samples.
 */
#include "tests/media/test_cd_source.h"

#include "platform/media/gst_runtime.h"

#include <gst/audio/gstaudiocdsrc.h>
#include <gst/gst.h>

#include <mutex>

namespace {

constexpr gsize kSectorBytes = 2352;

std::mutex g_discMutex;
std::vector<std::int64_t> g_disc;

struct TestCdSrc {
    GstAudioCdSrc parent;
};
struct TestCdSrcClass {
    GstAudioCdSrcClass parent_class;
};

GType test_cd_src_get_type();
G_DEFINE_TYPE(TestCdSrc, test_cd_src, GST_TYPE_AUDIO_CD_SRC)

gboolean OpenDisc(GstAudioCdSrc* src, const gchar*)
{
    std::lock_guard lock(g_discMutex);
    guint start = 0;
    for (std::size_t i = 0; i < g_disc.size(); ++i) {
        GstAudioCdSrcTrack track{};
        track.is_audio = TRUE;
        track.num = guint(i + 1);
        track.start = start;
        // The end sector is inclusive: lengths 150 and 265 give the tracks 0 to 149 and 150 to
        // 414.
        track.end = start + guint(g_disc[i]) - 1;
        track.tags = nullptr;
        if (!gst_audio_cd_src_add_track(src, &track))
            return FALSE;
        start += guint(g_disc[i]);
    }
    return TRUE;
}

void CloseDisc(GstAudioCdSrc*) {}

GstBuffer* ReadSector(GstAudioCdSrc*, gint)
{
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, kSectorBytes, nullptr);
    gst_buffer_memset(buffer, 0, 0, kSectorBytes);
    return buffer;
}

void test_cd_src_class_init(TestCdSrcClass* klass)
{
    GstAudioCdSrcClass* cd = GST_AUDIO_CD_SRC_CLASS(klass);
    cd->open = OpenDisc;
    cd->close = CloseDisc;
    cd->read_sector = ReadSector;
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "Test audio CD", "Source/File",
                                          "A disc of silent tracks for tests", "Lumarion tests");
}

void test_cd_src_init(TestCdSrc*) {}

} // namespace

namespace testcd {

void InsertDisc(const std::vector<std::int64_t>& trackFrames)
{
    media::InitGStreamer();
    {
        // Guards against an OpenDisc on another thread; a source already open keeps the tracks it
        // was given.
        std::lock_guard lock(g_discMutex);
        g_disc = trackFrames;
    }
    static std::once_flag once;
    std::call_once(once, [] {
        gst_element_register(nullptr, "lumariontestcdsrc", GST_RANK_PRIMARY + 100, test_cd_src_get_type());
    });
}

} // namespace testcd
