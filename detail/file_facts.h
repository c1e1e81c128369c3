#pragma once
// The file facts block of the General page: eleven rows, each a field item
// of the record and its value as the page shows it.
//
//   OriginalName, OriginalPath, volume name   as stored
//   FileSize        digits grouped by three, then "B"    (1,234,567B)
//   Extention                                 as stored
//   BitsPerPixel    then "bits"
//   Width, Height   digits grouped, then "pixel"
//   three dates     "%Y/%m/%d" (IDS_CELL_DATE_FORMAT); empty when there is none

#include <QString>

#include <vector>

struct DetailRecord;

struct FileFactRow {
    long nItemID;
    QString strValue;
};

std::vector<FileFactRow> FileFactRows(const DetailRecord& record);
