#pragma once
// The catalogue's thirty field items and its record kinds.
//
// A field item id names one catalogue field everywhere: list columns and
// their order, thumbnail captions, search conditions and the sort commands
// (id ascending, id + 10000 descending).

#include <QString>

enum FieldItemID : long {
    ITEM_ORIGINAL_PATH = 10000,
    ITEM_ORIGINAL_NAME = 10001,
    ITEM_FILE_SIZE = 10002,
    ITEM_EXTENSION = 10003,
    ITEM_BITS_PER_PIXEL = 10004,
    ITEM_WIDTH = 10005,
    ITEM_HEIGHT = 10006,
    ITEM_CREATED_DATE = 10007,
    ITEM_MODIFIED_DATE = 10008,
    ITEM_REGISTERED_DATE = 10009,
    ITEM_TITLE = 10010,
    ITEM_COMMENT = 10011,
    ITEM_GROUP_NAME = 10012,
    ITEM_FIELD1 = 10013,
    ITEM_FIELD2 = 10014,
    ITEM_FIELD3 = 10015,
    ITEM_FIELD4 = 10016,
    ITEM_FIELD5 = 10017,
    ITEM_NUM_FIELD1 = 10018,
    ITEM_NUM_FIELD2 = 10019,
    ITEM_NUM_FIELD3 = 10020,
    ITEM_NUM_FIELD4 = 10021,
    ITEM_NUM_FIELD5 = 10022,
    ITEM_DATE_FIELD1 = 10023,
    ITEM_DATE_FIELD2 = 10024,
    ITEM_DATE_FIELD3 = 10025,
    ITEM_DATE_FIELD4 = 10026,
    ITEM_DATE_FIELD5 = 10027,
    ITEM_RELATED_APP_NAME = 10028,
    ITEM_VOLUME_NAME = 10029,
};

constexpr long ITEM_FIRST = ITEM_ORIGINAL_PATH;
constexpr long ITEM_LAST = ITEM_VOLUME_NAME;
constexpr int ITEM_COUNT = 30;

enum RecordType : long {
    RECTYPE_NONE = 0,
    RECTYPE_IMAGE = 1,
    RECTYPE_SOUND = 2,
    RECTYPE_VIDEO = 3,
    RECTYPE_PROGRAM = 4,
    RECTYPE_OTHER = 5,
};

enum class FieldKind { Text, Number, Date };

// The join set's column of an item ("OriginalPath", "GroupName", "Reserved1"
// for the volume name); empty for an id that is no item.
QString FieldItemColumn(long nItemID);
// Text, number or date: decides how the item is searched and shown.
FieldKind FieldItemKind(long nItemID);
inline bool IsFieldItem(long nItemID) { return nItemID >= ITEM_FIRST && nItemID <= ITEM_LAST; }
