// The comment and information tabs: the wave format found by walking a
// file's chunks, the information tab's rows for each kind of record (a
// program and a shortcut, a missing file), the kind widths it keeps, and
// the comment editor.

#include "app/info_list_ctrl.h"
#include "app/paired_header_ctrl.h"
#include "data/field_items.h"
#include "detail/detail_comment_view.h"
#include "detail/detail_data_view.h"
#include "detail/detail_info_view.h"
#include "detail/detail_multi_view.h"
#include "platform/files/wave_format.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/detail/detail_fixture.h"
#include "tests/support/pe_writer.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTreeWidgetItem>

using namespace detailtest;

namespace {

// --- wave files -----------------------------------------------------------------

QByteArray Le32(quint32 v)
{
    // QByteArray copies the four bytes as they lie in memory, so the result is little-endian on a
    // little-endian machine.
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}
QByteArray Le16(quint16 v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 2);
}
// Builds one RIFF chunk: four id characters, the length, the data. The length leaves out the pad
// byte that follows odd data, so 17 bytes of data make a chunk of 8 + 17 + 1 = 26 bytes with 17 in
// its length field.
QByteArray Chunk(const char* id, const QByteArray& data)
{
    QByteArray chunk(id, 4);
    chunk += Le32(quint32(data.size())) + data;
    if (data.size() % 2)
        chunk += '\0';
    return chunk;
}
// The 16-byte body of a PCM format chunk. The byte rate and the block size follow from the
// arguments: 1 channel at 44100 Hz and 16 bits gives 88200 bytes a second and blocks of 2 bytes.
QByteArray Format(quint16 nChannels, quint32 nRate, quint16 nBits)
{
    return Le16(1) + Le16(nChannels) + Le32(nRate) + Le32(nRate * nChannels * nBits / 8) +
           Le16(quint16(nChannels * nBits / 8)) + Le16(nBits);
}
// The RIFF length counts the four form characters and the chunks, not the eight bytes before them.
// A form other than WAVE makes a well-formed RIFF file of a different kind.
QByteArray Riff(const QByteArray& chunks, const char* form = "WAVE")
{
    return QByteArray("RIFF") + Le32(quint32(4 + chunks.size())) + QByteArray(form, 4) + chunks;
}
// Opening for writing empties a file left under the same name, so cases that share a name don't
// mix their bytes. The file is closed on return, before a reader gets the path.
QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(testenv::MakeDir(QStringLiteral("wave-") + name)).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

struct WaveCase {
    const char* name;
    QByteArray bytes;
    bool bRead;
    int nChannels;
    quint32 nRate;
    int nBits;
};

TEST(WaveFormat, TheFormatChunkIsFoundWhereverItStands)
{
    const QByteArray data = Chunk("data", QByteArray(8, '\x10'));
    // In the third case LIST takes 26 bytes and JUNK 12, both with a pad byte, so the format chunk
    // starts at byte 12 + 26 + 12 = 50; a walk that ignored the padding would miss the chunk ids.
    // Of the failing cases, the cut one declares 16 bytes but holds 10, and the small one
    // truthfully declares 12.
    const WaveCase cases[] = {
        {"canonical mono 44.1k 16", Riff(Chunk("fmt ", Format(1, 44100, 16)) + data), true, 1, 44100, 16},
        {"stereo 48k 24", Riff(Chunk("fmt ", Format(2, 48000, 24)) + data), true, 2, 48000, 24},
        // Chunks before it, one of odd length (padded), and a longer format
        // chunk (an extensible format's extra bytes).
        {"after LIST and JUNK",
         Riff(Chunk("LIST", QByteArray("INFOISFT\x05\0\0\0lavf\0", 17)) + Chunk("JUNK", QByteArray(3, 'j')) +
              Chunk("fmt ", Format(2, 22050, 8) + Le16(0)) + data),
         true, 2, 22050, 8},
        // A canonical layout would read garbage at byte 22 and 24 here.
        {"fact first", Riff(Chunk("fact", Le32(1234)) + Chunk("fmt ", Format(1, 8000, 8)) + data), true, 1, 8000, 8},
        {"no format chunk", Riff(data), false, 0, 0, 0},
        {"format chunk cut short", Riff(QByteArray("fmt ") + Le32(16) + Format(1, 44100, 16).left(10)), false, 0, 0, 0},
        {"format chunk too small", Riff(Chunk("fmt ", Format(1, 44100, 16).left(12)) + data), false, 0, 0, 0},
        {"not a wave file", Riff(Chunk("fmt ", Format(1, 44100, 16)), "AVI "), false, 0, 0, 0},
        {"not RIFF", QByteArray("RIFX") + Le32(40) + QByteArray("WAVE") + Chunk("fmt ", Format(1, 44100, 16)), false, 0,
         0, 0},
        {"short", QByteArray("RIFF"), false, 0, 0, 0},
        {"a chunk length past the end", Riff(QByteArray("LIST") + Le32(0x7FFFFFF0)), false, 0, 0, 0},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        files::WaveFormat format;
        EXPECT_EQ(files::ReadWaveFormat(WriteFile(QStringLiteral("w.wav"), c.bytes), &format), c.bRead);
        if (!c.bRead)
            continue;
        EXPECT_EQ(format.nChannels, c.nChannels);
        EXPECT_EQ(format.nSampleRate, c.nRate);
        EXPECT_EQ(format.nBitsPerSample, c.nBits);
    }
    files::WaveFormat format;
    EXPECT_FALSE(files::ReadWaveFormat(QStringLiteral("/no/such/file.wav"), &format));
}

