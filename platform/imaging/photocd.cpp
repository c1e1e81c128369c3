#include "platform/imaging/photocd.h"

#include "platform/imaging/file_bytes.h"
#include "platform/imaging/imaging.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace imaging::detail {

namespace {

constexpr qint64 kSector = 0x800;
// Where each stored image ends: after the 4-sector header come the 128 x
// 192 image (18 sectors and a gap), the 256 x 384 one (72 and a gap), and
// the base image (288 sectors) from sector 96.
constexpr qint64 kEndOfSmallest = (4 + 18) * kSector;
constexpr qint64 kEndOfSecond = (23 + 72) * kSector;
constexpr qint64 kEndOfBase = (96 + 288) * kSector;
// The larger images are Huffman-coded differences after the base; a pack
// that holds them is well over these sizes.
constexpr qint64 kWith4Base = qint64(1) << 20;
constexpr qint64 kWith16Base = qint64(2) << 20;

std::atomic<int> g_resolution{3};

} // namespace

PcdFacts ReadPcdFacts(const uchar* data, qint64 size)
{
    PcdFacts f;
    if (!data || size < kEndOfSmallest || std::memcmp(data + kSector, "PCD_IPI", 7) != 0) return f;
    const unsigned attributes = data[0x0E02];
    const unsigned rotation = attributes & 3;
    const unsigned largest = (attributes >> 2) & 3; // 0 base, 1 four times, 2 sixteen times
    f.ok = true;
    f.portrait = rotation == 1 || rotation == 3;
    f.held[1] = true;
    f.held[0] = true; // made from the smallest by halving
    f.held[2] = size >= kEndOfSecond;
    f.held[3] = size >= kEndOfBase;
    f.held[4] = f.held[3] && largest >= 1 && size >= kWith4Base;
    f.held[5] = f.held[4] && largest >= 2 && size >= kWith16Base;
    return f;
}

int EffectivePcdResolution(const PcdFacts& facts, int wanted)
{
    for (int r = std::min(std::max(wanted, 0), 5); r >= 0; --r)
        if (facts.held[size_t(r)]) return r;
    return 1;
}

QSize PcdSize(int resolution, bool portrait)
{
    // 0: 96 x 64, each step doubles, 3: 768 x 512.
    const int shift = resolution - 3;
    const int w = shift >= 0 ? 768 << shift : 768 >> -shift;
    const int h = shift >= 0 ? 512 << shift : 512 >> -shift;
    return portrait ? QSize(h, w) : QSize(w, h);
}

int CurrentPcdResolution()
{
    return g_resolution.load();
}

} // namespace imaging::detail

namespace imaging {

int ImgGetPhotoCDResolutions(const QString& path, std::array<bool, 6>* held)
{
    if (!held) return IMG_ERR_INVALID_PARAMETER;
    held->fill(false);
    detail::FileBytes file;
    if (const int r = file.open(path); r != IMG_SUCCESS) return r;
    const detail::PcdFacts facts = detail::ReadPcdFacts(file.data(), file.size());
    if (file.cutShort()) return IMG_ERR_FILE_READ;
    if (!facts.ok) return IMG_ERR_NOT_A_PICTURE;
    *held = facts.held;
    return IMG_SUCCESS;
}

int ImgSetPhotoCDResolution(int resolution)
{
    if (resolution < 0 || resolution > 5) return IMG_ERR_PCD_RESOLUTION;
    detail::g_resolution.store(resolution);
    return IMG_SUCCESS;
}

int ImgGetPhotoCDResolution()
{
    return detail::g_resolution.load();
}

} // namespace imaging
