/*
 * Packs and unpacks rows of bytes, keeping no state between calls. The encoder walks the input
 * once and appends repeat runs and literal stretches of at most 128 bytes. The decoder stops by
 * output size, so the caller must know the unpacked length; the return value tells how much input
 * that took.
 */
#include "platform/imaging/formats/packbits.h"

#include <cstring>

namespace imgfmt {

void PackBitsEncode(const unsigned char* src, qsizetype n, QByteArray& out)
{
    qsizetype i = 0;
    while (i < n) {
        // Length of the run of equal bytes starting here (at most 128).
        qsizetype run = 1;
        while (i + run < n && run < 128 && src[i + run] == src[i]) ++run;
        // A pair at the very end becomes a run, taking two bytes instead of three as a literal; a
        // pair elsewhere goes into a literal stretch. Five equal bytes give header 257 - 5 = 252.
        if (run >= 3 || (run == 2 && i + run == n)) {
            out.append(char(257 - run));
            out.append(char(src[i]));
            i += run;
            continue;
        }
        // A literal stretch: until a run of three equal bytes begins.
        qsizetype start = i;
        qsizetype len = 0;
        while (i < n && len < 128) {
            if (i + 2 < n && src[i] == src[i + 1] && src[i] == src[i + 2]) break;
            ++i;
            ++len;
        }
        out.append(char(len - 1));
        out.append(reinterpret_cast<const char*>(src + start), len);
    }
}

qsizetype PackBitsDecode(const unsigned char* src, qsizetype srcLen, unsigned char* dst, qsizetype outLen)
{
    qsizetype in = 0;
    qsizetype got = 0;
    while (got < outLen) {
        if (in >= srcLen) return -1;
        const unsigned h = src[in++];
        if (h < 128) {
            const qsizetype len = qsizetype(h) + 1;
            if (len > srcLen - in || len > outLen - got) return -1;
            std::memcpy(dst + got, src + in, size_t(len));
            in += len;
            got += len;
        } else if (h > 128) {
            const qsizetype len = 257 - qsizetype(h);
            if (in >= srcLen || len > outLen - got) return -1;
            std::memset(dst + got, src[in++], size_t(len));
            got += len;
        }
    }
    return in;
}

} // namespace imgfmt
