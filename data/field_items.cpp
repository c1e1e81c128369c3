/*
 * Maps a field item id to its column name and its kind through one constant table. The id less
 * ITEM_FIRST is the table index, so 10002 reads entry 2, the number column FileSize. Both lookups
 * test the id first, and one outside the range gets an empty name or the Text kind.
 */
#include "data/field_items.h"

namespace {

struct ItemInfo {
    const char* column;
    FieldKind kind;
};

// The order must follow the FieldItemID values, since an entry inserted or moved here would give
// the ids after it the wrong column and kind.
constexpr ItemInfo kItems[ITEM_COUNT] = {
    {"OriginalPath", FieldKind::Text},    {"OriginalName", FieldKind::Text},
    {"FileSize", FieldKind::Number},      {"Extention", FieldKind::Text},
    {"BitsPerPixel", FieldKind::Number},  {"Width", FieldKind::Number},
    {"Height", FieldKind::Number},        {"CreatedDate", FieldKind::Date},
    {"ModifiedDate", FieldKind::Date},    {"RegistratedDate", FieldKind::Date},
    {"Title", FieldKind::Text},           {"Comment", FieldKind::Text},
    {"GroupName", FieldKind::Text},       {"Field1", FieldKind::Text},
    {"Field2", FieldKind::Text},          {"Field3", FieldKind::Text},
    {"Field4", FieldKind::Text},          {"Field5", FieldKind::Text},
    {"NumField1", FieldKind::Number},     {"NumField2", FieldKind::Number},
    {"NumField3", FieldKind::Number},     {"NumField4", FieldKind::Number},
    {"NumField5", FieldKind::Number},     {"DateField1", FieldKind::Date},
    {"DateField2", FieldKind::Date},      {"DateField3", FieldKind::Date},
    {"DateField4", FieldKind::Date},      {"DateField5", FieldKind::Date},
    {"RelatedAppName", FieldKind::Text},  {"Reserved1", FieldKind::Text},
};

} // namespace

QString FieldItemColumn(long nItemID)
{
    if (!IsFieldItem(nItemID))
        return {};
    return QString::fromLatin1(kItems[nItemID - ITEM_FIRST].column);
}

FieldKind FieldItemKind(long nItemID)
{
    if (!IsFieldItem(nItemID))
        return FieldKind::Text;
    return kItems[nItemID - ITEM_FIRST].kind;
}
