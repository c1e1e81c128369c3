#pragma once
// What a media file holds, read without playing it: play time, and for a
// video its frame size and rate.

#include "platform/media/gst_runtime.h"

#include <QString>
#include <cstdint>

namespace media {

struct MediaFacts {
    bool ok = false;             // the file was recognised and read
    QString error;               // why not, when !ok
    std::int64_t durationNs = -1; // -1 when the container does not tell
    bool hasAudio = false;
    bool hasVideo = false;
    int width = 0;               // of the first video stream
    int height = 0;
    int rateNum = 0;             // frames per second as a fraction; 0/1 when unknown
    int rateDen = 1;
};

// Reads the facts of a local file, waiting at most timeoutMs. Runs no event
// loop; safe on the interface thread.
MediaFacts DiscoverFile(const QString& path, int timeoutMs = kOpenTimeoutMs);

} // namespace media
