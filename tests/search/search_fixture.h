#pragma once
// A small catalogue to search and to file into groups, opened by a real
// document, and the ids of the records it shows.
//
// Groups (GID: name, parent):
//   1 Sea (top)   2 Beach (under Sea)   3 Sky (top)   4 O'Brien (top)
// Records (ID: name, title, size, width, created, group, Field1):
//   1 sea_01.JPG   "Sea Breeze"       1000         640   1999-12-31 00:00:00  Sea      "a"
//   2 Shell.jpg    "seashell"         2000         800   1999-12-31 12:30:00  Beach    "b"
//   3 peak7.png    "Mountain's Peak"  3000         1024  2000-01-01 00:00:00  O'Brien  "Sky"
//   4 IMG_2023.bmp (no title)         4000         (none) (none)              none     (none)
//   5 写真1.jpg    "ｶﾀｶﾅ"             5000         320   2001-06-15 08:05:09  Sky      "旅行"
//   6 abc[1].gif   "Sky"              6000         0     1999-12-30 23:59:59  none     "a"
//   7 x-ray.TIF    "Straße"           5000000000   4000  2010-10-10 10:10:10  Beach    "b"
//   8 sea*.png     "50% *off*"        4294967295   640   1998-03-03 00:00:00  Sea      "c"

#include "data/lumarion_doc.h"
#include "tests/support/ui_recorder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace searchtest {

// A new catalogue file with the groups and records above.
QString MakeSearchCatalog(const QString& name);
// Runs statements on a closed catalogue file.
void ExecuteOn(const QString& strPath, const QStringList& statements);
// The ids of the records the document shows, in ascending order.
QList<long> ShownIds(CLumarionDoc& doc);

// A document open on a fresh search catalogue.
class SearchDocTest {
public:
    void Open(const QString& name);
    void Close();
    CLumarionDoc doc;
    UiRecorder ui;
    QString path;
};

} // namespace searchtest
