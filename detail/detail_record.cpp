/*
 * Copies the current row of a record set into a DetailRecord, whose values then stay put when the
 * set moves on. Both fill functions share one column list and add what only their kind of row
 * carries, leaving the remaining members untouched. So a record filled from the result and then
 * from a Main row keeps its group name, ParentID and GID.
 */
#include "detail/detail_record.h"

#include "data/join_query_set.h"
#include "data/record_fields.h"

#include <algorithm>

namespace {

// The columns a Main row and a result row share.
void FillSharedColumns(DetailRecord& r, const CRecordFields& row)
{
    r.Type = row.m_Type;
    r.OriginalPath = row.m_OriginalPath;
    r.OriginalName = row.m_OriginalName;
    r.FileSize = row.m_FileSize;
    r.Extention = row.m_Extention;
    r.BitsPerPixel = row.m_BitsPerPixel;
    r.Width = row.m_Width;
    r.Height = row.m_Height;
    r.CreatedDate = row.m_CreatedDate;
    r.ModifiedDate = row.m_ModifiedDate;
    r.RegistratedDate = row.m_RegistratedDate;
    r.Title = row.m_Title;
    r.Comment = row.m_Comment;
    r.GroupID = row.m_GroupID;
    r.RelatedAppName = row.m_RelatedAppName;
    r.RelatedAppExePath = row.m_RelatedAppExePath;
    r.Field1 = row.m_Field1;
    r.Field2 = row.m_Field2;
    r.Field3 = row.m_Field3;
    r.Field4 = row.m_Field4;
    r.Field5 = row.m_Field5;
    r.NumField1 = row.m_NumField1;
    r.NumField2 = row.m_NumField2;
    r.NumField3 = row.m_NumField3;
    r.NumField4 = row.m_NumField4;
    r.NumField5 = row.m_NumField5;
    r.DateField1 = row.m_DateField1;
    r.DateField2 = row.m_DateField2;
    r.DateField3 = row.m_DateField3;
    r.DateField4 = row.m_DateField4;
    r.DateField5 = row.m_DateField5;
    r.ID = row.m_ID;
    r.FrameNum = row.m_FrameNum;
    r.PlayTime = row.m_PlayTime;
}

// Turns a field number into an array index and pulls strays to the nearest end, so the arrays
// below are not read outside their bounds: 0 gives index 0, 3 gives 2 and 9 gives 4.
int FieldIndex(int n)
{
    return std::clamp(n, 1, 5) - 1;
}

} // namespace

const QString& DetailRecord::TextField(int n) const
{
    // Pointers, not copies: the returned reference must name the record's own member, as a copy in
    // this array would die with the call.
    const QString* fields[] = {&Field1, &Field2, &Field3, &Field4, &Field5};
    return *fields[FieldIndex(n)];
}

long DetailRecord::NumField(int n) const
{
    const long fields[] = {NumField1, NumField2, NumField3, NumField4, NumField5};
    return fields[FieldIndex(n)];
}

const COleDateTime& DetailRecord::DateField(int n) const
{
    const COleDateTime* fields[] = {&DateField1, &DateField2, &DateField3, &DateField4, &DateField5};
    return *fields[FieldIndex(n)];
}

void FillFromJoinRow(DetailRecord& record, const CJoinQuerySet& set)
{
    FillSharedColumns(record, set);
    record.GroupName = set.m_GroupName;
    record.ParentID = set.m_ParentID;
    record.GID = set.m_GID;
}

void FillFromMainRow(DetailRecord& record, const CRecordFields& row)
{
    FillSharedColumns(record, row);
    record.VolumeSerialNo = row.m_VolumeSerialNo;
    record.Reserved1 = row.m_Reserved1;
}
