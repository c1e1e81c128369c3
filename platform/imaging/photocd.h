#pragma once
// Kodak PhotoCD image packs: which resolutions a file holds and the size of
// each. A pack stores the base image (512 x 768) and two smaller ones at
// fixed places; the two larger ones follow when the descriptor says so.

#include <QSize>
#include <QtGlobal>

#include <array>

namespace imaging::detail {

struct PcdFacts {
    bool ok = false;
    bool portrait = false;           // the pack stores a turned picture
    std::array<bool, 6> held{};      // resolutions 0..5
};

PcdFacts ReadPcdFacts(const uchar* data, qint64 size);

// The largest resolution the file holds that is not above `wanted`
// (the smallest one it holds when none is).
int EffectivePcdResolution(const PcdFacts& facts, int wanted);

// Width x height of a resolution, landscape or turned.
QSize PcdSize(int resolution, bool portrait);

// The process-wide resolution later loads use (initially 3).
int CurrentPcdResolution();

} // namespace imaging::detail
