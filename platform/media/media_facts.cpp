/*
 * Finds a local file's play time, kinds of stream, picture size and frame rate with GStreamer's
 * discoverer. DiscoverFile checks the path, answers from a one-entry cache when path, size and
 * modification time all match, and otherwise runs DiscoverUncached on the calling thread's own
 * discoverer. For an MPEG program stream with video, a second pipeline then parses the file, and
 * the time span of its frames replaces the reported duration. The cache is shared between threads
 * under its mutex; a frame span is shared between the waiting caller and the pipeline's streaming
 * threads.
 */
#include "platform/media/media_facts.h"

#include "platform/files/regular_file.h"
#include "platform/media/gst_holders.h"
#include "platform/media/gst_runtime.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace media {

namespace {

// An MPEG program stream tells its length only through its clock
// references, which stop short of the last frames. Its real length comes
// from the frames themselves: they are parsed (not decoded) from first to
// last, which costs one read of the file.
struct FrameSpan {
    std::mutex mutex;
    // Both ends are in nanoseconds; -1 means that no frame with a timestamp has been seen yet.
    std::int64_t first = -1;
    std::int64_t end = -1;
};

GstPadProbeReturn OnVideoBuffer(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* span = static_cast<FrameSpan*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstClockTime start = GST_BUFFER_PTS(buffer);
    // The decode time stands in for a missing presentation time. A buffer with neither leaves the
    // span alone.
    if (!GST_CLOCK_TIME_IS_VALID(start))
        start = GST_BUFFER_DTS(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(start))
        return GST_PAD_PROBE_OK;
    const GstClockTime duration = GST_BUFFER_DURATION(buffer);
    // A frame without a duration counts as a single moment, so it ends where it starts.
    const std::int64_t end = std::int64_t(start) + (GST_CLOCK_TIME_IS_VALID(duration) ? std::int64_t(duration) : 0);
    std::lock_guard lock(span->mutex);
    // Buffers can come in decode order, so the span keeps the smallest start and the largest end,
    // not the first and last seen. Frames of 40 ms starting at 0, 80 and 40 ms give first 0 and
    // end 120 ms.
    if (span->first < 0 || std::int64_t(start) < span->first)
        span->first = std::int64_t(start);
    span->end = std::max(span->end, end);
    return GST_PAD_PROBE_OK;
}

// Runs for each pad uridecodebin exposes and ends it in a fakesink of its own, sound included, so
// that each stream can flow to its end. Only the video pads get the probe that measures.
void OnParsedPad(GstElement* decodebin, GstPad* pad, gpointer data)
{
    const gst::Object<GstObject> pipeline(gst_element_get_parent(decodebin));
    if (!pipeline)
        return;
    const gst::Object<GstElement> sink = gst::Sink(gst_element_factory_make("fakesink", nullptr));
    // Without sync the buffers pass as fast as they are read, not at play speed. Without async a
    // sink added late does not make the pipeline wait for its first buffer.
    g_object_set(sink.get(), "sync", FALSE, "async", FALSE, nullptr);
    gst_bin_add(GST_BIN(pipeline.get()), sink.get());
    // An element added to a running bin does not follow its state by itself; left out, the sink
    // would refuse data.
    gst_element_sync_state_with_parent(sink.get());
    const gst::Object<GstPad> sinkPad(gst_element_get_static_pad(sink.get(), "sink"));
    if (gst::PadCarries(pad, "video/mpeg"))
        gst_pad_add_probe(sinkPad.get(), GST_PAD_PROBE_TYPE_BUFFER, OnVideoBuffer, data, nullptr);
    gst_pad_link(pad, sinkPad.get());
}

// Returns the span in nanoseconds, or -1 after an error, a timeout or a file without usable
// timestamps.
std::int64_t MpegFramesDuration(const QString& uri, int timeoutMs)
{
    const gst::Object<GstElement> pipeline = gst::Sink(gst_pipeline_new(nullptr));
    const gst::Object<GstElement> decodebin = gst::Sink(gst_element_factory_make("uridecodebin", nullptr));
    if (!pipeline || !decodebin)
        return -1;
    // Stop at parsed video and at compressed sound: nothing is decoded.
    const gst::Caps caps(gst_caps_from_string("video/mpeg, systemstream=(boolean)false, parsed=(boolean)true; "
                                              "audio/mpeg; audio/x-ac3; audio/x-private1-ac3; audio/x-lpcm; "
                                              "audio/x-private1-lpcm; audio/x-dts; audio/x-private1-dts"));
    g_object_set(decodebin.get(), "uri", uri.toUtf8().constData(), "caps", caps.get(), nullptr);
    gst_bin_add(GST_BIN(pipeline.get()), decodebin.get());
    // The streaming threads write to this local through a raw pointer, so the pipeline must be
    // back in the NULL state before the function returns.
    FrameSpan span;
    g_signal_connect(decodebin.get(), "pad-added", G_CALLBACK(OnParsedPad), &span);

    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    const gst::Object<GstBus> bus(gst_element_get_bus(pipeline.get()));
    const gst::Message message(gst_bus_timed_pop_filtered(bus.get(), GstClockTime(timeoutMs) * GST_MSECOND,
                                                          GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    // A timeout gives no message at all and so counts as not ended.
    const bool ended = message && GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS;
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    std::lock_guard lock(span.mutex);
    // A span cut short would pass for a short film, so only a run that reached the end counts.
    // Frames from 0.5 s to 10.5 s give 10 s: the offset of the first one drops out.
    return ended && span.first >= 0 && span.end > span.first ? span.end - span.first : -1;
}

// Plain MPEG video and program streams share the caps name "video/mpeg"; the systemstream field
// tells them apart, and a missing field counts as no.
bool IsMpegProgramStream(GstDiscovererInfo* info)
{
    const glib::Object<GstDiscovererStreamInfo> top(gst_discoverer_info_get_stream_info(info));
    if (!top)
        return false;
    const gst::Caps caps(gst_discoverer_stream_info_get_caps(top.get()));
    if (!caps)
        return false;
    const GstStructure* structure = gst_caps_get_structure(caps.get(), 0);
    gboolean system = FALSE;
    return gst_structure_has_name(structure, "video/mpeg")
           && gst_structure_get_boolean(structure, "systemstream", &system) && system;
}

} // namespace

namespace {

MediaFacts DiscoverUncached(const QString& path, int timeoutMs);

// The facts of the file read last: callers often ask twice in a row (once
// for milliseconds, once for frames), and an MPEG file costs a read.
struct LastFacts {
    std::mutex mutex;
    QString path;
    qint64 size = -1;
    QDateTime modified;
    MediaFacts facts;
};

LastFacts& Last()
{
    static LastFacts last;
    return last;
}

} // namespace

MediaFacts DiscoverFile(const QString& path, int timeoutMs)
{
    if (!files::IsRegularFile(path)) {
        MediaFacts facts;
        facts.error = QStringLiteral("file not found");
        return facts;
    }
    const QFileInfo info(path);
    LastFacts& last = Last();
    // The absolute path lets a relative and a full spelling of the same file meet in the cache.
    const QString key = info.absoluteFilePath();
    {
        // The lock covers only the comparison and the copy, never the discovery, so a slow file
        // does not hold up other threads.
        std::lock_guard lock(last.mutex);
        if (last.path == key && last.size == info.size() && last.modified == info.lastModified())
            return last.facts;
    }
    MediaFacts facts = DiscoverUncached(path, timeoutMs);
    // Failures are not kept: a file that timed out once is read again at the next call.
    if (facts.ok) {
        std::lock_guard lock(last.mutex);
        last.path = key;
        last.size = info.size();
        last.modified = info.lastModified();
        last.facts = facts;
    }
    return facts;
}

namespace {

// The discoverer of this thread. It builds its pipeline once; each file
// after the first only resets it, which saves a good part of a short
// file's discovery. A discoverer serves one call at a time, hence one for
// each thread.
GstDiscoverer* ThreadDiscoverer(int timeoutMs, GError** error)
{
    thread_local glib::Object<GstDiscoverer> discoverer;
    // A negative timeout becomes 0 before the unsigned multiplication, where it would turn into a
    // huge wait. 5000 ms becomes 5,000,000,000 ns.
    const GstClockTime timeout = GstClockTime(std::max(0, timeoutMs)) * GST_MSECOND;
    if (!discoverer)
        discoverer.reset(gst_discoverer_new(timeout, error));
    else
        g_object_set(discoverer.get(), "timeout", guint64(timeout), nullptr);
    return discoverer.get();
}

MediaFacts DiscoverUncached(const QString& path, int timeoutMs)
{
    MediaFacts facts;
    InitGStreamer();
    const QString uri = FileUri(path);
    glib::Error error;
    GstDiscoverer* discoverer = ThreadDiscoverer(timeoutMs, OutParam(error));
    if (!discoverer) {
        facts.error = QString::fromUtf8(error ? error->message : "no discoverer");
        return facts;
    }
    // The synchronous form pops its own bus with a deadline; it needs no
    // main loop.
    const glib::Object<GstDiscovererInfo> info(
        gst_discoverer_discover_uri(discoverer, uri.toUtf8().constData(), OutParam(error)));
    if (info && gst_discoverer_info_get_result(info.get()) == GST_DISCOVERER_OK) {
        facts.ok = true;
        const GstClockTime duration = gst_discoverer_info_get_duration(info.get());
        // An unknown and a zero duration both become -1.
        facts.durationNs = GST_CLOCK_TIME_IS_VALID(duration) && duration > 0 ? std::int64_t(duration) : -1;
        facts.hasAudio = gst::StreamList(gst_discoverer_info_get_audio_streams(info.get())) != nullptr;
        const gst::StreamList video(gst_discoverer_info_get_video_streams(info.get()));
        if (video) {
            auto* stream = GST_DISCOVERER_VIDEO_INFO(video->data);
            facts.hasVideo = true;
            facts.width = int(gst_discoverer_video_info_get_width(stream));
            facts.height = int(gst_discoverer_video_info_get_height(stream));
            facts.rateNum = int(gst_discoverer_video_info_get_framerate_num(stream));
            facts.rateDen = int(gst_discoverer_video_info_get_framerate_denom(stream));
            // Callers may divide by the denominator, so an unusable one becomes the 0/1 that
            // stands for unknown.
            if (facts.rateDen <= 0) {
                facts.rateNum = 0;
                facts.rateDen = 1;
            }
        }
        if (facts.hasVideo && IsMpegProgramStream(info.get())) {
            const std::int64_t framesDuration = MpegFramesDuration(uri, timeoutMs);
            // When the frames give no span, the discoverer's own duration stays.
            if (framesDuration > 0)
                facts.durationNs = framesDuration;
        }
    } else {
        facts.error = QString::fromUtf8(error ? error->message : "not recognised");
    }
    return facts;
}

} // namespace

} // namespace media
