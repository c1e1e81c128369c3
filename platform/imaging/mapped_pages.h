#pragma once
// Pages of a mapped file that the file no longer holds. A picture file mapped
// for reading can be cut short by another program (an editor saving over it)
// while a decoder is still reading it; touching a page past the new end
// raises SIGBUS, which would end the whole program. While a mapping is
// watched, such a page is replaced by a page of zeros and the mapping is
// marked as cut short: the reader goes on over zeros and its caller reports
// the file as unreadable.

#include <cstddef>

namespace imaging::detail {

// Starts watching [pBegin, pBegin + nBytes); the watch's number, or -1 when
// every place is taken (the caller then reads the file instead of mapping it).
int WatchMapping(const void* pBegin, std::size_t nBytes);
// True when a page of the watched mapping had to be replaced so far.
bool MappingCutShort(int nWatch);
// Stops watching (before the mapping is unmapped).
void UnwatchMapping(int nWatch);

} // namespace imaging::detail
