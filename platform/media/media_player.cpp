/*
 * Plays one URI in a playbin and brings its newest picture, its end and its errors to the
 * interface thread; FirstVideoFrame fetches a single picture through a separate short-lived
 * pipeline. GStreamer's threads write into Shared, under its mutex or through atomics, and queue
 * calls on a context object whose thread then runs the handlers. Opening, seeking, playing and
 * pausing start a state change and then poll in WaitForState, which also watches the error flag
 * set by the bus handler. A generation counter, raised around opens, seeks and closes, makes
 * queued ends and errors of a replaced play fall away.
 */
#include "platform/media/media_player.h"

#include "platform/media/audio_output.h"
#include "platform/media/gst_holders.h"
#include "platform/media/gst_runtime.h"

#include <gst/app/gstappsink.h>
#include <gst/audio/gstaudiocdsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace media {

void UnrefElement(GstElement* element)
{
    gst_object_unref(element);
}

namespace {

// playbin's flags (GstPlayFlags is not in a public header).
constexpr guint kPlayVideo = 0x1;
constexpr guint kPlayAudio = 0x2;
constexpr guint kPlaySoftVolume = 0x10;

// Waits are cut into slices this long so that an error noted by the bus handler ends them early,
// not at the full deadline.
constexpr int kWaitSliceMs = 10;

} // namespace

// Callbacks hold this struct by raw pointer, so it must stay at one address and outlive the
// pipeline's streaming threads. Text, sample, image and tracks are guarded by the mutex; the
// atomics are read without it.
struct MediaPlayer::Shared {
    std::mutex mutex;
    QString errorText;                 // first error since Open
    std::atomic<bool> errorSeen{false};
    // Clear leaves this alone: starting again from 0 could let an old queued event match a new
    // play.
    std::atomic<std::uint64_t> generation{0};
    gst::Sample lastSample;            // newest video frame
    std::uint64_t sampleSerial = 0;
    // Starts at the largest value so that it differs from sampleSerial and the first CurrentFrame
    // does its work.
    std::uint64_t imageSerial = ~std::uint64_t(0);
    QImage image;                      // lastSample as a QImage, made on demand
    // True while a DeliverFrame call is waiting in the interface thread's queue.
    std::atomic<bool> framePending{false};
    std::vector<CdTrackSpan> tracks;   // from the CD's table of contents
    QPointer<QObject> context;         // on the interface thread
    MediaPlayer* owner = nullptr;

    // Takes the mutex itself, so the caller must not hold it.
    void Clear()
    {
        std::lock_guard lock(mutex);
        errorText.clear();
        errorSeen = false;
        lastSample.reset();
        // Raised, not reset, because dropping the sample is a change too: CurrentFrame must not
        // take its old image for a current one.
        ++sampleSerial;
        image = QImage();
        tracks.clear();
    }

    // From a streaming thread: hand the event to the interface thread,
    // tagged with the play it belongs to.
    void PostEvent(Event event)
    {
        // The tag is taken when the event happens and compared when it is delivered. An end posted
        // under tag 4 is dropped if a seek has meanwhile raised the counter to 6.
        const std::uint64_t tag = generation;
        if (QObject* target = context.data())
            QMetaObject::invokeMethod(target, [this, tag, event] { DeliverEvent(tag, event); },
                                      Qt::QueuedConnection);
    }
    void DeliverEvent(std::uint64_t tag, Event event)
    {
        if (tag != generation || !owner->m_eventHandler)
            return;
        auto handler = owner->m_eventHandler; // it may replace itself
        handler(event);
    }

    // Frame requests carry no tag, unlike events: the handler is only told to look, and
    // CurrentFrame then gives whatever is newest.
    void PostFrame()
    {
        // One request at a time is enough: it reads the newest frame.
        if (framePending.exchange(true))
            return;
        if (QObject* target = context.data())
            QMetaObject::invokeMethod(target, [this] { DeliverFrame(); }, Qt::QueuedConnection);
    }
    void DeliverFrame()
    {
        // Cleared before the handler runs, so that a frame arriving during the handler queues a
        // new call and is not missed.
        framePending = false;
        if (owner->m_frameHandler) {
            auto handler = owner->m_frameHandler;
            handler();
        }
    }
};

