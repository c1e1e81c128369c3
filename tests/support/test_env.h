#pragma once
// Each test program runs with its own settings, data and runtime folders,
// so nothing a test does reaches the user's files or another test.

#include <QString>

namespace testenv {

// The private root made for this test program (removed at exit).
QString Root();
// A new empty folder under Root().
QString MakeDir(const QString& name);
// Build and source folders, from the CTest environment.
QString BinaryDir();
QString SourceDir();

// Called by the test main before the application object exists.
void Init();

} // namespace testenv
