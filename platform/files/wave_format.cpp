/*
 * Finds a wave file's format by going from chunk header to chunk header with positioned reads, so
 * the sound data is never read. ReadWaveFormat opens the file through RegularFile, checks the RIFF
 * header and walks the chunks; ReadAt fills small stack buffers, and ByteView and ByteReader take
 * the values out of them. The size noted at opening bounds the walk. The caller's struct is
 * written only once all 16 format bytes are in hand, so a failure leaves it as it was.
 */
#include "platform/files/wave_format.h"

#include "platform/files/regular_file.h"
#include "platform/imaging/formats/byte_io.h"

#include <cerrno>
#include <unistd.h>

namespace files {

namespace {

// The chunks walked before giving up on a file that never comes to "fmt ".
constexpr int kMaxChunks = 4096;
constexpr qint64 kRiffHeader = 12;
constexpr qint64 kChunkHeader = 8;
constexpr qint64 kFormatBytes = 16;

// Reads exactly n bytes at offset; false on a short read or an error.
bool ReadAt(int fd, qint64 offset, unsigned char* pBuffer, qint64 n)
{
    qint64 nDone = 0;
    while (nDone < n) {
        const ssize_t nRead = ::pread(fd, pBuffer + nDone, size_t(n - nDone), off_t(offset + nDone));
        // A signal that interrupts the read is no error: the same range is asked for again.
        if (nRead < 0 && errno == EINTR)
            continue;
        // Zero means the end of the file, which can come early if the file shrank after its size
        // was taken.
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
    const imgfmt::ByteView riff(head, kRiffHeader);
    if (!riff.equals(0, "RIFF", 4) || !riff.equals(8, "WAVE", 4))
        return false;

    qint64 nOffset = kRiffHeader;
    for (int nChunk = 0; nChunk < kMaxChunks && nOffset + kChunkHeader <= nSize; ++nChunk) {
        unsigned char chunk[kChunkHeader];
        if (!ReadAt(file.fd(), nOffset, chunk, kChunkHeader))
            return false;
        const imgfmt::ByteView header(chunk, kChunkHeader);
        // Widened to 64 bits so that a length near 4 GiB cannot overflow the offset. A 5-byte
        // chunk at 12 has its data at 20 and the next header at 26.
        const qint64 nLength = qint64(header.u32le(4));
        const qint64 nData = nOffset + kChunkHeader;
        if (header.equals(0, "fmt ", 4)) {
            unsigned char format[kFormatBytes];
            if (nLength < kFormatBytes || nData + kFormatBytes > nSize ||
                !ReadAt(file.fd(), nData, format, kFormatBytes))
                return false;
            imgfmt::ByteReader fields(imgfmt::ByteView(format, kFormatBytes));
            pFormat->nFormatTag = int(fields.u16le());
            pFormat->nChannels = int(fields.u16le());
            pFormat->nSampleRate = fields.u32le();
            fields.skip(6); // the byte rate and the block alignment
            pFormat->nBitsPerSample = int(fields.u16le());
            return fields.ok();
        }
        // Chunks are padded to an even length.
        nOffset = nData + nLength + (nLength & 1);
    }
    return false;
}

} // namespace files
