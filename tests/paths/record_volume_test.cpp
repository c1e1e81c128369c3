// The stored volume serial string of a record, read through the
// catalogue's one-record set of a real catalogue file.

#include "data/main_set.h"
#include "data/record_volume.h"
#include "platform/dao/dao_database.h"
#include "res/template_resource.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <gtest/gtest.h>

namespace {

// Writes a small catalogue before a test runs: records 7 and 8, alike except for ID and volume
// serial. db stays open for the sets the test builds on it.
class RecordVolume : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = testenv::MakeDir(QStringLiteral("recordvolume")) + QStringLiteral("/catalog.mdb");
        QString error;
        ASSERT_TRUE(WriteCatalogTemplate(path, &error)) << error.toStdString();
        db.Open(path, TRUE);
        CMainSet add(&db);
        // No record has ID -1, so the set opens empty and serves for appending.
        add.m_strFilter = QStringLiteral("[ID] = -1");
        add.Open();
        // The first dash separates drive code and serial, a second one is the sign: 0x8000ABCD
        // read as a signed 32-bit number is -2147439667.
        for (const auto& [id, serial] : {std::pair{7L, "R--2147439667"}, std::pair{8L, "F-43981"}}) {
            add.AddNew();
            add.m_ID = id;
            add.m_Type = 1;
            add.m_OriginalName = QStringLiteral("sea.jpg");
            add.m_OriginalPath = QStringLiteral("/media/u/stick/sea.jpg");
            add.m_Title = QStringLiteral("No Title");
            add.m_VolumeSerialNo = QString::fromLatin1(serial);
            add.Update();
        }
        add.Close();
    }

    CDaoDatabase db;
};

TEST_F(RecordVolume, ReadsTheRecordsStringAndLeavesTheSetEmpty)
{
    CMainSet set(&db);
    set.m_strFilter = QStringLiteral("[ID] = -1");
    set.Open();

    EXPECT_EQ(GetRecordVolumeSerial(set, 7), QStringLiteral("R--2147439667"));
    // The set was opened on a filter that excludes record 7, so after the lookup that filter and
    // the empty result must be back.
    EXPECT_EQ(set.m_strFilter, QStringLiteral("[ID] = -1"));
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(GetRecordVolumeSerial(set, 8), QStringLiteral("F-43981"));
    // No record 99: the answer is empty, with nothing left over from record 8.
    EXPECT_EQ(GetRecordVolumeSerial(set, 99), QString());
    EXPECT_TRUE(set.IsEOF());
}

TEST_F(RecordVolume, EngineFailureBeepsShowsTheTextAndGivesEmpty)
{
    // Must exist before the call to catch its beep and message box.
    UiRecorder ui;
    CMainSet set(&db); // never opened: the engine refuses the requery
    EXPECT_EQ(GetRecordVolumeSerial(set, 7), QString());
    ASSERT_EQ(ui.beeps.size(), 1u);
    EXPECT_EQ(ui.beeps[0], MB_OK);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_FALSE(ui.boxes[0].isEmpty());
}

} // namespace
