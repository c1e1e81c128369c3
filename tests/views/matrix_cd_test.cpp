// CD tracks played in the matrix's cards, from a test disc of eight silent
// tracks: the track is the number in the digits right after "Track" in the
// file's name; a name without them plays nothing, a track the disc does not
// hold beeps, and neither is ever shown as playing.

#include "tests/data/catalog_fixture.h"
#include "tests/media/media_fixtures.h"
#include "tests/media/notify_window.h"
#include "tests/media/test_cd_source.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"
#include "tests/views/matrix_fixtures.h"
#include "tests/views/view_fixtures.h"

#include "app/sound/mci_object.h"
#include "data/field_items.h"
#include "platform/media/cd_time.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace matrixtest;

namespace {

struct TrackCase {
    const char* name;
    int track;    // the track that plays; -1 none
    size_t beeps; // a track the disc does not hold beeps
};

const TrackCase kCases[] = {
    {"Track07.cda", 7, 0},
    {"Track3.cda", 3, 0},
    {"My Track05.cda", 5, 0},  // the digits right after the first "Track"
    {"Track08 (live).cda", 8, 0},
    {"Track12.cda", -1, 1},    // the disc holds eight tracks
    {"Track.cda", -1, 0},      // no digits: nothing plays
    {"Song.cda", -1, 0},       // no "Track": nothing plays
};

TEST(MatrixCd, TheTrackComesFromTheDigitsAfterTrack)
{
    testcd::InsertDisc(std::vector<std::int64_t>(8, media::CdFrames(0, 3, 0)));
    const QString folder = testenv::MakeDir(QStringLiteral("cd-tracks"));
    const QString catalog = fixture::NewCatalog(QStringLiteral("matrix-cd"));
    std::vector<CardRecord> records;
    long id = 1;
    for (const TrackCase& c : kCases) {
        // The disc's track files: small stand-ins that exist.
        const QString path = QDir(folder).filePath(QString::fromUtf8(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        CardRecord r;
        r.id = id++;
        r.type = RECTYPE_SOUND;
        r.path = path;
        records.push_back(r);
    }
    AddCardRecords(catalog, records);

    UiRecorder ui;
    MatrixHarness h(catalog, QSize(1280, 1024), 1);
    CJoinQuerySet& set = *h.doc.m_pJoinSet;
    for (long cell = 0; cell < set.GetRecordCount(); ++cell) {
        set.SetAbsolutePosition(cell);
        const QString name = set.m_OriginalName;
        const TrackCase* pCase = nullptr;
        for (const TrackCase& c : kCases)
            if (name == QString::fromUtf8(c.name))
                pCase = &c;
        ASSERT_NE(pCase, nullptr);
        SCOPED_TRACE(pCase->name);
        ui.Clear();
        viewtest::Click(h.view, h.PlayButtonPoint(int(cell), 1));
        EXPECT_EQ(ui.beeps.size(), pCase->beeps);
        if (pCase->track < 0) {
            EXPECT_FALSE(h.view->m_bSoundOpen);
            EXPECT_EQ(h.view->m_mci->m_mciOpen.wDeviceID, 0u);
            continue;
        }
        ASSERT_TRUE(h.view->m_bSoundOpen);
        EXPECT_TRUE(h.view->m_bCDTrack);
        EXPECT_EQ(h.view->m_nSoundCell, int(cell));
        int track = -1, minute = -1, second = -1;
        h.view->m_mci->GetPositionTMSF(&track, &minute, &second);
        EXPECT_EQ(track, pCase->track);
        // Forward two seconds, then back one, within the track.
        viewtest::Click(h.view, h.PlayButtonPoint(int(cell), 3));
        h.view->m_mci->GetPositionTMSF(&track, &minute, &second);
        EXPECT_EQ(track, pCase->track);
        EXPECT_EQ(minute * 60 + second, 2);
        viewtest::Click(h.view, h.PlayButtonPoint(int(cell), 0));
        h.view->m_mci->GetPositionTMSF(&track, &minute, &second);
        EXPECT_EQ(minute * 60 + second, 1);
        viewtest::Click(h.view, h.PlayButtonPoint(int(cell), 2));
        EXPECT_FALSE(h.view->m_bSoundOpen);
    }
    EXPECT_TRUE(ui.boxes.isEmpty());
}

} // namespace
