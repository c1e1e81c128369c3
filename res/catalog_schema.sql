-- The empty catalogue: every table, index, relationship, saved query and
-- initial row that a new catalogue starts with. The build runs this once to
-- make DBTEMPLATE.mdb, which the program carries and writes out unchanged.
--
-- Types: Long -> INTEGER (64-bit), Boolean -> BOOLEAN (0/1), DateTime ->
-- DATETIME holding "YYYY-MM-DD HH:MM:SS", Text(n) -> VARCHAR(n), Memo -> TEXT,
-- OLE -> BLOB. Text columns compare and sort case-insensitively (NOCASE; the
-- program installs a Unicode-aware NOCASE on every connection). Every column
-- accepts Null. Relationships are written down but not enforced.
-- Lines marked "level>=N" are left out of the older-level test fixtures.

PRAGMA page_size = 4096;
PRAGMA encoding = 'UTF-8';

CREATE TABLE "Main" (
    "ID"                INTEGER PRIMARY KEY,
    "Type"              INTEGER,
    "OriginalPath"      VARCHAR(255) COLLATE NOCASE,
    "OriginalName"      VARCHAR(255) COLLATE NOCASE,
    "FileSize"          INTEGER,
    "Extention"         VARCHAR(50) COLLATE NOCASE,
    "BitsPerPixel"      INTEGER,
    "Width"             INTEGER,
    "Height"            INTEGER,
    "FrameNum"          INTEGER,
    "PlayTime"          INTEGER,
    "CreatedDate"       DATETIME,
    "ModifiedDate"      DATETIME,
    "RegistratedDate"   DATETIME,
    "Title"             VARCHAR(255) COLLATE NOCASE,
    "Comment"           TEXT COLLATE NOCASE,
    "GroupID"           INTEGER REFERENCES "Group"("GID"),
    "RelatedAppName"    VARCHAR(255) COLLATE NOCASE,
    "RelatedAppExePath" VARCHAR(255) COLLATE NOCASE,
    -- The user's own text fields hold what the user may type: 255 and 50.
    "Field1"            VARCHAR(255) COLLATE NOCASE CHECK (length("Field1") <= 255),
    "Field2"            VARCHAR(255) COLLATE NOCASE CHECK (length("Field2") <= 255),
    "Field3"            VARCHAR(255) COLLATE NOCASE CHECK (length("Field3") <= 255),
    "Field4"            VARCHAR(255) COLLATE NOCASE CHECK (length("Field4") <= 255),
    "Field5"            VARCHAR(50) COLLATE NOCASE CHECK (length("Field5") <= 50),
    "NumField1"         INTEGER,
    "NumField2"         INTEGER,
    "NumField3"         INTEGER,
    "NumField4"         INTEGER,
    "NumField5"         INTEGER,
    "DateField1"        DATETIME,
    "DateField2"        DATETIME,
    "DateField3"        DATETIME,
    "DateField4"        DATETIME,
    "DateField5"        DATETIME,
    "Reserved1"         VARCHAR(255) COLLATE NOCASE,
    "Reserved2"         VARCHAR(255) COLLATE NOCASE,
    "Reserved3"         INTEGER,
    "Reserved4"         INTEGER,
    "Reserved5"         DATETIME,
    "Reserved6"         DATETIME,
    "VolumeSerialNo"    VARCHAR(50) COLLATE NOCASE,
    "ImageListCount"    INTEGER,
    -- The long binaries come last: SQLite keeps a row's columns in one run of
    -- bytes, so a thumbnail in the middle would be walked through whenever a
    -- later column is read (every sort and filter would read every thumbnail).
    "Binary"            BLOB,
    "RelatedAppIcon"    BLOB
);
CREATE INDEX "Main_GroupID" ON "Main" ("GroupID");
CREATE UNIQUE INDEX "Main_ID" ON "Main" ("ID");