// --- the information tab ------------------------------------------------------------

class InfoTabTest : public DetailTest {
protected:
    CDetailInfoView* Info() { return Detail()->GetInfoView(); }
    // The texts of the list's first row, one per column, so the size of the result also tells how
    // many columns the kind shows. Without a row the result is empty and no null item is used.
    QStringList KindRow()
    {
        QStringList texts;
        QTreeWidgetItem* pItem = Info()->GetKindList()->topLevelItem(0);
        for (int i = 0; pItem && i < Info()->GetKindList()->columnCount(); ++i)
            texts << pItem->text(i);
        return texts;
    }
};

TEST_F(InfoTabTest, SoundProgramShortcutAndMissingFile)
{
    Record sound;
    sound.type = RECTYPE_SOUND;
    // 44100 * 2 bytes of data at 88200 bytes a second last exactly one second, the 00 : 00 : 01
    // expected below. The LIST chunk moves the format chunk off its usual place.
    sound.path = WriteFile(QStringLiteral("voice.wav"), Riff(Chunk("LIST", QByteArray(6, 'x')) +
                                                            Chunk("fmt ", Format(1, 44100, 16)) +
                                                            Chunk("data", QByteArray(44100 * 2, '\0'))));
    Record program;
    program.type = RECTYPE_PROGRAM;
    program.path = QDir(testenv::MakeDir(QStringLiteral("pe"))).filePath(QStringLiteral("viewer.exe"));
    ASSERT_TRUE(testpe::WritePeFile(program.path, testpe::VersionSpec{}));
    Record shortcut;
    shortcut.type = RECTYPE_PROGRAM;
    shortcut.path = WriteFile(QStringLiteral("gone.lnk"), QByteArray("not a link"));
    Record missing;
    missing.path = QStringLiteral("/no/such/picture.png");
    OpenCatalog({sound, program, shortcut, missing});

    ASSERT_TRUE(Open(0));
    EXPECT_EQ(Info()->GetShownKind(), RECTYPE_SOUND);
    const QStringList soundRow = KindRow();
    ASSERT_EQ(soundRow.size(), 4);
    EXPECT_EQ(soundRow[0], LoadResString(IDS_FORMAT_WAVE));
    EXPECT_EQ(soundRow[1], QStringLiteral("00 : 00 : 01"));
    EXPECT_EQ(soundRow[2], QStringLiteral("44kHz"));
    EXPECT_EQ(soundRow[3], LoadResString(IDS_CHANNELS_MONO).replace(QStringLiteral("%d"), QStringLiteral("16")));

    ASSERT_TRUE(Open(1));
    // A program is shown as kind 4 and a shortcut as -4, though both records have RECTYPE_PROGRAM.
    EXPECT_EQ(Info()->GetShownKind(), 4);
    EXPECT_EQ(KindRow(), (QStringList{LoadResString(IDS_FORMAT_APPLICATION), QStringLiteral("1.2.3.4"),
                                      QStringLiteral("Lumarion Test Co."), QStringLiteral("写真 ビューア"),
                                      QStringLiteral("Windows NT")}));

    // A program record whose extension is not EXE is a shortcut.
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Info()->GetShownKind(), -4);
    const QStringList shortcutRow = KindRow();
    ASSERT_EQ(shortcutRow.size(), 3);
    EXPECT_EQ(shortcutRow[0], LoadResString(IDS_CARD_SHORTCUT));
    EXPECT_EQ(shortcutRow[2], LoadResString(IDS_LINK_INVALID));

    ASSERT_TRUE(Open(3));
    EXPECT_EQ(Info()->GetErrorText(),
              LoadResString(IDS_FILE_NOT_FOUND).replace(QStringLiteral("%s"), QStringLiteral("/no/such/picture.png")));
    // isVisibleTo asks whether the list would show if the tab did, so the check doesn't depend on
    // the tab being in front.
    EXPECT_FALSE(Info()->GetKindList()->isVisibleTo(Info()));
    // Nothing of the record before is left.
    ASSERT_TRUE(Open(0));
    EXPECT_TRUE(Info()->GetErrorText().isEmpty());
    EXPECT_TRUE(Info()->GetKindList()->isVisibleTo(Info()));
}

