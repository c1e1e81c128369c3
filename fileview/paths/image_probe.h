#pragma once
// The picture test of the file-kind helpers: whether the imaging layer reads
// a file's picture information.

#include <QString>
#include <functional>

namespace imaging {
struct ImgFileInfo;
}

// TRUE when the imaging layer reads the file's picture information, which
// then goes to *pInfo when one is given. May throw.
bool ReadImageFileInfo(const QString& strPath, imaging::ImgFileInfo* pInfo = nullptr);

// Puts another reader in the imaging layer's place (tests use this to make
// it throw; *pInfo is then left as it was); an empty function restores the
// imaging layer.
void SetImageFileInfoReader(std::function<bool(const QString& strPath)> reader);