-- Group ids are counters that never reuse a number.
CREATE TABLE "Group" (
    "GID"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "GroupName" VARCHAR(255) COLLATE NOCASE,
    "ParentID"  INTEGER
);
CREATE INDEX "Group_ID" ON "Group" ("GID");
CREATE INDEX "Group_ParentID" ON "Group" ("ParentID");

CREATE TABLE "Sort" (
    "Sequence"  INTEGER,
    "ItemID"    INTEGER,
    "ItemName"  VARCHAR(255) COLLATE NOCASE,
    "IsAscend"  BOOLEAN,
    "RowWidth"  INTEGER,
    "IsShow"    BOOLEAN,
    "ItemColor" INTEGER
);
CREATE INDEX "Sort_ItemID" ON "Sort" ("ItemID");

CREATE TABLE "Default" (
    "ItemID"       INTEGER,
    "DefaultName"  VARCHAR(255) COLLATE NOCASE,
    "Description"  VARCHAR(255) COLLATE NOCASE,
    "DefaultColor" INTEGER
);
CREATE INDEX "Default_ItemID" ON "Default" ("ItemID");

CREATE TABLE "Profile" (
    "IsListThumb"         BOOLEAN,
    "NoFieldWidth"        INTEGER,
    "IsRelatedApp"        BOOLEAN,
    "StartScreen"         INTEGER,
    "IsQueryAutoSave"     BOOLEAN,
    "IndexSizeSmall"      INTEGER,
    "IndexSizeMiddle"     INTEGER,
    "IndexSizeLarge"      INTEGER,
    "ThumbnailQuality"    INTEGER,
    "ThumbnailLabelLimit" INTEGER,
    "ThumbnailBackcolor"  INTEGER,
    "Reserved1"           VARCHAR(255) COLLATE NOCASE,
    "Reserved2"           VARCHAR(255) COLLATE NOCASE,
    "Reserved3"           INTEGER,
    "Reserved4"           INTEGER,
    "Reserved5"           DATETIME,
    "Reserved6"           VARCHAR(50) COLLATE NOCASE,
    "PCDResolution"       INTEGER
);

-- Bookmark ids are counters that never reuse a number.
CREATE TABLE "Bookmark" (
    "BID"      INTEGER PRIMARY KEY AUTOINCREMENT,
    "RecID"    INTEGER,
    "Name"     VARCHAR(255) COLLATE NOCASE,
    "DateTime" DATETIME,
    "Sequence" INTEGER,
    "FilePath" VARCHAR(255) COLLATE NOCASE,
    "IsShow"   BOOLEAN
);
CREATE INDEX "Bookmark_BID" ON "Bookmark" ("BID");
CREATE INDEX "Bookmark_RecID" ON "Bookmark" ("RecID");

CREATE TABLE "ThumbNailItem" (
    "Sequence" INTEGER,
    "ItemID"   INTEGER
);
CREATE INDEX "ThumbNailItem_ItemID" ON "ThumbNailItem" ("ItemID");

CREATE TABLE "Query" (
    "ID"          INTEGER PRIMARY KEY,
    "QueryName"   VARCHAR(255) COLLATE NOCASE,
    "CreatedDate" DATETIME
);
CREATE UNIQUE INDEX "Query_ID" ON "Query" ("ID");

CREATE TABLE "QueryItem" (
    "QueryID"   INTEGER REFERENCES "Query"("ID"),
    "ItemSeq"   INTEGER,
    "ItemNo"    INTEGER,
    "Operation" VARCHAR(50) COLLATE NOCASE,
    "Value"     VARCHAR(255) COLLATE NOCASE,
    "Condition" VARCHAR(50) COLLATE NOCASE,
    "IsCaps"    BOOLEAN
);
CREATE INDEX "QueryItem_QueryID" ON "QueryItem" ("QueryID");

CREATE TABLE "QueryID" ("ID" INTEGER);
CREATE INDEX "QueryID_ID" ON "QueryID" ("ID");

CREATE TABLE "MaxID" ("ID" INTEGER);
CREATE INDEX "MaxID_ID" ON "MaxID" ("ID");

