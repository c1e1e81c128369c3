#include "platform/files/wave_format.h"

#include "platform/files/regular_file.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace files {

namespace {

// The chunks walked before giving up on a file that never comes to "fmt ".
constexpr int kMaxChunks = 4096;
constexpr qint64 kRiffHeader = 12;
constexpr qint64 kChunkHeader = 8;
constexpr qint64 kFormatBytes = 16;

quint32 Le32(const unsigned char* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 Le16(const unsigned char* p)
{
    return quint16(p[0] | (p[1] << 8));
}

// Reads exactly n bytes at offset; false on a short read or an error.
bool ReadAt(int fd, qint64 offset, unsigned char* pBuffer, qint64 n)
{
    qint64 nDone = 0;
    while (nDone < n) {
        const ssize_t nRead = ::pread(fd, pBuffer + nDone, size_t(n - nDone), off_t(offset + nDone));
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
            return false;
        nDone += nRead;
    }
    return true;
}

} // namespace

bool ReadWaveFormat(const QString& path, WaveFormat* pFormat)
{
    RegularFile file(path);
    if (!file.isOpen() || !pFormat)
        return false;
    const qint64 nSize = file.size();
    unsigned char head[kRiffHeader];
    if (nSize < kRiffHeader || !ReadAt(file.fd(), 0, head, kRiffHeader))
        return false;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;

    qint64 nOffset = kRiffHeader;
    for (int nChunk = 0; nChunk < kMaxChunks && nOffset + kChunkHeader <= nSize; ++nChunk) {
        unsigned char chunk[kChunkHeader];
        if (!ReadAt(file.fd(), nOffset, chunk, kChunkHeader))
            return false;
        const qint64 nLength = qint64(Le32(chunk + 4));
        const qint64 nData = nOffset + kChunkHeader;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[kFormatBytes];
            if (nLength < kFormatBytes || nData + kFormatBytes > nSize ||
                !ReadAt(file.fd(), nData, format, kFormatBytes))
                return false;
            pFormat->nFormatTag = Le16(format);
            pFormat->nChannels = Le16(format + 2);
            pFormat->nSampleRate = Le32(format + 4);
            pFormat->nBitsPerSample = Le16(format + 14);
            return true;
        }
        // Chunks are padded to an even length.
        nOffset = nData + nLength + (nLength & 1);
    }
    return false;
}

} // namespace files