TEST_F(InfoTabTest, AKindKeepsTheWidthsTheUserGaveIt)
{
    Record a;
    a.path = PicturePath(QStringLiteral("wa.png"), 30, 20);
    Record b;
    b.type = RECTYPE_OTHER;
    b.path = ProgramPath(QStringLiteral("readme.txt"));
    Record c;
    c.path = PicturePath(QStringLiteral("wc.png"), 30, 20);
    OpenCatalog({a, b, c});
    ASSERT_TRUE(Open(0));
    // The user drags the picture kind's second column to 200 pixels.
    CPairedHeaderCtrl* pHeader = Info()->GetKindHeader();
    pHeader->resizeSection(1, 200);
    // The notification reports the end of the drag as the header would: the column in iItem and
    // the new width in cxy, which mask marks as filled in.
    HDITEM item;
    item.mask = HDI_WIDTH;
    item.cxy = 200;
    NMHEADER notify;
    notify.hdr.hwndFrom = pHeader;
    notify.hdr.code = HDN_ENDTRACK;
    notify.iItem = 1;
    notify.pitem = &item;
    // SendMessage returns after the message is handled, so the pointers to these local structures
    // stay valid while the handler runs.
    Info()->SendMessage(UM_HEADER_WIDTH_CHANGED, reinterpret_cast<WPARAM>(&notify), 0);

    ASSERT_TRUE(Open(1));
    // The other kind still has 120 for this column, so the 200 was kept for the picture kind and
    // not for the column number.
    EXPECT_EQ(pHeader->sectionSize(1), 120);
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(pHeader->sectionSize(1), 200);
    EXPECT_EQ(Info()->GetKindList()->columnWidth(1), 200);
}

TEST_F(InfoTabTest, TheCommentMarksTheRecordAndDeleteCutsTheSelection)
{
    Record r;
    r.path = PicturePath(QStringLiteral("c.png"), 20, 20);
    r.comment = QStringLiteral("abcdef");
    OpenCatalog({r});
    ASSERT_TRUE(Open(0));
    CDetailCommentView* pComment = Detail()->GetCommentView();
    EXPECT_EQ(pComment->toPlainText(), QStringLiteral("abcdef"));
    // Filling the editor from the record must not count as an edit.
    EXPECT_FALSE(Detail()->GetDataView()->m_bModified);
    pComment->setFocus();
    QTextCursor cursor = pComment->textCursor();
    // The first call sets both ends of the selection and the second moves only the cursor end:
    // from 2 to 4 selects "cd".
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    pComment->setTextCursor(cursor);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(pComment, &del);
    Settle();
    EXPECT_EQ(pComment->toPlainText(), QStringLiteral("abef"));
    // Delete with a selection works as a cut: the removed text goes to the clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("cd"));
    EXPECT_TRUE(Detail()->GetDataView()->m_bModified);
    // Emptied and saved: Null.
    pComment->clear();
    Run(ID_RECORD_SAVE_CURRENT);
    // ReadMainRow gives a Null field as a marker text, which tells it from an empty string.
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 1).comment, QStringLiteral("<null>"));
}

} // namespace
