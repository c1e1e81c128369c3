#pragma once
// The picture test of the file-kind helpers: whether the imaging layer reads
// a file's picture information.

#include <QString>
#include <functional>

// TRUE when the imaging layer reads the file's picture information. May throw.
bool ReadImageFileInfo(const QString& strPath);

// Puts another reader in the imaging layer's place (tests use this to make
// it throw); an empty function restores the imaging layer.
void SetImageFileInfoReader(std::function<bool(const QString& strPath)> reader);
