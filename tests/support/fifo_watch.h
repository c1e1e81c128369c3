#pragma once
// Whether a reader opened a FIFO for reading. Opening a FIFO for reading
// waits for a writer, so a reader that should have refused it would hang;
// the watcher is that writer and releases it, and says it had to.

#include <QString>

#include <functional>

namespace testfifo {

// Makes a FIFO at `path` (anything there first is removed).
bool MakeFifo(const QString& path);

// Runs `call` while watching the FIFO: opening it for writing without
// waiting succeeds only while someone has it open for reading. Such a
// reader, blocked in its open, is released by that writer closing again.
bool OpenedForReadingDuring(const QString& fifo, const std::function<void()>& call);

} // namespace testfifo
