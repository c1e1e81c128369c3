/*
 * Turns one record of the joined query set into what a list row shows: the text of a cell, the
 * name of its group and a state icon. FormatListCell picks a member by item id and doesn't look up
 * the group itself, so the caller passes in the name, which ListGroupName can supply.
 * ListGroupName may move the document's shared group set, but puts its position back before
 * returning.
 */
#include "views/lst_cell_text.h"

#include "app/digit_grouping.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "platform/core/string_table.h"
#include "res/image_ids.h"
#include "res/strings.h"

namespace {

ListCellText Left(const QString& text)
{
    return {text, false};
}

ListCellText Right(const QString& text)
{
    return {text, true};
}

// The unit follows the grouped digits directly, with no space; without a unit the number stands
// alone.
ListCellText Grouped(qint64 nValue, const char* szUnit = "")
{
    return Right(GroupDigits(nValue) + QLatin1String(szUnit));
}

ListCellText Date(const COleDateTime& date)
{
    return Right(date.Format(LoadResString(IDS_CELL_DATE_FORMAT)));
}

} // namespace

ListCellText FormatListCell(long nItemID, const CJoinQuerySet& set, const QString& strGroupName)
{
    switch (nItemID) {
    case ITEM_ORIGINAL_PATH: return Left(set.m_OriginalPath);
    case ITEM_ORIGINAL_NAME: return Left(set.m_OriginalName);
    case ITEM_FILE_SIZE: return Grouped(set.m_FileSize, "B");
    case ITEM_EXTENSION: return Left(set.m_Extention);
    case ITEM_BITS_PER_PIXEL: return Grouped(set.m_BitsPerPixel, "bits");
    case ITEM_WIDTH: return Grouped(set.m_Width, "pixel");
    case ITEM_HEIGHT: return Grouped(set.m_Height, "pixel");
    case ITEM_CREATED_DATE: return Date(set.m_CreatedDate);
    case ITEM_MODIFIED_DATE: return Date(set.m_ModifiedDate);
    case ITEM_REGISTERED_DATE: return Date(set.m_RegistratedDate);
    case ITEM_TITLE: return Left(set.m_Title);
    // The comment's text stays out of the cell; ListStateIcon signals it with an icon instead.
    case ITEM_COMMENT: return {};
    case ITEM_GROUP_NAME: return Left(strGroupName);
    case ITEM_FIELD1: return Left(set.m_Field1);
    case ITEM_FIELD2: return Left(set.m_Field2);
    case ITEM_FIELD3: return Left(set.m_Field3);
    case ITEM_FIELD4: return Left(set.m_Field4);
    case ITEM_FIELD5: return Left(set.m_Field5);
    case ITEM_NUM_FIELD1: return Grouped(set.m_NumField1);
    case ITEM_NUM_FIELD2: return Grouped(set.m_NumField2);
    case ITEM_NUM_FIELD3: return Grouped(set.m_NumField3);
    case ITEM_NUM_FIELD4: return Grouped(set.m_NumField4);
    case ITEM_NUM_FIELD5: return Grouped(set.m_NumField5);
    case ITEM_DATE_FIELD1: return Date(set.m_DateField1);
    case ITEM_DATE_FIELD2: return Date(set.m_DateField2);
    case ITEM_DATE_FIELD3: return Date(set.m_DateField3);
    case ITEM_DATE_FIELD4: return Date(set.m_DateField4);
    case ITEM_DATE_FIELD5: return Date(set.m_DateField5);
    case ITEM_RELATED_APP_NAME: return Left(set.m_RelatedAppName);
    case ITEM_VOLUME_NAME: return Left(set.m_Reserved1);
    default: return {};
    }
}

QString ListGroupName(CLumarionDoc& doc, const CJoinQuerySet& set)
{
    long nGroup = set.m_GID;
    // An entry in the document's map overrides the group stored in the record; a record without an
    // entry keeps its own m_GID.
    if (!doc.m_mapRecordGroup.isEmpty())
        nGroup = doc.m_mapRecordGroup.value(set.m_ID, set.m_GID);
    // The joined name fits only the record's own group, so an overridden one has to be searched
    // for below.
    if (nGroup == set.m_GID)
        return set.m_GroupName;

    CGroupSet& groups = doc.m_groupSet;
    if (!groups.IsOpen())
        return QString();
    // Where the set stood, to put it back: a row, or before or after all.
    const long nCount = groups.GetRecordCount();
    // Positions count from 0: with 3 rows, past the end is 3, before the start is -1. IsEOF is
    // tested first, so an empty set gives 0.
    const long nWasAt = groups.IsEOF() ? nCount : groups.IsBOF() ? -1 : groups.GetAbsolutePosition();
    QString strName;
    for (long i = 0; i < nCount; ++i) {
        groups.SetAbsolutePosition(i);
        if (groups.m_GID == nGroup) {
            strName = groups.m_GroupName;
            break;
        }
    }
    groups.SetAbsolutePosition(nWasAt);
    // Empty when no row has the group's id.
    return strName;
}

UINT ListStateIcon(const CJoinQuerySet& set)
{
    // Below schema level 2 a nonzero m_Reserved3 is ignored.
    const bool bBookmarks = set.m_nSchemaLevel >= 2 && set.m_Reserved3 != 0;
    const bool bComment = !set.m_Comment.isEmpty();
    if (bBookmarks)
        return bComment ? IDI_STATE_BOOKMARKS_COMMENT : IDI_STATE_BOOKMARKS;
    return bComment ? IDI_STATE_COMMENT : 0;
}
