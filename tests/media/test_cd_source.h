#pragma once
// A stand-in audio CD for the tests: a GStreamer CD source (registered for
// cdda:// above every real one) whose disc holds tracks of silence with the
// lengths given, in CD frames.

#include <cstdint>
#include <vector>

namespace testcd {

// Registers the source once per process; later calls change the disc.
void InsertDisc(const std::vector<std::int64_t>& trackFrames);

} // namespace testcd
