// Playing inside the matrix's cards, for real: short videos and sounds made
// by GStreamer, played through the play bar with the mouse; broken, missing
// and foreign files that beep and never play; one video and one sound at a
// time; the video stopping whenever its card may move.

#include "tests/data/catalog_fixture.h"
#include "tests/media/media_fixtures.h"
#include "tests/media/notify_window.h"
#include "tests/support/ui_recorder.h"
#include "tests/views/matrix_fixtures.h"
#include "tests/views/view_fixtures.h"

#include "app/sound/mci_object.h"
#include "data/field_items.h"
#include "media/video/fxvid32.h"
#include "platform/media/mci_types.h"
#include "res/command_ids.h"
#include "views/matrix_layout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace matrixtest;

namespace {

enum Card {
    kAvi,
    kMov,
    kWav,
    kMidi,
    kBrokenAvi,
    kBrokenWav,
    kMissingAvi,
    kForeignVideo, // a video file of a kind the card cannot play
    kForeignSound, // a sound of another kind: nothing happens
    kPictures,     // pictures from here on
};
enum Button { kBack, kPlay, kStop, kForward };
constexpr int kRecords = 60;

class MatrixPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_catalog = new QString(fixture::NewCatalog(QStringLiteral("matrix-play")));
        const QByteArray blob = ThumbnailOf(ScenePicture(QStringLiteral("clip.jpg"), 160, 120, 9));
        const QString foreign = testenv_copy(fixtures::Avi(), QStringLiteral("clip.wmv"));
        const struct {
            long type;
            QString path;
        } media[] = {
            {RECTYPE_VIDEO, fixtures::Avi()},
            {RECTYPE_VIDEO, fixtures::Mov()},
            {RECTYPE_SOUND, fixtures::Wav()},
            {RECTYPE_SOUND, fixtures::Midi()},
            {RECTYPE_VIDEO, fixtures::Garbage(QStringLiteral("broken.avi"))},
            {RECTYPE_SOUND, fixtures::Garbage(QStringLiteral("broken.wav"))},
            {RECTYPE_VIDEO, fixtures::Missing(QStringLiteral("gone.avi"))},
            {RECTYPE_VIDEO, foreign},
            {RECTYPE_SOUND, fixtures::Garbage(QStringLiteral("tune.ogg"))},
        };
        std::vector<CardRecord> records;
        for (int i = 0; i < kRecords; ++i) {
            CardRecord r;
            r.id = i + 1;
            r.blob = blob;
            if (i < kPictures) {
                r.type = media[i].type;
                r.path = media[i].path;
            } else {
                r.path = QStringLiteral("/pictures/zz%1.jpg").arg(i); // after the media files
            }
            records.push_back(r);
        }
        AddCardRecords(*s_catalog, records);
    }
    static void TearDownTestSuite() { delete s_catalog; }

    static QString testenv_copy(const QString& from, const QString& name)
    {
        const QString to = QFileInfo(from).dir().filePath(name);
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(from, to));
        return to;
    }

    // The template sorts the records by date, then by file name: find each
    // record's cell by its id.
    int CellOf(MatrixHarness& h, long id)
    {
        CJoinQuerySet& set = *h.doc.m_pJoinSet;
        for (long i = 0; i < set.GetRecordCount(); ++i) {
            set.SetAbsolutePosition(i);
            if (set.m_ID == id)
                return int(i);
        }
        return -1;
    }

    // The middle mode shows every media card on the first screen.
    void Open(QSize client = QSize(1280, 1024))
    {
        h = std::make_unique<MatrixHarness>(*s_catalog, client, 1);
        h->SettleThumbnails();
        for (int i = 0; i < kPictures; ++i)
            cells[i] = CellOf(*h, i + 1);
        // Cells on the first screen, wholly visible.
        for (int i = 0; i < kPictures; ++i)
            ASSERT_TRUE(h->view->GetBodyRect().contains(h->view->GetCellRect(cells[i]))) << i;
    }

    void Press(int card, int button)
    {
        viewtest::Click(h->view, h->PlayButtonPoint(cells[card], button));
    }

    CMatrixView& V() { return *h->view; }

    static QString* s_catalog;
    UiRecorder ui;
    std::unique_ptr<MatrixHarness> h;
    int cells[kPictures] = {};
};