CREATE TABLE "SubBinary" (
    "ID"        INTEGER,
    "SubBinary" BLOB
);
CREATE INDEX "SubBinary_ID" ON "SubBinary" ("ID");

CREATE TABLE "Version" (
    "First"  INTEGER,
    "Second" INTEGER,
    "Third"  INTEGER,
    "Forth"  INTEGER
);

-- Every Main row once, with Null group columns when its group is missing
-- (the group right-joined to the record). Keyed by Main's ID.
CREATE VIEW "JoinSet" AS SELECT
    "Main"."ID" AS "ID",
    "Main"."Type" AS "Type",
    "Main"."OriginalPath" AS "OriginalPath",
    "Main"."OriginalName" AS "OriginalName",
    "Main"."FileSize" AS "FileSize",
    "Main"."Extention" AS "Extention",
    "Main"."BitsPerPixel" AS "BitsPerPixel",
    "Main"."Width" AS "Width",
    "Main"."Height" AS "Height",
    "Main"."CreatedDate" AS "CreatedDate",
    "Main"."ModifiedDate" AS "ModifiedDate",
    "Main"."RegistratedDate" AS "RegistratedDate",
    "Main"."Title" AS "Title",
    "Main"."Comment" AS "Comment",
    "Main"."GroupID" AS "GroupID",
    "Main"."Binary" AS "Binary",
    "Main"."RelatedAppName" AS "RelatedAppName",
    "Main"."RelatedAppExePath" AS "RelatedAppExePath",
    "Main"."RelatedAppIcon" AS "RelatedAppIcon",
    "Main"."Field1" AS "Field1",
    "Main"."Field2" AS "Field2",
    "Main"."Field3" AS "Field3",
    "Main"."Field4" AS "Field4",
    "Main"."Field5" AS "Field5",
    "Main"."NumField1" AS "NumField1",
    "Main"."NumField2" AS "NumField2",
    "Main"."NumField3" AS "NumField3",
    "Main"."NumField4" AS "NumField4",
    "Main"."NumField5" AS "NumField5",
    "Main"."DateField1" AS "DateField1",
    "Main"."DateField2" AS "DateField2",
    "Main"."DateField3" AS "DateField3",
    "Main"."DateField4" AS "DateField4",
    "Main"."DateField5" AS "DateField5",
    "Group"."GID" AS "GID",
    "Group"."GroupName" AS "GroupName",
    "Group"."ParentID" AS "ParentID",
    "Main"."FrameNum" AS "FrameNum",
    "Main"."PlayTime" AS "PlayTime",
    "Main"."VolumeSerialNo" AS "VolumeSerialNo", -- level>=1
    "Main"."ImageListCount" AS "ImageListCount",
    "Main"."Reserved1" AS "Reserved1", -- level>=1
    "Main"."Reserved2" AS "Reserved2",
    "Main"."Reserved3" AS "Reserved3", -- level>=2
    "Main"."Reserved4" AS "Reserved4",
    "Main"."Reserved5" AS "Reserved5",
    "Main"."Reserved6" AS "Reserved6"
-- Every query through the join reads most of Main, so Main is scanned in
-- row order (records are still found by ID through the row key).
FROM "Main" NOT INDEXED LEFT JOIN "Group" ON "Group"."GID" = "Main"."GroupID";

-- Deleting a record through the join deletes its Main row only; its group
-- stays. Updates write the record's own columns; the group's are read-only.
CREATE TRIGGER "JoinSet_Delete" INSTEAD OF DELETE ON "JoinSet"
BEGIN
    DELETE FROM "Main" WHERE "ID" = OLD."ID";
END;