namespace {

using Shared = MediaPlayer::Shared;

// Runs on whichever thread posts the message, so it only records and queues. Dropping each message
// keeps them from piling up on a bus that the player never pops; progress is read from the
// element's state instead.
GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data)
{
    auto* shared = static_cast<Shared*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        glib::Error error;
        gst_message_parse_error(message, OutParam(error), nullptr);
        {
            std::lock_guard lock(shared->mutex);
            if (shared->errorText.isEmpty())
                shared->errorText = QString::fromUtf8(error && error->message ? error->message : "error");
        }
        // Set after the text is stored, so that a waiter who sees the flag also finds the message.
        shared->errorSeen = true;
        shared->PostEvent(MediaPlayer::Event::Error);
        break;
    }
    case GST_MESSAGE_EOS:
        shared->PostEvent(MediaPlayer::Event::EndOfStream);
        break;
    default:
        break;
    }
    return GST_BUS_DROP;
}

// Takes the waiting buffer from the appsink and makes it the newest sample. The conversion to an
// image is left to CurrentFrame, so frames nobody asks for cost none. A null sample is skipped
// without stopping the stream.
GstFlowReturn StoreSample(GstAppSink* sink, gpointer data, bool preroll)
{
    auto* shared = static_cast<Shared*>(data);
    gst::Sample sample(preroll ? gst_app_sink_pull_preroll(sink) : gst_app_sink_pull_sample(sink));
    if (!sample)
        return GST_FLOW_OK;
    {
        std::lock_guard lock(shared->mutex);
        shared->lastSample = std::move(sample);
        ++shared->sampleSerial;
    }
    shared->PostFrame();
    return GST_FLOW_OK;
}

// While paused, a picture arrives only as a preroll, so opening or seeking in pause needs this
// callback; the next one serves frames during play.
GstFlowReturn OnNewPreroll(GstAppSink* sink, gpointer data) { return StoreSample(sink, data, true); }
GstFlowReturn OnNewSample(GstAppSink* sink, gpointer data) { return StoreSample(sink, data, false); }

// The table of contents travels downstream from an audio CD source.
GstPadProbeReturn OnSourceEvent(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* shared = static_cast<Shared*>(data);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (event && GST_EVENT_TYPE(event) == GST_EVENT_TOC) {
        gst::Toc toc;
        gst_event_parse_toc(event, OutParam(toc), nullptr);
        if (toc) {
            // The list is built aside and moved in whole under the lock, so CdTracks sees either
            // the old table or the complete new one.
            std::vector<CdTrackSpan> tracks;
            for (GList* l = gst_toc_get_entries(toc.get()); l; l = l->next) {
                auto* entry = static_cast<GstTocEntry*>(l->data);
                gint64 start = 0, stop = 0;
                if (gst_toc_entry_get_start_stop_times(entry, &start, &stop))
                    tracks.push_back({start, stop});
            }
            std::lock_guard lock(shared->mutex);
            shared->tracks = std::move(tracks);
        }
    }
    // The event goes on downstream; the probe only listens.
    return GST_PAD_PROBE_OK;
}

// playbin announces its source before using it, which leaves time to place the probe ahead of the
// table of contents. Sources other than an audio CD are left alone.
void OnSourceSetup(GstElement*, GstElement* source, gpointer data)
{
    if (!GST_IS_AUDIO_CD_SRC(source))
        return;
    if (const gst::Object<GstPad> pad{gst_element_get_static_pad(source, "src")})
        gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, OnSourceEvent, data, nullptr);
}

// MIDI is synthesised with the General MIDI sound font we ship with.
void OnElementSetup(GstElement*, GstElement* element, gpointer)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory || std::strcmp(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)), "fluiddec") != 0)
        return;
    const QString font = MidiSoundFontPath();
    // Without the font file the element keeps its own default.
    if (QFileInfo::exists(font))
        g_object_set(element, "soundfont", font.toUtf8().constData(), nullptr);
}