QString* MatrixPlay::s_catalog = nullptr;

TEST_F(MatrixPlay, AVideoPlaysInItsCardToTheEnd)
{
    Open();
    Press(kAvi, kPlay);
    ASSERT_TRUE(V().m_bVideoOpen);
    EXPECT_EQ(V().m_nVideoCell, cells[kAvi]);
    EXPECT_NEAR(V().m_nMediaLength, fixtures::kAviMs, 100);
    CFxvid32* pVideo = V().GetVideoControl();
    ASSERT_NE(pVideo, nullptr);
    EXPECT_TRUE(pVideo->isVisible());
    // Over the card's picture, in the picture's proportions (4 : 3).
    const QRect expected =
        matrixlayout::VideoRect(V().GetEdge(), QSize(160, 120)).translated(V().GetCardOrigin(cells[kAvi]));
    EXPECT_EQ(pVideo->geometry(), expected);
    ASSERT_TRUE(ServeUntil([&] { return pVideo->GetPosition() > 300; }));
    // The end of the file closes it and gives the card its picture back.
    ASSERT_TRUE(ServeUntil([&] { return !V().m_bVideoOpen; }));
    EXPECT_FALSE(pVideo->isVisible());
    EXPECT_EQ(V().m_nVideoCell, -1);
    EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(MatrixPlay, BackAndForwardSkipInThePlayingVideo)
{
    Open();
    Press(kAvi, kPlay);
    ASSERT_TRUE(V().m_bVideoOpen);
    CFxvid32* pVideo = V().GetVideoControl();
    // The video plays on meanwhile, and a press may take long on a busy
    // machine: each bound allows for the time the press took.
    const long p = pVideo->GetPosition();
    Press(kAvi, kForward); // 1.5 s further
    EXPECT_GE(pVideo->GetPosition(), p + 1400);
    QElapsedTimer pressed;
    long before = pVideo->GetPosition();
    pressed.start();
    Press(kAvi, kBack); // 1.5 s back, not before the start
    EXPECT_LT(pVideo->GetPosition(), std::max(0L, before - 1500) + 500 + pressed.elapsed());
    // Another card's buttons leave this video alone.
    before = pVideo->GetPosition();
    pressed.restart();
    Press(kMov, kForward);
    EXPECT_LT(pVideo->GetPosition(), before + 500 + pressed.elapsed());
    Press(kAvi, kStop);
    EXPECT_FALSE(V().m_bVideoOpen);
    EXPECT_FALSE(pVideo->isVisible());
}

TEST_F(MatrixPlay, SoundsPlayForTheirCardUntilTheyEnd)
{
    Open();
    struct Case {
        int card;
        int ms;
    };
    for (const Case c : {Case{kWav, fixtures::kWavMs}, Case{kMidi, fixtures::kMidiMs}}) {
        SCOPED_TRACE(c.card);
        Press(c.card, kPlay);
        ASSERT_TRUE(V().m_bSoundOpen);
        EXPECT_EQ(V().m_nSoundCell, cells[c.card]);
        EXPECT_FALSE(V().m_bCDTrack);
        EXPECT_NEAR(V().m_nMediaLength, c.ms, 150);
        ASSERT_TRUE(ServeUntil([&] { return V().m_mci->GetPosition() > 200; }));
        // The device's notice of the end closes it.
        ASSERT_TRUE(ServeUntil([&] { return !V().m_bSoundOpen; }));
        EXPECT_EQ(V().m_nSoundCell, -1);
        EXPECT_EQ(V().m_mci->m_mciOpen.wDeviceID, 0u);
    }
    // Stop ends a sound at once.
    Press(kWav, kPlay);
    ASSERT_TRUE(V().m_bSoundOpen);
    Press(kWav, kStop);
    EXPECT_FALSE(V().m_bSoundOpen);
    EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(MatrixPlay, FilesThatCannotPlayBeepAndNeverShowAsPlaying)
{
    Open();
    struct Case {
        int card;
        size_t beeps;
    };
    const Case cases[] = {
        {kBrokenAvi, 1}, {kBrokenWav, 1}, {kMissingAvi, 1}, {kForeignVideo, 1},
        {kForeignSound, 0}, // a sound of another kind does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        ui.Clear();
        Press(c.card, kPlay);
        ServeFor(100);
        EXPECT_EQ(ui.beeps.size(), c.beeps);
        EXPECT_FALSE(V().m_bVideoOpen);
        EXPECT_FALSE(V().m_bSoundOpen);
        EXPECT_FALSE(V().GetVideoControl()->isVisible());
        EXPECT_EQ(V().m_mci->m_mciOpen.wDeviceID, 0u);
    }
    // A failed start stops nothing it should not: a playing sound goes on
    // only when the new card is its own; another card's start stops it.
    Press(kWav, kPlay);
    ASSERT_TRUE(V().m_bSoundOpen);
    Press(kBrokenAvi, kPlay);
    EXPECT_FALSE(V().m_bSoundOpen);
    EXPECT_FALSE(V().m_bVideoOpen);
}

TEST_F(MatrixPlay, OneVideoAndOneSoundAtATime)
{
    Open();
    Press(kAvi, kPlay);
    ASSERT_TRUE(V().m_bVideoOpen);
    Press(kMov, kPlay);
    ASSERT_TRUE(V().m_bVideoOpen);
    EXPECT_EQ(V().m_nVideoCell, cells[kMov]);
    EXPECT_EQ(V().GetVideoControl()->geometry().topLeft() - V().GetCardOrigin(cells[kMov]),
              matrixlayout::VideoRect(V().GetEdge(), QSize(160, 120)).topLeft());
    // A sound in another card stops the video, and a video the sound.
    Press(kWav, kPlay);
    EXPECT_TRUE(V().m_bSoundOpen);
    EXPECT_FALSE(V().m_bVideoOpen);
    Press(kAvi, kPlay);
    EXPECT_TRUE(V().m_bVideoOpen);
    EXPECT_FALSE(V().m_bSoundOpen);
    EXPECT_TRUE(ui.beeps.empty());
}

// The video's card may move or change: the video stops and the card shows
// its picture again. The sound plays on, except when the result is queried
// again (its card may then be another record).
TEST_F(MatrixPlay, TheVideoStopsWhenItsCardMayMove)
{
    struct Case {
        const char* what;
        std::function<void(CMatrixView&)> act;
        bool soundStops;
    };
    const Case cases[] = {
        {"scroll", [](CMatrixView& v) { v.verticalScrollBar()->setValue(v.verticalScrollBar()->value() + 232); },
         false},
        {"resize", [](CMatrixView& v) { v.resize(v.width() - 200, v.height()); }, false},
        {"size change", [](CMatrixView& v) { v.SetThumbnailSizeMode(0); }, false},
        {"hide", [](CMatrixView& v) { v.hide(); }, false},
        {"sort", [](CMatrixView& v) { v.OnCmdMsg(ID_SORT_DESCEND_FIRST + 1, CN_COMMAND, nullptr); }, true},
        {"new result", [](CMatrixView& v) { v.ResetRows(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Press(kAvi, kPlay);
        ASSERT_TRUE(V().m_bVideoOpen);
        c.act(V());
        ServeFor(50);
        EXPECT_FALSE(V().m_bVideoOpen);
        EXPECT_EQ(V().m_nVideoCell, -1);
        EXPECT_FALSE(V().GetVideoControl()->isVisible());
        h.reset();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sound on ") + c.what);
        Open();
        Press(kWav, kPlay);
        ASSERT_TRUE(V().m_bSoundOpen);
        c.act(V());
        ServeFor(50);
        EXPECT_EQ(V().m_bSoundOpen == FALSE, c.soundStops);
        h.reset();
    }
    EXPECT_TRUE(ui.beeps.empty());
}

} // namespace