CREATE TRIGGER "JoinSet_Update" INSTEAD OF UPDATE ON "JoinSet"
BEGIN
    SELECT RAISE(ABORT, 'The group columns of JoinSet cannot be updated.')
    WHERE NEW."GID" IS NOT OLD."GID" OR NEW."GroupName" IS NOT OLD."GroupName"
       OR NEW."ParentID" IS NOT OLD."ParentID";
    UPDATE "Main" SET
        "ID" = NEW."ID", "Type" = NEW."Type", "OriginalPath" = NEW."OriginalPath",
        "OriginalName" = NEW."OriginalName", "FileSize" = NEW."FileSize",
        "Extention" = NEW."Extention", "BitsPerPixel" = NEW."BitsPerPixel",
        "Width" = NEW."Width", "Height" = NEW."Height",
        "CreatedDate" = NEW."CreatedDate", "ModifiedDate" = NEW."ModifiedDate",
        "RegistratedDate" = NEW."RegistratedDate", "Title" = NEW."Title",
        "Comment" = NEW."Comment", "GroupID" = NEW."GroupID", "Binary" = NEW."Binary",
        "RelatedAppName" = NEW."RelatedAppName", "RelatedAppExePath" = NEW."RelatedAppExePath",
        "RelatedAppIcon" = NEW."RelatedAppIcon",
        "Field1" = NEW."Field1", "Field2" = NEW."Field2", "Field3" = NEW."Field3",
        "Field4" = NEW."Field4", "Field5" = NEW."Field5",
        "NumField1" = NEW."NumField1", "NumField2" = NEW."NumField2",
        "NumField3" = NEW."NumField3", "NumField4" = NEW."NumField4",
        "NumField5" = NEW."NumField5",
        "DateField1" = NEW."DateField1", "DateField2" = NEW."DateField2",
        "DateField3" = NEW."DateField3", "DateField4" = NEW."DateField4",
        "DateField5" = NEW."DateField5",
        "FrameNum" = NEW."FrameNum", "PlayTime" = NEW."PlayTime",
        "VolumeSerialNo" = NEW."VolumeSerialNo", -- level>=1
        "ImageListCount" = NEW."ImageListCount",
        "Reserved1" = NEW."Reserved1", -- level>=1
        "Reserved2" = NEW."Reserved2",
        "Reserved3" = NEW."Reserved3", -- level>=2
        "Reserved4" = NEW."Reserved4", "Reserved5" = NEW."Reserved5",
        "Reserved6" = NEW."Reserved6"
    WHERE "ID" = OLD."ID";
END;

-- Factory label, description and colour of the thirty field items.
INSERT INTO "Default" ("ItemID", "DefaultName", "Description", "DefaultColor") VALUES
    (10000, 'ﾌｧｲﾙ ﾊﾟｽ', 'ﾃﾞｰﾀﾍﾞｰｽで管理しているﾌｧｲﾙﾊﾟｽ', 0),
    (10001, 'ﾌｧｲﾙ名', 'ﾌｧｲﾙの名前', 255),
    (10002, 'ｻｲｽﾞ', 'ﾌｧｲﾙのｻｲｽﾞ', 65280),
    (10003, '拡張子', 'ﾌｧｲﾙの拡張子', 0),
    (10004, 'ｶﾗｰ', '画像ﾌｧｲﾙの1ﾋﾟｸｾﾙあたりのﾋﾞｯﾄ数', 0),
    (10005, '幅', '画像ﾌｧｲﾙの幅（ﾋﾟｸｾﾙ）', 0),
    (10006, '高さ', '画像ﾌｧｲﾙの高さ（ﾋﾟｸｾﾙ）', 0),
    (10007, '作成日', 'ﾌｧｲﾙの作成日', 0),
    (10008, '修正日', 'ﾌｧｲﾙの最終修正日', 0),
    (10009, '登録日', 'ﾌｧｲﾙをﾃﾞｰﾀﾍﾞｰｽに登録した日', 0),
    (10010, 'ﾀｲﾄﾙ', 'ﾚｺｰﾄﾞのﾀｲﾄﾙ', 0),
    (10011, 'ｺﾒﾝﾄ', 'ﾚｺｰﾄﾞに対するｺﾒﾝﾄ', 0),
    (10012, 'ｸﾞﾙｰﾌﾟ', 'ﾚｺｰﾄﾞが所属するｸﾞﾙｰﾌﾟ', 0),
    (10013, 'ﾌｨｰﾙﾄﾞ 1', NULL, 0),
    (10014, 'ﾌｨｰﾙﾄﾞ 2', NULL, 0),
    (10015, 'ﾌｨｰﾙﾄﾞ 3', NULL, 0),
    (10016, 'ﾌｨｰﾙﾄﾞ 4', NULL, 0),
    (10017, 'ﾌｨｰﾙﾄﾞ 5', NULL, 0),
    (10018, '数値 1', NULL, 0),
    (10019, '数値 2', NULL, 0),
    (10020, '数値 3', NULL, 0),
    (10021, '数値 4', NULL, 0),
    (10022, '数値 5', NULL, 0),
    (10023, '日付 1', NULL, 0),
    (10024, '日付 2', NULL, 0),
    (10025, '日付 3', NULL, 0),
    (10026, '日付 4', NULL, 0),
    (10027, '日付 5', NULL, 0),
    (10028, '関連ｱﾌﾟﾘ', 'ﾚｺｰﾄﾞに関連づけされたｱﾌﾟﾘｹｰｼｮﾝ', 65535),
    (10029, 'ﾎﾞﾘｭｰﾑ名', 'ﾌｧｲﾙの保存されているﾎﾞﾘｭｰﾑ', 0);