// playbin takes a single element as its video sink, so converter and appsink are wrapped in a bin.
// Returns null when either element cannot be made.
gst::Object<GstElement> MakeVideoSink(Shared* shared)
{
    const gst::Object<GstElement> convert = gst::Sink(gst_element_factory_make("videoconvert", nullptr));
    const gst::Object<GstElement> sink = gst::Sink(gst_element_factory_make("appsink", nullptr));
    if (!convert || !sink)
        return nullptr;
    // SampleToImage reads the pixels as four bytes each in this order; the two must change
    // together.
    const gst::Caps caps(gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGBx", nullptr));
    // With sync, frames come out at their play time. One buffer with drop keeps the newest picture
    // and never blocks the stream when it is not fetched in time.
    g_object_set(sink.get(), "caps", caps.get(), "sync", TRUE, "max-buffers", 1u, "drop", TRUE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = OnNewPreroll;
    callbacks.new_sample = OnNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink.get()), &callbacks, shared, nullptr);
    gst::Object<GstElement> bin = gst::Sink(gst_bin_new(nullptr));
    gst_bin_add_many(GST_BIN(bin.get()), convert.get(), sink.get(), nullptr);
    gst_element_link(convert.get(), sink.get());
    const gst::Object<GstPad> pad(gst_element_get_static_pad(convert.get(), "sink"));
    // The bin has no pad of its own; playbin links to it under the name "sink".
    gst_element_add_pad(bin.get(), gst_ghost_pad_new("sink", pad.get()));
    return bin;
}

// Returns an image with its own memory, independent of the sample, or a null one when the caps or
// buffer are missing or cannot be mapped.
QImage SampleToImage(GstSample* sample)
{
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstVideoInfo info;
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps))
        return QImage();
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ))
        return QImage();
    const int width = GST_VIDEO_FRAME_WIDTH(&frame);
    const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
    // Rows may be padded beyond width times 4 bytes, so the step between them comes from the
    // mapped frame.
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    const auto* pixels = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    // Wrap, then copy while converting, before the buffer is unmapped.
    QImage image = QImage(pixels, width, height, stride, QImage::Format_RGBX8888)
                       .convertToFormat(QImage::Format_RGB888);
    gst_video_frame_unmap(&frame);
    return image;
}

// uridecodebin's first decoded picture stream goes to the converter; any
// other stream stays unlinked and is dropped by its demuxer.
void OnDecodedPad(GstElement*, GstPad* pad, gpointer data)
{
    auto* convert = static_cast<GstElement*>(data);
    const gst::Object<GstPad> sinkPad(gst_element_get_static_pad(convert, "sink"));
    if (!sinkPad || gst_pad_is_linked(sinkPad.get()))
        return;
    if (gst::PadCarries(pad, "video/x-raw"))
        gst_pad_link(pad, sinkPad.get());
}

} // namespace

