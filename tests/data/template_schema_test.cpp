// The empty catalogue a new catalogue is written from: its tables, columns,
// indexes, view and first rows.

#include "tests/data/catalog_fixture.h"

#include "res/template_resource.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Rows of a query as text, columns joined by '|', NULL as "<null>".
QStringList Rows(sqlite3* db, const char* sql)
{
    // EXPECT rather than ASSERT below, because ASSERT can only leave a function that returns void.
    // When the statement doesn't prepare, stmt stays null: the step returns an error instead of a
    // row, finalizing null does nothing, and the caller compares against an empty list.
    QStringList rows;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList cols;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = sqlite3_column_text(stmt, i);
            // SQLite hands back a null pointer for NULL, so a NULL and an empty string stay apart
            // in the result. The text belongs to the statement and lasts only until the next step,
            // hence the copy into a QString.
            cols << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QStringLiteral("<null>"));
        }
        rows << cols.join('|');
    }
    sqlite3_finalize(stmt);
    return rows;
}

QString ColumnsOf(sqlite3* db, const QString& table)
{
    QStringList cols;
    for (const QString& row :
         Rows(db, qPrintable(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table))))
        cols << row.section('|', 0, 0) + ' ' + row.section('|', 1, 1);
    return cols.join(", ");
}

// GoogleTest builds a new fixture for each test, and SetUp opens a catalogue made for it, so rows
// one test inserts are not meant to be seen by another. Row counts and ids below rely on that.
class TemplateSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = fixture::NewCatalog("schema");
        db.Open(path, TRUE);
    }
    QString path;
    CDaoDatabase db;
};

