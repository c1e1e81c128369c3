#pragma once
// The detail window's copy of the record it shows. The panes read it
// through a pointer to the frame's member and never write it; the frame
// fills it from the catalogue's result row (FillFromJoinRow) and, after a
// save, from the row the save left in the Main set (FillFromMainRow).

#include "platform/datetime/oledatetime.h"

#include <QString>

struct CRecordFields;
class CJoinQuerySet;

struct DetailRecord {
    long Type = 0;
    QString OriginalPath;   // resolved for the drive that holds the volume now
    QString OriginalName;
    long FileSize = 0;
    QString Extention;
    long BitsPerPixel = 0;
    long Width = 0;
    long Height = 0;
    COleDateTime CreatedDate;
    COleDateTime ModifiedDate;
    COleDateTime RegistratedDate;
    QString Title;
    QString Comment;
    long GroupID = 0;
    QString RelatedAppName;
    QString RelatedAppExePath;
    QString Field1, Field2, Field3, Field4, Field5;
    long NumField1 = 0, NumField2 = 0, NumField3 = 0, NumField4 = 0, NumField5 = 0;
    COleDateTime DateField1, DateField2, DateField3, DateField4, DateField5;
    QString GroupName;
    long ParentID = 0;
    long GID = 0;
    long ID = 0;
    long FrameNum = 0;
    long PlayTime = 0;
    QString VolumeSerialNo;
    QString Reserved1;      // the volume name

    // The user fields by number (1 .. 5).
    const QString& TextField(int n) const;
    long NumField(int n) const;
    const COleDateTime& DateField(int n) const;
};

// Every column of the result row but the two volume columns, with the path
// as stored.
void FillFromJoinRow(DetailRecord& record, const CJoinQuerySet& set);
// Every column of a Main row (the volume columns included) but GroupName,
// ParentID and GID, with the path as stored.
void FillFromMainRow(DetailRecord& record, const CRecordFields& row);
