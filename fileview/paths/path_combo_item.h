#pragma once
// An entry of the group header's folder combo: a drive, or a folder on the
// way from a drive's root to the folder shown. The drive tree selects the
// folder an entry stands for.

#include <QString>

// Kinds of entry besides the drive types (2 removable to 6 RAM disk).
constexpr int PATH_KIND_FOLDER = 10;      // a folder on the way
constexpr int PATH_KIND_LAST_FOLDER = 11; // the folder shown

struct PathComboItem {
    int m_nKind = 0;
    QString m_strPath;  // a drive's root (its mount point), or a folder's full path
    QString m_strText;  // a drive's display name, or the folder's name
    QString m_strRoot;  // the root of the drive it lies on
    int m_nLevel = 0;   // 0 for a drive; the depth of a folder below its drive's root
};
