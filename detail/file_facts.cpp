/*
 * Turns a record into label-and-text pairs ready for painting, taking everything from the record's
 * stored fields and nothing from the file on disk.
 */
#include "detail/file_facts.h"

#include "app/digit_grouping.h"
#include "data/field_items.h"
#include "detail/detail_record.h"
#include "platform/core/string_table.h"
#include "res/strings.h"

namespace {

QString DateText(const COleDateTime& date)
{
    return date.Format(LoadResString(IDS_CELL_DATE_FORMAT));
}

} // namespace

std::vector<FileFactRow> FileFactRows(const DetailRecord& r)
{
    // CGeneralView paints the rows in this order, in a box with a fixed height, so another row
    // needs more height there as well.
    return {
        {ITEM_ORIGINAL_NAME, r.OriginalName},
        {ITEM_ORIGINAL_PATH, r.OriginalPath},
        {ITEM_VOLUME_NAME, r.Reserved1},
        {ITEM_FILE_SIZE, GroupDigits(r.FileSize) + QLatin1Char('B')},
        {ITEM_EXTENSION, r.Extention},
        {ITEM_BITS_PER_PIXEL, QString::number(r.BitsPerPixel) + QLatin1String("bits")},
        {ITEM_WIDTH, GroupDigits(r.Width) + QLatin1String("pixel")},
        {ITEM_HEIGHT, GroupDigits(r.Height) + QLatin1String("pixel")},
        {ITEM_CREATED_DATE, DateText(r.CreatedDate)},
        {ITEM_MODIFIED_DATE, DateText(r.ModifiedDate)},
        {ITEM_REGISTERED_DATE, DateText(r.RegistratedDate)},
    };
}