TEST_F(TemplateSchema, TablesHaveTheirColumnsInStoredOrder)
{
    // The whole list is compared as one string: a column renamed, retyped, added or moved fails
    // its table.
    struct Case {
        const char* table;
        const char* columns;
    };
    const Case cases[] = {
        {"Main",
         "ID INTEGER, Type INTEGER, OriginalPath VARCHAR(255), OriginalName VARCHAR(255), "
         "FileSize INTEGER, Extention VARCHAR(50), BitsPerPixel INTEGER, Width INTEGER, "
         "Height INTEGER, FrameNum INTEGER, PlayTime INTEGER, CreatedDate DATETIME, "
         "ModifiedDate DATETIME, RegistratedDate DATETIME, Title VARCHAR(255), Comment TEXT, "
         "GroupID INTEGER, RelatedAppName VARCHAR(255), RelatedAppExePath VARCHAR(255), "
         "Field1 VARCHAR(255), Field2 VARCHAR(255), Field3 VARCHAR(255), "
         "Field4 VARCHAR(255), Field5 VARCHAR(50), NumField1 INTEGER, NumField2 INTEGER, "
         "NumField3 INTEGER, NumField4 INTEGER, NumField5 INTEGER, DateField1 DATETIME, "
         "DateField2 DATETIME, DateField3 DATETIME, DateField4 DATETIME, DateField5 DATETIME, "
         "Reserved1 VARCHAR(255), Reserved2 VARCHAR(255), Reserved3 INTEGER, Reserved4 INTEGER, "
         "Reserved5 DATETIME, Reserved6 DATETIME, VolumeSerialNo VARCHAR(50), ImageListCount INTEGER, "
         // the long binaries last, so reading other columns never walks a thumbnail
         "Binary BLOB, RelatedAppIcon BLOB"},
        {"Group", "GID INTEGER, GroupName VARCHAR(255), ParentID INTEGER"},
        {"Sort", "Sequence INTEGER, ItemID INTEGER, ItemName VARCHAR(255), IsAscend BOOLEAN, "
                 "RowWidth INTEGER, IsShow BOOLEAN, ItemColor INTEGER"},
        {"Default", "ItemID INTEGER, DefaultName VARCHAR(255), Description VARCHAR(255), DefaultColor INTEGER"},
        {"Profile", "IsListThumb BOOLEAN, NoFieldWidth INTEGER, IsRelatedApp BOOLEAN, StartScreen INTEGER, "
                    "IsQueryAutoSave BOOLEAN, IndexSizeSmall INTEGER, IndexSizeMiddle INTEGER, "
                    "IndexSizeLarge INTEGER, ThumbnailQuality INTEGER, ThumbnailLabelLimit INTEGER, "
                    "ThumbnailBackcolor INTEGER, Reserved1 VARCHAR(255), Reserved2 VARCHAR(255), "
                    "Reserved3 INTEGER, Reserved4 INTEGER, Reserved5 DATETIME, Reserved6 VARCHAR(50), "
                    "PCDResolution INTEGER"},
        {"Bookmark", "BID INTEGER, RecID INTEGER, Name VARCHAR(255), DateTime DATETIME, Sequence INTEGER, "
                     "FilePath VARCHAR(255), IsShow BOOLEAN"},
        {"ThumbNailItem", "Sequence INTEGER, ItemID INTEGER"},
        {"Query", "ID INTEGER, QueryName VARCHAR(255), CreatedDate DATETIME"},
        {"QueryItem", "QueryID INTEGER, ItemSeq INTEGER, ItemNo INTEGER, Operation VARCHAR(50), "
                      "Value VARCHAR(255), Condition VARCHAR(50), IsCaps BOOLEAN"},
        {"QueryID", "ID INTEGER"},
        {"MaxID", "ID INTEGER"},
        {"SubBinary", "ID INTEGER, SubBinary BLOB"},
        {"Version", "First INTEGER, Second INTEGER, Third INTEGER, Forth INTEGER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnsOf(db.Handle(), c.table).toStdString(), c.columns) << c.table;

    // The loop above visits only the tables it names; this count catches one too many. The 13 is
    // the number of cases, so a new table needs both an entry and a higher count. The name filter
    // leaves out SQLite's own tables, such as the one behind AUTOINCREMENT.
    const QStringList tables =
        Rows(db.Handle(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    EXPECT_EQ(tables.size(), 13);
}

TEST_F(TemplateSchema, IndexesAndCounters)
{
    // One entry per index, as table.index:columns:unique, so "Main.Main_ID:ID:1" is a unique index
    // on ID. Binary order puts 'I' before '_', which is why QueryID_ID and QueryItem_QueryID come
    // ahead of Query_ID.
    const QStringList indexes = Rows(db.Handle(),
        "SELECT tbl_name || '.' || name || ':' || (SELECT group_concat(name) FROM pragma_index_info(m.name))"
        " || ':' || (SELECT \"unique\" FROM pragma_index_list(m.tbl_name) WHERE name = m.name)"
        " FROM sqlite_master m WHERE type = 'index' AND name NOT LIKE 'sqlite_%' ORDER BY name COLLATE BINARY");
    EXPECT_EQ(indexes.join(' ').toStdString(),
              "Bookmark.Bookmark_BID:BID:0 Bookmark.Bookmark_RecID:RecID:0 Default.Default_ItemID:ItemID:0 "
              "Group.Group_ID:GID:0 Group.Group_ParentID:ParentID:0 Main.Main_GroupID:GroupID:0 "
              "Main.Main_ID:ID:1 MaxID.MaxID_ID:ID:0 QueryID.QueryID_ID:ID:0 "
              "QueryItem.QueryItem_QueryID:QueryID:0 Query.Query_ID:ID:1 Sort.Sort_ItemID:ItemID:0 "
              "SubBinary.SubBinary_ID:ID:0 ThumbNailItem.ThumbNailItem_ItemID:ItemID:0");

    // Counters never hand out an id twice, even after the newest row went.
    db.ExecuteSQL("INSERT INTO \"Group\" (GroupName, ParentID) VALUES ('a', 0), ('b', 0)");
    // The two rows got ids 1 and 2. A plain rowid key would take the largest id present plus one
    // and give 2 again; the 3 expected below needs a counter that remembers deleted rows.
    db.ExecuteSQL("DELETE FROM \"Group\" WHERE GID = 2");
    db.ExecuteSQL("INSERT INTO \"Group\" (GroupName, ParentID) VALUES ('c', 0)");
    EXPECT_EQ(Rows(db.Handle(), "SELECT GID FROM \"Group\" WHERE GroupName = 'c'"), QStringList{"3"});
}

TEST_F(TemplateSchema, FirstRowsOfANewCatalogue)
{
    sqlite3* h = db.Handle();
    EXPECT_EQ(Rows(h, "SELECT * FROM Version"), QStringList{"1|0|2|0"});
    EXPECT_EQ(Rows(h, "SELECT * FROM MaxID"), QStringList{"0"});
    EXPECT_EQ(Rows(h, "SELECT * FROM QueryID"), QStringList{"1"});
    EXPECT_EQ(Rows(h, "SELECT count(*) FROM Main"), QStringList{"0"});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Rows(h, "SELECT * FROM ThumbNailItem ORDER BY Sequence"), (QStringList{"0|10001", "1|10002"}));
    EXPECT_EQ(Rows(h, "SELECT * FROM Profile"),
              QStringList{"1|64|1|0|0|80|140|220|64|100|<null>|<null>|<null>|<null>|<null>|<null>|<null>|3"});

    const QStringList defaults = Rows(h, "SELECT * FROM \"Default\" ORDER BY rowid");
    // ASSERT, since the indexing below must not run on a shorter list.
    ASSERT_EQ(defaults.size(), 30);
    EXPECT_EQ(defaults[0], QStringLiteral("10000|ﾌｧｲﾙ ﾊﾟｽ|ﾃﾞｰﾀﾍﾞｰｽで管理しているﾌｧｲﾙﾊﾟｽ|0"));
    // In the sampled rows the item id is 10000 plus the row's place: row 13 is 10013. This one has
    // no description, which is stored as NULL, not as an empty string.
    EXPECT_EQ(defaults[13], QStringLiteral("10013|ﾌｨｰﾙﾄﾞ 1|<null>|0"));
    EXPECT_EQ(defaults[28], QStringLiteral("10028|関連ｱﾌﾟﾘ|ﾚｺｰﾄﾞに関連づけされたｱﾌﾟﾘｹｰｼｮﾝ|65535"));

    // Sort rows carry the factory label and colour of their item.
    const QStringList sorts = Rows(h, "SELECT * FROM Sort ORDER BY rowid");
    // The transaction tests depend on this count too: they rename every Sort row and expect 30
    // stored.
    ASSERT_EQ(sorts.size(), 30);
    // Sequence follows the row's place, while ItemID does not: the first row is item 10009, the
    // second 10001.
    EXPECT_EQ(sorts[0], QStringLiteral("0|10009|登録日|0|82|1|0"));
    EXPECT_EQ(sorts[1], QStringLiteral("1|10001|ﾌｧｲﾙ名|1|103|1|255"));
    EXPECT_EQ(sorts[2], QStringLiteral("2|10002|ｻｲｽﾞ|1|102|1|65280"));
    EXPECT_EQ(sorts[29], QStringLiteral("29|10029|ﾎﾞﾘｭｰﾑ名|1|100|1|0"));
    EXPECT_EQ(Rows(h, "SELECT count(*) FROM Sort WHERE IsShow"), QStringList{"11"});
}

TEST_F(TemplateSchema, JoinSetKeepsRecordsWhoseGroupIsMissing)
{
    db.ExecuteSQL("INSERT INTO \"Group\" (GroupName, ParentID) VALUES ('Sea', 0)");
    // The only group got GID 1, so record 1 finds it, while 99 and 0 match no group. An inner join
    // would drop records 2 and 3; the view must keep them with NULL in the group's columns.
    db.ExecuteSQL("INSERT INTO Main (ID, OriginalName, GroupID) VALUES (1, 'a.jpg', 1), (2, 'b.jpg', 99), (3, 'c.jpg', 0)");
    EXPECT_EQ(Rows(db.Handle(), "SELECT ID, GID, GroupName, ParentID FROM JoinSet ORDER BY ID"),
              (QStringList{"1|1|Sea|0", "2|<null>|<null>|<null>", "3|<null>|<null>|<null>"}));
    // Main's 44 columns plus the 3 of Group; a column added to either table and to the view
    // changes this number.
    EXPECT_EQ(Rows(db.Handle(), "SELECT count(*) FROM pragma_table_info('JoinSet')"), QStringList{"47"});
}

TEST_F(TemplateSchema, UserTextFieldsHoldWhatTheUserMayType)
{
    struct Case {
        const char* column;
        int length;
        bool accepted;
    };
    // Each limit is tried at its last accepted length and, for Field1 and Field5, one character
    // beyond. SQLite doesn't enforce the length in VARCHAR(n), so the declared type alone would
    // not refuse the longer values.
    const Case cases[] = {{"Field1", 255, true}, {"Field1", 256, false}, {"Field4", 255, true},
                          {"Field5", 50, true},  {"Field5", 51, false}};
    long id = 1;
    for (const Case& c : cases) {
        CMainSet set(&db);
        // No record has this id, so the set opens empty; it is only used to add.
        set.m_strFilter = QStringLiteral("[ID] = -1");
        set.Open();
        set.AddNew();
        // The id moves on even when a row is refused, so the unique index on Main.ID is never the
        // cause of a refusal.
        set.m_ID = id++;
        // 255 of these take 765 bytes in UTF-8, so a limit counted in bytes would wrongly refuse
        // the accepted cases.
        QString value(c.length, QChar(0x30A2)); // katakana: one character, three bytes
        // A case for another column needs its own line here; without one the value is never set
        // and the row says nothing about the limit.
        if (QString(c.column) == "Field1") set.m_Field1 = value;
        if (QString(c.column) == "Field4") set.m_Field4 = value;
        if (QString(c.column) == "Field5") set.m_Field5 = value;
        bool accepted = true;
        try {
            set.Update();
        } catch (const CDaoException&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.column << " " << c.length;
    }
}

TEST(Template, WrittenBytesAreTheBuiltTemplate)
{
    QFile built(testenv::BinaryDir() + "/res/DBTEMPLATE.mdb");
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray bytes = built.readAll();
    // Two comparisons against the same built file: first the bytes the program loads, then those
    // it writes to disk.
    EXPECT_EQ(LoadCatalogTemplate(), bytes);

    const QString path = testenv::MakeDir("written") + "/new.mdb";
    ASSERT_TRUE(WriteCatalogTemplate(path));
    QFile written(path);
    // Without a successful open, readAll would give an empty array and the mismatch would hide the
    // real cause.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
}

} // namespace