-- The list columns of a new catalogue: labels and colours are the factory
-- ones; eleven shown, ordered by registration date (newest first).
INSERT INTO "Sort" ("Sequence", "ItemID", "ItemName", "IsAscend", "RowWidth", "IsShow", "ItemColor")
SELECT s.column1, s.column2, d."DefaultName", s.column3, s.column4, s.column5, d."DefaultColor"
FROM (VALUES
    (0, 10009, 0, 82, 1),   (1, 10001, 1, 103, 1),  (2, 10002, 1, 102, 1),
    (3, 10028, 1, 111, 1),  (4, 10010, 1, 75, 1),   (5, 10012, 0, 91, 1),
    (6, 10007, 1, 108, 1),  (7, 10013, 0, 84, 1),   (8, 10018, 1, 101, 1),
    (9, 10023, 0, 100, 1),  (10, 10000, 1, 100, 0), (11, 10004, 1, 50, 0),
    (12, 10005, 1, 50, 0),  (13, 10015, 1, 100, 0), (14, 10021, 1, 100, 0),
    (15, 10003, 1, 50, 0),  (16, 10006, 1, 50, 0),  (17, 10008, 1, 100, 0),
    (18, 10011, 1, 100, 0), (19, 10014, 1, 100, 0), (20, 10016, 1, 100, 0),
    (21, 10017, 1, 100, 0), (22, 10019, 1, 100, 0), (23, 10020, 1, 100, 0),
    (24, 10022, 1, 100, 0), (25, 10024, 1, 100, 0), (26, 10025, 1, 100, 0),
    (27, 10026, 1, 100, 0), (28, 10027, 1, 100, 0), (29, 10029, 1, 100, 1)
) AS s JOIN "Default" AS d ON d."ItemID" = s.column2
ORDER BY s.column1;

INSERT INTO "Profile" ("IsListThumb", "NoFieldWidth", "IsRelatedApp", "StartScreen",
    "IsQueryAutoSave", "IndexSizeSmall", "IndexSizeMiddle", "IndexSizeLarge",
    "ThumbnailQuality", "ThumbnailLabelLimit", "PCDResolution")
VALUES (1, 64, 1, 0, 0, 80, 140, 220, 64, 100, 3);

-- Thumbnail captions: file name, then size.
INSERT INTO "ThumbNailItem" ("Sequence", "ItemID") VALUES (0, 10001), (1, 10002);

INSERT INTO "QueryID" ("ID") VALUES (1);
INSERT INTO "MaxID" ("ID") VALUES (0);
INSERT INTO "Version" ("First", "Second", "Third", "Forth") VALUES (1, 0, 2, 0);