// Links uridecodebin, videoconvert and appsink and goes only as far as PAUSED, which is enough to
// decode one picture. It touches no player state.
QImage FirstVideoFrame(const QString& uri, int timeoutMs)
{
    InitGStreamer();
    const gst::Object<GstElement> pipeline = gst::Sink(gst_pipeline_new(nullptr));
    const gst::Object<GstElement> decode = gst::Sink(gst_element_factory_make("uridecodebin", nullptr));
    const gst::Object<GstElement> convert = gst::Sink(gst_element_factory_make("videoconvert", nullptr));
    const gst::Object<GstElement> sink = gst::Sink(gst_element_factory_make("appsink", nullptr));
    if (!pipeline || !decode || !convert || !sink || uri.isEmpty())
        return QImage();
    // The same picture format as a player's frames.
    const gst::Caps caps(gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGBx", nullptr));
    g_object_set(sink.get(), "caps", caps.get(), "sync", FALSE, "max-buffers", 1u, nullptr);
    g_object_set(decode.get(), "uri", uri.toUtf8().constData(), nullptr);
    gst_bin_add_many(GST_BIN(pipeline.get()), decode.get(), convert.get(), sink.get(), nullptr);
    if (!gst_element_link(convert.get(), sink.get()))
        return QImage();
    // uridecodebin has no pads until it has looked into the file, so this link is made in the
    // callback. The converter passed to it is held here until the pipeline has stopped.
    g_signal_connect(decode.get(), "pad-added", G_CALLBACK(OnDecodedPad), convert.get());

    QImage image;
    if (gst_element_set_state(pipeline.get(), GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE) {
        // Paused once the sink holds its first picture; an error or the end
        // of a file without pictures ends the wait sooner.
        const gst::Object<GstBus> bus(gst_element_get_bus(pipeline.get()));
        // A negative timeout counts as 0, a look without waiting. A timeout gives no message, and
        // the image stays null.
        const gst::Message message(gst_bus_timed_pop_filtered(
            bus.get(), GstClockTime(std::max(0, timeoutMs)) * GST_MSECOND,
            GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR | GST_MESSAGE_EOS)));
        if (message && GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ASYNC_DONE) {
            const gst::Sample sample(gst_app_sink_pull_preroll(GST_APP_SINK(sink.get())));
            if (sample)
                image = SampleToImage(sample.get());
        }
    }
    // Reached after success, error and timeout alike: the elements must be in the NULL state
    // before their last references go.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return image;
}

MediaPlayer::MediaPlayer()
    : m_shared(std::make_unique<Shared>())
{
    InitGStreamer();
    // Queued calls run on the thread this object belongs to, so the player has to be created on
    // the interface thread.
    m_context = std::make_unique<QObject>();
    m_shared->context = m_context.get();
    m_shared->owner = this;
}

// Close has to come first, while Shared still exists: left to the members' own destruction, Shared
// would go before the pipeline whose threads use it.
MediaPlayer::~MediaPlayer()
{
    Close();
    // Queued calls that name the context are dropped with it.
    m_context.reset();
}

// Makes the events posted so far undeliverable, because DeliverEvent wants an equal tag. Play and
// Pause do not call it, so an end reached just before a pause is still reported.
void MediaPlayer::BumpGeneration()
{
    ++m_shared->generation;
}

// Any earlier play is closed first, so a failed open leaves the player closed and only the error
// text behind.
bool MediaPlayer::Open(const QString& uri, const PlayerOptions& options)
{
    Close();
    // Close returns early without a pipeline, so the error text of a failed open is wiped here.
    m_shared->Clear();
    m_timeoutMs = options.timeoutMs;
    m_isCd = uri.startsWith(QLatin1String("cdda:"), Qt::CaseInsensitive);
    if (uri.isEmpty()) {
        m_shared->errorText = QStringLiteral("no file");
        return false;
    }
    m_pipeline.reset(gst::Sink(gst_element_factory_make("playbin", nullptr)).release());
    if (!m_pipeline) {
        m_shared->errorText = QStringLiteral("playbin is missing");
        return false;
    }
    GstElement* pipeline = m_pipeline.get();

    // Sound and picture together give 0x2 | 0x10 | 0x1 = 0x13, sound alone 0x12. The value
    // replaces playbin's default flags, so what is not named here is off.
    guint flags = 0;
    if (options.audio)
        flags |= kPlayAudio | kPlaySoftVolume;
    if (options.video)
        flags |= kPlayVideo;
    // The sinks made here are floating: playbin takes them over.
    g_object_set(pipeline, "uri", uri.toUtf8().constData(), "flags", flags, nullptr);
    if (options.audio)
        g_object_set(pipeline, "audio-sink", MakeAudioSink(), nullptr);
    else
        g_object_set(pipeline, "audio-sink", gst_element_factory_make("fakesink", nullptr), nullptr);
    if (options.video) {
        if (const gst::Object<GstElement> sink = MakeVideoSink(m_shared.get()))
            g_object_set(pipeline, "video-sink", sink.get(), nullptr);
    } else {
        g_object_set(pipeline, "video-sink", gst_element_factory_make("fakesink", nullptr), nullptr);
    }
    // Source and decoders are created during the change to PAUSED, so both signals must be
    // connected before it.
    g_signal_connect(pipeline, "source-setup", G_CALLBACK(OnSourceSetup), m_shared.get());
    g_signal_connect(pipeline, "element-setup", G_CALLBACK(OnElementSetup), nullptr);

    const gst::Object<GstBus> bus(gst_element_get_bus(pipeline));
    // Installed before the first state change so that an early error is caught.
    gst_bus_set_sync_handler(bus.get(), OnBusMessage, m_shared.get(), nullptr);

    // A failure while opening is told by the return value; raising the counter before and after
    // keeps it from reaching the event handler as well.
    BumpGeneration();
    const bool ok = gst_element_set_state(pipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE
                    && WaitForState(m_timeoutMs);
    BumpGeneration();
    if (!ok) {
        {
            std::lock_guard lock(m_shared->mutex);
            if (m_shared->errorText.isEmpty())
                m_shared->errorText = QStringLiteral("the file does not open");
        }
        // Close clears the error text, so it is carried across and put back. ErrorText and Close
        // both lock the mutex, hence no lock is held around them.
        const QString text = ErrorText();
        Close();
        std::lock_guard lock(m_shared->mutex);
        m_shared->errorText = text;
        return false;
    }
    return true;
}

// The order matters: events are made stale, going to NULL stops the streaming threads, and only
// then are the handler and the pipeline released. Shared is cleared last, when no thread can store
// another frame. Without a pipeline nothing happens, which keeps the text of a failed open.
void MediaPlayer::Close()
{
    if (!m_pipeline)
        return;
    BumpGeneration();
    gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    const gst::Object<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
    gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
    m_pipeline.reset();
    m_shared->Clear();
}

// Waits for the state change in progress to finish. The deadline is checked after each slice: with
// 25 ms and slices of 10, it gives up at about 30. The change itself is not undone on a timeout.
bool MediaPlayer::WaitForState(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The flag stays set until Clear, so after an error while playing, later waits fail too
        // until the file is opened again.
        if (m_shared->errorSeen)
            return false;
        GstState current = GST_STATE_VOID_PENDING;
        GstState pending = GST_STATE_VOID_PENDING;
        const GstStateChangeReturn result =
            gst_element_get_state(m_pipeline.get(), &current, &pending, GstClockTime(kWaitSliceMs) * GST_MSECOND);
        if (result == GST_STATE_CHANGE_FAILURE)
            return false;
        // A live source reports NO_PREROLL when paused, as it has no data to show yet; that counts
        // as arrived.
        if (result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL)
            return !m_shared->errorSeen;
        if (timer.elapsed() > timeoutMs) {
            std::lock_guard lock(m_shared->mutex);
            if (m_shared->errorText.isEmpty())
                m_shared->errorText = QStringLiteral("timed out");
            return false;
        }
    }
}

bool MediaPlayer::Play()
{
    if (!m_pipeline)
        return false;
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;
    return WaitForState(m_timeoutMs);
}

bool MediaPlayer::Pause()
{
    if (!m_pipeline)
        return false;
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        return false;
    return WaitForState(m_timeoutMs);
}

// A zero timeout only reads the state. A change still under way counts by its target: on the way
// to PLAYING is true, on the way to PAUSED is false.
bool MediaPlayer::IsPlaying() const
{
    if (!m_pipeline)
        return false;
    GstState current = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    gst_element_get_state(m_pipeline.get(), &current, &pending, 0);
    return pending == GST_STATE_PLAYING || (pending == GST_STATE_VOID_PENDING && current == GST_STATE_PLAYING);
}

// Going down to READY drops the stream's position, and PAUSED reads it anew from the start.
// Expects an open pipeline, which Seek has checked.
bool MediaPlayer::Rewind()
{
    // Some demuxers (MPEG program streams) cannot seek back into the first
    // group of pictures; starting the stream again always shows frame 0.
    const bool playing = IsPlaying();
    BumpGeneration();
    gst_element_set_state(m_pipeline.get(), GST_STATE_READY);
    bool ok = gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE
              && WaitForState(m_timeoutMs);
    BumpGeneration();
    // Play comes after the second raise of the counter, so an end or error of the new run is
    // delivered.
    if (ok && playing)
        ok = Play();
    return ok;
}

bool MediaPlayer::Seek(std::int64_t startNs, std::int64_t stopNs)
{
    if (!m_pipeline)
        return false;
    // Only a jump to the start without a stop can restart the stream: Seek(0) does, Seek(0,
    // 2000000000) needs a real seek to end after 2 s. A CD always seeks, since its times count
    // from the current track and a restart is not the same place.
    if (startNs <= 0 && stopNs < 0 && !m_isCd)
        return Rewind();
    // A flushing seek ends the play before it: an end or error it posted is
    // dropped (the tag changes before and after, so one posted while the
    // seek runs is dropped too).
    BumpGeneration();
    // The stop is set each time, to none when stopNs is negative, so the limit of an earlier seek
    // does not linger.
    const bool sent = gst_element_seek(m_pipeline.get(), 1.0, GST_FORMAT_TIME,
                                       GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                       GST_SEEK_TYPE_SET, std::max<std::int64_t>(0, startNs),
                                       GST_SEEK_TYPE_SET, stopNs >= 0 ? stopNs : GST_CLOCK_TIME_NONE);
    BumpGeneration();
    if (!sent)
        return false;
    // The flush threw away the picture on show; this waits until the new position has one.
    return WaitForState(m_timeoutMs);
}

std::int64_t MediaPlayer::PositionNs() const
{
    gint64 position = -1;
    if (!m_pipeline || !gst_element_query_position(m_pipeline.get(), GST_FORMAT_TIME, &position))
        return -1;
    return position;
}

std::int64_t MediaPlayer::DurationNs() const
{
    gint64 duration = -1;
    if (!m_pipeline || !gst_element_query_duration(m_pipeline.get(), GST_FORMAT_TIME, &duration))
        return -1;
    return duration;
}

QString MediaPlayer::ErrorText() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->errorText;
}

