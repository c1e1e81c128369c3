#pragma once
// The name a new bookmark gets: the field of the record that the setting
// DefaultBookmark names (a field item id).
//
//   10000 the file path (as resolved)    10013 .. 10017 Field1 .. Field5
//   10001 the file name                  10018 .. 10022 NumField1 .. 5, "%d"
//   10010 the title                      10023 .. 10027 DateField1 .. 5, the
//   10012 the group's name                              user's date format
//   10029 the volume name                any other      the file name

#include <QString>

struct DetailRecord;

QString DefaultBookmarkName(const DetailRecord& record, int nFieldItem);
