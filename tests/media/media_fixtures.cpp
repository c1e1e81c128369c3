/*
 * Makes the media files that the tests open and decodes single frames to compare against. Wav,
 * Avi, Mov and Mpeg give Made a file name and a pipeline text, and Made has RunPipeline write the
 * file; Midi and Garbage write their bytes themselves. They all share one folder and write a file
 * only when it is not there yet, so repeated calls return the same path at the cost of one check.
 * A file that cannot be made ends the program through qFatal, so callers have no error to handle.
 * DecodedFrame instead reports failure as a null image.
 */
#include "tests/media/media_fixtures.h"

#include "platform/media/gst_holders.h"
#include "platform/media/gst_runtime.h"
#include "tests/support/test_env.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>

namespace fixtures {

namespace {

QString Folder()
{
    // The folder is made at the first call and then kept for the life of the program, so every
    // path built here lies in the same place.
    static const QString folder = testenv::MakeDir(QStringLiteral("media-fixtures"));
    return folder;
}

// Makes the file once per test program.
QString Made(const QString& name, const QString& pipeline)
{
    const QString path = QDir(Folder()).filePath(name);
    // Each pipeline text holds one quoted %1 for the path; the quotes keep a path with blanks in
    // one piece for the pipeline parser.
    if (!QFileInfo::exists(path)) {
        QString error;
        if (!RunPipeline(pipeline.arg(path), &error))
            qFatal("fixture %s: %s", qPrintable(name), qPrintable(error));
    }
    return path;
}

// Appends the value with its highest byte first, the order MIDI files use: 32 becomes 00 00 00 20
// in hex.
void Append32(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

} // namespace

bool RunPipeline(const QString& description, QString* error)
{
    media::InitGStreamer();
    glib::Error parseError;
    const gst::Object<GstElement> pipeline =
        gst::Sink(gst_parse_launch(description.toUtf8().constData(), OutParam(parseError)));
    // The parser can return an element and still set an error, so either sign counts as failure.
    if (!pipeline || parseError) {
        if (error)
            *error = QString::fromUtf8(parseError ? parseError->message : "parse failed");
        return false;
    }
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    const gst::Object<GstBus> bus(gst_element_get_bus(pipeline.get()));
    // Blocks until the stream ends or fails, for 60 seconds at most; on a timeout the message is
    // null. The end is reported only after the sink has taken everything, including what a muxer
    // writes last.
    const gst::Message message(gst_bus_timed_pop_filtered(bus.get(), 60 * GST_SECOND,
                                                          GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    const bool ok = message && GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS;
    if (!ok && error) {
        *error = QStringLiteral("no end");
        // An end-of-stream message would have set ok, so a message that gets here is an error and
        // can be parsed as one. After a timeout the text stays "no end".
        if (message) {
            glib::Error runError;
            gst_message_parse_error(message.get(), OutParam(runError), nullptr);
            *error = QString::fromUtf8(runError ? runError->message : "error");
        }
    }
    // An element must be back in the NULL state before its last reference goes; this also closes
    // the output file.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return ok;
}

QString Wav()
{
    // 15 buffers of 4410 samples: 66150 samples at 44100 Hz.
    return Made(QStringLiteral("tone.wav"),
                QStringLiteral("audiotestsrc num-buffers=15 samplesperbuffer=4410 "
                               "! audio/x-raw,format=S16LE,rate=44100,channels=1 "
                               "! wavenc ! filesink location=\"%1\""));
}

QString Midi()
{
    const QString path = QDir(Folder()).filePath(QStringLiteral("two-notes.mid"));
    if (QFileInfo::exists(path))
        return path;
    // One track, 480 ticks a quarter note, a quarter note lasting
    // 1 000 000 us; each note 240 ticks long.
    QByteArray track;
    // Each note lasts 240 / 480 of a quarter of 1 000 000 us, which is 0.5 s; the two in a row
    // give the 1000 ms of kMidiMs.
    const unsigned char events[] = {
        0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, // tempo 1 000 000 us a quarter
        0x00, 0xC0, 0x00,                         // piano
        0x00, 0x90, 0x3C, 0x64,                   // C4 on
        0x81, 0x70, 0x80, 0x3C, 0x40,             // 240 ticks later: off
        0x00, 0x90, 0x40, 0x64,                   // E4 on
        0x81, 0x70, 0x80, 0x40, 0x40,             // 240 ticks later: off
        0x00, 0xFF, 0x2F, 0x00,                   // end of track
    };
    track.append(reinterpret_cast<const char*>(events), sizeof events);
    QByteArray bytes("MThd");
    Append32(bytes, 6);
    // The length is passed because the text contains zero bytes, and without it the append would
    // stop at the first one.
    bytes.append("\x00\x00\x00\x01\x01\xE0", 6); // format 0, one track, 480 ticks
    bytes.append("MTrk");
    // The track is built before its header since its size goes first: 32 bytes here. Changing the
    // events needs no change in this line.
    Append32(bytes, quint32(track.size()));
    bytes.append(track);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// JPEG codes each picture by itself, so any frame can be decoded without its neighbours and a seek
// can land on it exactly.
QString Avi()
{
    return Made(QStringLiteral("ball.avi"),
                QStringLiteral("videotestsrc num-buffers=20 pattern=ball "
                               "! video/x-raw,format=I420,width=160,height=120,framerate=10/1 "
                               "! jpegenc ! avimux ! filesink location=\"%1\""));
}

// Differs from Avi only in the muxer, so kAviFrames and kAviMs hold for both.
QString Mov()
{
    return Made(QStringLiteral("ball.mov"),
                QStringLiteral("videotestsrc num-buffers=20 pattern=ball "
                               "! video/x-raw,format=I420,width=160,height=120,framerate=10/1 "
                               "! jpegenc ! qtmux ! filesink location=\"%1\""));
}

// MPEG pictures build on earlier ones, which is why seeking here is less exact. With
// b-per-refframe=0 there are no B-pictures, so pictures are stored in the order they are shown.
QString Mpeg()
{
    return Made(QStringLiteral("ball.mpg"),
                QStringLiteral("videotestsrc num-buffers=25 pattern=ball "
                               "! video/x-raw,format=I420,width=160,height=120,framerate=25/1 "
                               "! mpeg2enc format=0 quantisation=4 b-per-refframe=0 ! mpegvideoparse ! avmux_mpeg ! filesink location=\"%1\""));
}

QString Garbage(const QString& name)
{
    const QString path = QDir(Folder()).filePath(name);
    if (!QFileInfo::exists(path)) {
        // The fixed seed gives the same 4096 bytes on every run and for every name; only the
        // extension differs between these files.
        std::mt19937 random(1234);
        QByteArray bytes(4096, '\0');
        for (char& byte : bytes)
            byte = char(random() & 0xFF);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

QImage DecodedFrame(const QString& path, int index)
{
    media::InitGStreamer();
    const QString description = QStringLiteral("uridecodebin uri=\"%1\" ! videoconvert "
                                               "! video/x-raw,format=RGB ! appsink name=sink sync=false")
                                    .arg(media::FileUri(path));
    const gst::Object<GstElement> pipeline = gst::Sink(gst_parse_launch(description.toUtf8().constData(), nullptr));
    if (!pipeline)
        return QImage();
    const gst::Object<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    QImage image;
    // Counts frames from the start without seeking, so the result does not depend on the seeking
    // under test: index 7 pulls eight samples and keeps the last.
    for (int i = 0; i <= index; ++i) {
        const gst::Sample sample(gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), 10 * GST_SECOND));
        // Null when the stream has ended or no frame came within 10 seconds; the image then stays
        // null.
        if (!sample)
            break;
        if (i == index) {
            GstVideoInfo info;
            GstVideoFrame frame;
            if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample.get()))
                && gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample.get()), GST_MAP_READ)) {
                // This QImage only borrows the mapped memory, with the row stride of the frame, so
                // copy() must run before the unmap below.
                image = QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                               GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                               GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB888)
                            .copy();
                gst_video_frame_unmap(&frame);
            }
        }
    }
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return image;
}

QString Missing(const QString& name)
{
    // The prefix keeps the path apart from a Garbage file of the same name: first.avi is asked for
    // both ways, and here becomes missing-first.avi.
    return QDir(Folder()).filePath(QStringLiteral("missing-") + name);
}

} // namespace fixtures