// Converts at most once for each stored sample: with both serials at 7 the kept image is returned,
// and a new frame raising sampleSerial to 8 brings one conversion. The lock is held throughout, so
// a streaming thread with a new sample waits for it.
QImage MediaPlayer::CurrentFrame() const
{
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->imageSerial != m_shared->sampleSerial) {
        m_shared->image = m_shared->lastSample ? SampleToImage(m_shared->lastSample.get()) : QImage();
        m_shared->imageSerial = m_shared->sampleSerial;
    }
    return m_shared->image;
}

// Read from the sample's caps, without converting the picture. Invalid until a first frame has
// arrived.
QSize MediaPlayer::FrameSize() const
{
    std::lock_guard lock(m_shared->mutex);
    if (!m_shared->lastSample)
        return QSize();
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(m_shared->lastSample.get());
    if (!caps || !gst_video_info_from_caps(&info, caps))
        return QSize();
    return QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
}

// The property read returns a reference of its own, which the holder drops. For anything but an
// audio CD the result is null, and the track calls below then report failure.
ElementRef MediaPlayer::CdSource() const
{
    ElementRef source;
    if (m_pipeline)
        g_object_get(m_pipeline.get(), "source", static_cast<GstElement**>(OutParam(source)), nullptr);
    if (source && !GST_IS_AUDIO_CD_SRC(source.get()))
        source.reset();
    return source;
}

// A copy, empty until the table of contents has passed the probe and again after Close.
std::vector<CdTrackSpan> MediaPlayer::CdTracks() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->tracks;
}

// The source is asked directly, in its own "track" format, and not through playbin.
int MediaPlayer::CdCurrentTrack() const
{
    const ElementRef source = CdSource();
    if (!source)
        return -1;
    gint64 track = -1;
    if (!gst_element_query_position(source.get(), gst_format_get_by_nick("track"), &track))
        track = -1;
    return int(track);
}

// The counter is raised on both sides as in Seek, so an end of the track left behind is not
// reported. False when the source refuses the event or the wait fails.
bool MediaPlayer::CdSelectTrack(int index)
{
    const ElementRef source = CdSource();
    if (!source)
        return false;
    // A seek in the source's own track format only works on its pad.
    const gst::Object<GstPad> pad(gst_element_get_static_pad(source.get(), "src"));
    BumpGeneration();
    const bool sent = pad && gst_pad_send_event(pad.get(), gst_event_new_seek(1.0, gst_format_get_by_nick("track"),
                                                                               GST_SEEK_FLAG_FLUSH, GST_SEEK_TYPE_SET,
                                                                               index, GST_SEEK_TYPE_NONE, -1));
    BumpGeneration();
    return sent && WaitForState(m_timeoutMs);
}

// Delivery reads the handler without a lock, so set it on the interface thread. An empty one turns
// delivery off, and events that come meanwhile are lost, not kept.
void MediaPlayer::SetEventHandler(std::function<void(Event)> handler)
{
    m_eventHandler = std::move(handler);
}

// Same thread rule as for events. Frames are stored without a handler too, so CurrentFrame can
// also be called on its own.
void MediaPlayer::SetFrameHandler(std::function<void()> handler)
{
    m_frameHandler = std::move(handler);
}

} // namespace media
