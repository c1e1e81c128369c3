// The file information view on real files of every kind: pictures written
// by Qt, sound and video made by GStreamer (and wave headers written here),
// Windows programs and shortcuts written here, native programs, desktop
// entries, and files of a type the private XDG folder gives a program.

#include "app/paired_header_ctrl.h"
#include "fileview/file_info_rows.h"
#include "fileview/file_info_view.h"
#include "fileview/paths/image_probe.h"
#include "fileview/paths/pe_version.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/imaging/imaging.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/media/media_fixtures.h"
#include "tests/support/fifo_watch.h"
#include "tests/support/launch_fixture.h"
#include "tests/support/pe_writer.h"
#include "tests/support/shell_link_writer.h"
#include "tests/support/test_env.h"
#include "tools/formats/save_formats.h"

#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Folder that holds the files these tests make. It is empty until InfoEnvironment::SetUp runs, so
// paths under it must be built inside test bodies and not in static initialisers.
QString g_strRoot;

// The order inside SetUp matters: the folder comes first, then the recorder script in it, and last
// the desktop entry, whose command line names that script.
class InfoEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_strRoot = testenv::MakeDir(QStringLiteral("info"));
        const QString viewer = testlaunch::MakeArgvRecorder(g_strRoot, QStringLiteral("textview"));
        // Gives text/plain files a known program. The test of other files expects the program
        // column of notes.txt to end in "/textview", the name of the recorder made just above.
        testlaunch::InstallDesktopApps(g_strRoot + QStringLiteral("/xdg"),
                                       {{QStringLiteral("lumarion-text.desktop"), viewer + QStringLiteral(" %f"),
                                         {QStringLiteral("text/plain")}}});
    }
};
// The variable exists for its initialiser, which registers the environment before RUN_ALL_TESTS
// starts. gtest owns the object from then on and deletes it, so it must not be deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new InfoEnvironment);

// An older file of the same name is replaced. The path comes back even if the open failed, since
// an EXPECT marks the test as failed and goes on. The QFile closes on return, so the caller finds
// all the bytes on disk.
QString WriteBytes(const QString& name, const QByteArray& bytes)
{
    const QString path = g_strRoot + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// A canonical 44-byte wave header and one second of silence.
QString WriteWave(const QString& name, quint32 nRate, int nChannels, int nBits)
{
    QByteArray bytes;
    // Bytes of one sample over all channels: 2 channels of 16 bits give 4, 1 channel of 8 bits
    // gives 1. At 44100 Hz stereo, one second is then 44100 * 4 = 176400 data bytes.
    const quint32 nBlock = quint32(nChannels * nBits / 8);
    const quint32 nData = nRate * nBlock;
    // Copies the value in the machine's own byte order, which matches the little-endian order of a
    // RIFF file on a little-endian machine.
    auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    bytes.append("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
    // samples. The stereo file above 176400 bytes of data thus says 176436.
    u32(36 + nData);
    bytes.append("WAVEfmt ");
    // Length of the format chunk, the six fields written next: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    // The 1 that follows marks plain PCM samples.
    u32(16);
    u16(1);
    u16(quint16(nChannels));
    u32(nRate);
    // Bytes per second. The data size divided by this is exactly 1, which the sound rows show as
    // "00 : 00 : 01".
    u32(nRate * nBlock);
    u16(quint16(nBlock));
    u16(quint16(nBits));
    bytes.append("data");
    u32(nData);
    bytes.append(QByteArray(int(nData), '\0'));
    return WriteBytes(name, bytes);
}

// The catalogue window's stand-in: it answers the video question.
class InfoFrame : public QWidget, public CFrameWnd {
public:
    // QWidget is the first base, so it is already built when CFrameWnd and the view are handed
    // this object. The view is both a member and a child widget: it is destroyed as a member first
    // and leaves its parent then, so it is not deleted twice.
    InfoFrame() : CFrameWnd(this), m_view(this) { resize(700, 200); m_view.resize(700, 200); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_GET_VIDEO_INFO) {
            // The request comes as a pointer in wParam and is filled in place, so the sender finds
            // the answer in its own object after the call. A result of 0 means answered and 1
            // means no information.
            auto* pRequest = reinterpret_cast<VideoInfoRequest*>(wParam);
            // Noted before the refusal below, so a test can check the extension that was asked for
            // in both cases.
            requests.push_back(pRequest->m_strExt);
            if (!bAnswerVideo)
                return 1;
            // One millisecond short of three seconds: the row must show 2 seconds, so a conversion
            // that rounds up would be caught.
            pRequest->m_nPlayTime = 2999;
            pRequest->m_nFrames = 20;
            pRequest->m_nWidth = 160;
            pRequest->m_nHeight = 120;
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    CFileInfoView m_view;
    // Set to false to act as a window that cannot read the video; the row must then show dashes
    // and empty columns.
    bool bAnswerVideo = true;
    QStringList requests;
};

// The texts of the first row, one entry for each column, with "" where a cell is empty. A list
// without rows gives an empty result, because the missing item ends the loop at once.
QStringList Row(const CInfoListCtrl& list)
{
    QStringList texts;
    const QTreeWidgetItem* pItem = list.topLevelItem(0);
    for (int i = 0; pItem && i < list.columnCount(); ++i)
        texts << pItem->text(i);
    return texts;
}

// The header's column titles from left to right, read through the control's own item interface as
// the program would do it.
QStringList Titles(CPairedHeaderCtrl& header)
{
    QStringList titles;
    for (int i = 0; i < header.GetItemCount(); ++i) {
        HDITEM item;
        // The mask tells GetItem which fields to fill; without it the text could not be relied on.
        item.mask = HDI_TEXT;
        header.GetItem(i, &item);
        titles << item.pszText;
    }
    return titles;
}

// gtest builds a new fixture for each test, so the frame, its view, the stored column widths and
// the list of requests start fresh and tests do not influence one another through them.
class FileInfoViewTest : public ::testing::Test {
protected:
    // Shows a file as if it had been selected in the list. The name is what follows the last
    // slash; a path without one gives -1 + 1 = 0 and so the whole text. The information lives on
    // the stack and is gone when this returns.
    void Show(const QString& path)
    {
        SelectedFileInfo info;
        info.m_strName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        info.m_strPath = path;
        frame.m_view.ShowFileInfo(&info);
    }
    QStringList KindRow() { return Row(frame.m_view.m_listKind); }

    InfoFrame frame;
};

TEST_F(FileInfoViewTest, GeneralRowAndPictureRow)
{
    // Three bytes a pixel, which the row reports as 24 bits and 2 to the power of 24 = 16777216
    // colours.
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(Qt::red);
    // The leading dot is what turns the Hidden column to "Yes" below, and the blank checks that a
    // name is shown whole.
    const QString path = g_strRoot + QStringLiteral("/.red picture.png");
    ASSERT_TRUE(image.save(path));
    // Done after saving, since a file without write permission could not be filled. It makes the
    // ReadOnly column say "Yes".
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    Show(path);

    const QStringList general = Row(frame.m_view.m_listGeneral);
    // An ASSERT, because the indexes used below would run past the end of a shorter row.
    ASSERT_EQ(general.size(), 10);
    EXPECT_EQ(general[0], QStringLiteral(".red picture.png"));
    EXPECT_EQ(general[1], path);
    EXPECT_EQ(general[2], QStringLiteral("%1 Byte").arg(QFileInfo(path).size()));
    EXPECT_EQ(general[4], QFileInfo(path).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    // The last four columns: ReadOnly, Archive, Hidden and System. The creation and access times
    // in columns 3 and 5 are not compared.
    EXPECT_EQ(general.mid(6), (QStringList{"Yes", "No", "Yes", "No"}));
    EXPECT_EQ(Titles(frame.m_view.m_hdrGeneral),
              (QStringList{"ﾌｧｲﾙ名", "場所", "ｻｲｽﾞ", "ﾌｧｲﾙ作成日時", "ﾌｧｲﾙ更新日時", "ﾌｧｲﾙｱｸｾｽ日時", "ReadOnly",
                           "Archive", "Hidden", "System"}));

    // The format name and memory size expected below are taken from the imaging library itself, so
    // the test holds the view to that library's answer and not to fixed texts.
    imaging::ImgFileInfo info;
    ASSERT_EQ(imaging::ImgGetFileInfo(path, &info), imaging::IMG_SUCCESS);
    // The kind decides which columns the lower list has. In these tests 1 is a picture, 2 a sound,
    // 3 a video, 4 a program, 5 another file and -4 a shortcut.
    EXPECT_EQ(frame.m_view.m_nKind, 1);
    EXPECT_EQ(KindRow(), (QStringList{GetImageFormatName(info.format), "64 x 48", "16777216 色 (24 BitsPerPixel)",
                                      QStringLiteral("%1 Byte").arg(info.sizeMem)}));
    EXPECT_EQ(Titles(frame.m_view.m_hdrKind), (QStringList{"ﾌｧｲﾙﾌｫｰﾏｯﾄ", "横(Pix) x 縦(Pix)", "色数", "ﾒﾓﾘ中のｻｲｽﾞ"}));
}

TEST_F(FileInfoViewTest, SoundRowsReadTheWaveHeaderAndPlayTime)
{
    struct Case {
        QString path;
        QStringList row;
    };
    // The whole table is built, and its files written, before the first one is shown. 44100 Hz
    // appears as 44kHz, so the rate is cut to whole kilohertz, and "mono.WAV" shows that the case
    // of the extension does not matter.
    const Case cases[] = {
        {WriteWave(QStringLiteral("stereo.wav"), 44100, 2, 16),
         {"WAVEﾌｫｰﾑ", "00 : 00 : 01", "44kHz", "ｽﾃﾚｵ (16ﾋﾞｯﾄ)"}},
        {WriteWave(QStringLiteral("mono.WAV"), 48000, 1, 8), {"WAVEﾌｫｰﾑ", "00 : 00 : 01", "48kHz", "ﾓﾉﾗﾙ (8ﾋﾞｯﾄ)"}},
        // A MIDI file after wave files: no sample-rate or channel columns.
        {fixtures::Midi(), {"MIDIﾐｭｰｼﾞｯｸ", "00 : 00 : 01", "", ""}},
        // No disc in a drive here, and a name without "Track".
        {WriteBytes(QStringLiteral("Track03.cda"), QByteArray(44, '\0')), {"CDｵｰﾃﾞｨｵ", "-- : -- : --", "", ""}},
        {WriteBytes(QStringLiteral("song.cda"), QByteArray(44, '\0')), {"CDｵｰﾃﾞｨｵ", "-- : -- : --", "", ""}},
        // Shorter than a wave header: only what can be had.
        {WriteBytes(QStringLiteral("short.wav"), "RIFF"), {"WAVEﾌｫｰﾑ", "-- : -- : --", "", ""}},
    };
    // One view shows all the cases in turn, so texts left over from the previous file would turn
    // up in the next row and fail the comparison.
    for (const Case& c : cases) {
        Show(c.path);
        EXPECT_EQ(frame.m_view.m_nKind, 2) << c.path.toStdString();
        EXPECT_EQ(KindRow(), c.row) << c.path.toStdString();
    }
    EXPECT_EQ(Titles(frame.m_view.m_hdrKind), (QStringList{"ﾌｧｲﾙﾌｫｰﾏｯﾄ", "ﾌﾟﾚｲﾀｲﾑ", "ｻﾝﾌﾟﾘﾝｸﾞﾚｰﾄ", "ﾁｬﾈﾙ(ﾋﾞｯﾄ)"}));
}

TEST_F(FileInfoViewTest, VideoRowsComeFromTheCatalogueWindow)
{
    // The content is no playable video. The numbers in the row come from InfoFrame's answer, and
    // the extension reaches it without the dot and in upper case.
    const QString avi = WriteBytes(QStringLiteral("clip.avi"), "RIFF....AVI ");
    Show(avi);
    EXPECT_EQ(frame.requests, QStringList{"AVI"});
    EXPECT_EQ(KindRow(), (QStringList{"AVIﾌｫｰﾏｯﾄ", "00 : 00 : 02", "20 Frames", "160 x 120"}));

    // Now the frame refuses. The format name can still be had from the extension, while play time,
    // frames and size cannot.
    frame.bAnswerVideo = false;
    Show(WriteBytes(QStringLiteral("clip.Mpg"), "not a video"));
    EXPECT_EQ(frame.requests.last(), QStringLiteral("MPG"));
    EXPECT_EQ(KindRow(), (QStringList{"MPEGﾌｫｰﾏｯﾄ", "-- : -- : --", "", ""}));
    // A video is a video even when the picture reader would take it.
    SetImageFileInfoReader([](const QString&) { return true; });
    // No file x.avi was written: the name is enough to make it a video, ahead of a picture reader
    // that accepts everything.
    EXPECT_EQ(CFileInfoView::GetFileKind(g_strRoot + QStringLiteral("/x.avi")), 3);
    // The reader is shared by the whole process. Left in place, it would make later tests take
    // other files for pictures.
    SetImageFileInfoReader({});
}

TEST_F(FileInfoViewTest, ProgramRowsReadTheVersionResource)
{
    testpe::VersionSpec withVersion;
    Show(g_strRoot + QStringLiteral("/app.exe"));
    ASSERT_TRUE(testpe::WritePeFile(g_strRoot + QStringLiteral("/app.exe"), withVersion));
    Show(g_strRoot + QStringLiteral("/app.exe"));
    EXPECT_EQ(frame.m_view.m_nKind, 4);
    // These texts are the defaults of VersionSpec. The Japanese product name checks that text
    // beyond ASCII comes through the resource unharmed.
    EXPECT_EQ(KindRow(), (QStringList{"ｱﾌﾟﾘｹｰｼｮﾝ", "1.2.3.4", "Lumarion Test Co.", "写真 ビューア", "Windows NT"}));
    EXPECT_EQ(Titles(frame.m_view.m_hdrKind), (QStringList{"ﾌｧｲﾙﾌｫｰﾏｯﾄ", "ﾊﾞｰｼﾞｮﾝ", "会社名", "ﾌﾟﾛﾀﾞｸﾄ名", "ﾀｰｹﾞｯﾄOS"}));

    testpe::VersionSpec plain;
    // Without the resource the file is still a program, and its four version columns must be empty
    // rather than hold the texts of app.exe shown just before.
    plain.bVersionResource = false;
    ASSERT_TRUE(testpe::WritePeFile(g_strRoot + QStringLiteral("/plain.EXE"), plain));
    Show(g_strRoot + QStringLiteral("/plain.EXE"));
    EXPECT_EQ(KindRow(), (QStringList{"ｱﾌﾟﾘｹｰｼｮﾝ", "", "", "", ""}));

    // A native program has no version resource.
    const QString native = g_strRoot + QStringLiteral("/native");
    // QFile::copy does not overwrite, so a copy left from before would make the ASSERT below fail.
    QFile::remove(native);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), native));
    Show(native);
    // The copy has no extension, so the name alone cannot have made it a program.
    EXPECT_EQ(frame.m_view.m_nKind, 4);
    EXPECT_EQ(KindRow(), (QStringList{"ｱﾌﾟﾘｹｰｼｮﾝ", "", "", "", ""}));
}

TEST(PeVersion, FixedInformationAndStringTables)
{
    struct Case {
        unsigned nOS;
        const char* os;
    };
    // 0 is a known value with the text "Unknown", while 0x50000 has no entry and gives an empty
    // text. 4 alone, 0x10004 and 0x40004 differ although their low halves are equal, so the whole
    // value counts.
    const Case cases[] = {{0, "Unknown"}, {1, "16Bit Windows"}, {3, "Presentation Manager"}, {4, "32Bit Windows"},
                          {0x10004, "MS-DOS"}, {0x30003, "OS/2"}, {0x40000, "Windows NT"}, {0x40004, "Windows NT"},
                          {0x50000, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TargetOsText(c.nOS), QString::fromLatin1(c.os)) << c.nOS;

    // Without the translation entry the texts stay empty; the fixed
    // information is still read.
    testpe::VersionSpec noTranslation;
    noTranslation.bTranslation = false;
    noTranslation.nFileOS = 4;
    const QString path = g_strRoot + QStringLiteral("/notrans.exe");
    ASSERT_TRUE(testpe::WritePeFile(path, noTranslation));
    PeVersionInfo info = ReadPeVersionInfo(path);
    EXPECT_TRUE(info.bRead);
    EXPECT_EQ(info.nFileOS, 4u);
    EXPECT_TRUE(info.strCompanyName.isEmpty());

    // Keys are compared without regard to case; a missing key stays empty.
    testpe::VersionSpec mixed;
    // Replaces the whole set of strings, so this program has a company name under an upper-case
    // key and no file version at all.
    mixed.strings = {{QStringLiteral("COMPANYNAME"), QStringLiteral("Upper")}};
    // Written over the file read before. The new company name below also shows that the reader did
    // not keep its earlier answer for this path.
    ASSERT_TRUE(testpe::WritePeFile(path, mixed));
    info = ReadPeVersionInfo(path);
    EXPECT_EQ(info.strCompanyName, QStringLiteral("Upper"));
    EXPECT_TRUE(info.strFileVersion.isEmpty());

    // Every truncation of a program reads safely and never invents texts.
    const QByteArray whole = testpe::BuildPeFile(testpe::VersionSpec());
    // Cuts after 0, 7, 14 bytes and so on. Because 7 is odd, the cuts fall at even and odd offsets
    // alike and so also inside fields. A half-read company name would fail the check, which allows
    // the full text or none.
    for (qsizetype n = 0; n < whole.size(); n += 7) {
        WriteBytes(QStringLiteral("cut.exe"), whole.left(n));
        info = ReadPeVersionInfo(g_strRoot + QStringLiteral("/cut.exe"));
        EXPECT_TRUE(info.strCompanyName.isEmpty() || info.strCompanyName == QStringLiteral("Lumarion Test Co."));
    }
    // A native program is not in the PE format, so bRead is false. That differs from the program
    // without a translation entry above, where bRead is true and just the texts are missing.
    EXPECT_FALSE(ReadPeVersionInfo(QStringLiteral("/bin/true")).bRead);
}

TEST_F(FileInfoViewTest, ShortcutRowsTellWhetherTheTargetIsThere)
{
    // The blank in the target's name must not cut the path short when the row joins it to the
    // arguments with another blank.
    const QString target = WriteBytes(QStringLiteral("target file.txt"), "x");
    testlink::LinkSpec spec;
    spec.strLocalPath = target;
    spec.strArguments = QStringLiteral("--view");
    const QString link = g_strRoot + QStringLiteral("/to target.lnk");
    ASSERT_TRUE(testlink::WriteShellLink(link, spec));
    Show(link);
    EXPECT_EQ(frame.m_view.m_nKind, -4);
    EXPECT_EQ(KindRow(), (QStringList{"ｼｮｰﾄｶｯﾄ", target + QStringLiteral(" --view"), "有効"}));
    // The link file stays as it is and its target goes. The state column must change, so it has to
    // be found anew at each showing.
    QFile::remove(target);
    Show(link);
    EXPECT_EQ(KindRow(), (QStringList{"ｼｮｰﾄｶｯﾄ", target + QStringLiteral(" --view"),
                                      "無効 （ﾘﾝｸ先のﾌｧｲﾙが見つかりません）"}));

    // The command line is shown as written, with %F left in place. The program is a bare name, so
    // "sh" has to be found through the search path to count as valid.
    const QString entry = WriteBytes(QStringLiteral("shell.desktop"),
                                     "[Desktop Entry]\nType=Application\nName=Shell\nExec=sh -c true %F\n");
    Show(entry);
    EXPECT_EQ(KindRow(), (QStringList{"ｼｮｰﾄｶｯﾄ", "sh -c true %F", "有効"}));
}

// A FIFO named like a program or a shortcut is never opened for reading:
// the open would wait for a writer, and the view with it. It shows as a
// program without a version, or as a shortcut that leads nowhere.
TEST_F(FileInfoViewTest, AFifoWithAProgramOrShortcutNameIsNotRead)
{
    struct Case {
        const char* name;
        int nKind;
        QStringList row;
    };
    const Case cases[] = {
        {"fifo.exe", 4, {"ｱﾌﾟﾘｹｰｼｮﾝ", "", "", "", ""}},
        {"fifo.lnk", -4, {"ｼｮｰﾄｶｯﾄ", "", "無効 （ﾘﾝｸ先のﾌｧｲﾙが見つかりません）"}},
        {"fifo.desktop", -4, {"ｼｮｰﾄｶｯﾄ", "", "無効 （ﾘﾝｸ先のﾌｧｲﾙが見つかりません）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fifo = g_strRoot + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(testfifo::MakeFifo(fifo));
        // The view runs inside the watch, which reports whether the FIFO was opened for reading
        // while Show worked.
        EXPECT_FALSE(testfifo::OpenedForReadingDuring(fifo, [&] { Show(fifo); }));
        EXPECT_EQ(frame.m_view.m_nKind, c.nKind);
        EXPECT_EQ(KindRow(), c.row);
        QFile::remove(fifo);
    }
}

TEST_F(FileInfoViewTest, OtherFilesShowTheirTypeAndAssociatedProgram)
{
    Show(WriteBytes(QStringLiteral("notes.txt"), "text"));
    EXPECT_EQ(frame.m_view.m_nKind, 5);
    const QStringList row = KindRow();
    ASSERT_EQ(row.size(), 2);
    EXPECT_EQ(row[0], QStringLiteral("TXT ﾌｧｲﾙ"));
    // Compares just the end of the path, since the folder in front of it depends on where the
    // tests run.
    EXPECT_TRUE(row[1].endsWith(QStringLiteral("/textview"))) << row[1].toStdString();
    Show(WriteBytes(QStringLiteral("README"), "plain words"));
    // Without an extension the type text is empty before the blank and no program is named,
    // although the content is plain text.
    EXPECT_EQ(KindRow(), (QStringList{" ﾌｧｲﾙ", ""}));
}

TEST_F(FileInfoViewTest, AMissingFileShowsOnlyTheMessageAndAClearShowsNothing)
{
    const QString existing = WriteBytes(QStringLiteral("here.txt"), "x");
    const QString gone = g_strRoot + QStringLiteral("/gone.txt");
    Show(gone);
    EXPECT_EQ(frame.m_view.m_strMessage, QStringLiteral("ﾌｧｲﾙ名 - %1 - が見つかりませんでした。").arg(gone));
    // The frame was not shown, so isVisible would be false for all its children. isVisibleTo tells
    // whether the child would appear once the frame does.
    EXPECT_FALSE(frame.m_view.m_listGeneral.isVisibleTo(&frame));
    EXPECT_FALSE(frame.m_view.m_hdrKind.isVisibleTo(&frame));

    // A file that exists after a missing one: the message must go and the lists must come back.
    Show(existing);
    EXPECT_TRUE(frame.m_view.m_strMessage.isEmpty());
    EXPECT_TRUE(frame.m_view.m_listGeneral.isVisibleTo(&frame));
    EXPECT_EQ(Row(frame.m_view.m_listGeneral).value(0), QStringLiteral("here.txt"));

    // A null pointer means nothing is selected: no message and no lists, unlike a missing file.
    frame.m_view.ShowFileInfo(nullptr);
    EXPECT_TRUE(frame.m_view.m_strMessage.isEmpty());
    EXPECT_FALSE(frame.m_view.m_listKind.isVisibleTo(&frame));
}

TEST_F(FileInfoViewTest, AKindsWidenedColumnComesBackWithTheKind)
{
    frame.show();
    const QString text = WriteBytes(QStringLiteral("width.txt"), "x");
    const QString wave = WriteWave(QStringLiteral("width.wav"), 8000, 1, 8);
    Show(text);
    // The user drags the kind header's second divider, then the general one.
    auto endTrack = [&](CPairedHeaderCtrl& header, int nItem, int nWidth) {
        HDITEM item;
        item.mask = HDI_WIDTH;
        item.cxy = nWidth;
        NMHEADER notify;
        // Names the header that was dragged; the view needs it to tell the kind header from the
        // general one, whose widths are not stored with a kind.
        notify.hdr.hwndFrom = &header;
        notify.iItem = nItem;
        notify.pitem = &item;
        header.resizeSection(nItem, nWidth);
        frame.m_view.SendMessage(UM_HEADER_WIDTH_CHANGED, reinterpret_cast<WPARAM>(&notify));
    };
    endTrack(frame.m_view.m_hdrKind, 1, 260);
    endTrack(frame.m_view.m_hdrGeneral, 0, 300);
    EXPECT_EQ(frame.m_view.m_layoutOther.m_arrWidths[1], 260);

    Show(wave);
    // The sound columns have a width of their own, 120, so the 260 given to the other files'
    // column must not carry over to them.
    EXPECT_EQ(frame.m_view.m_hdrKind.sectionSize(1), 120);
    Show(text);
    EXPECT_EQ(frame.m_view.m_hdrKind.sectionSize(1), 260);
    EXPECT_EQ(frame.m_view.m_listKind.columnWidth(1), 260);
    // The general widths belong to no layout.
    for (const CListColumnLayout* pLayout : {&frame.m_view.m_layoutImage, &frame.m_view.m_layoutSound,
                                             &frame.m_view.m_layoutOther})
        EXPECT_NE(pLayout->m_arrWidths[0], 300);
}

TEST_F(FileInfoViewTest, AScrolledPositionCarriesToTheNextFile)
{
    // At 40 pixels the content is taller than the view, which gives the vertical bar a range to
    // move in.
    frame.resize(400, 40);
    frame.m_view.resize(400, 40);
    frame.show();
    QTest::qWait(10);
    const QString first = WriteBytes(QStringLiteral("scroll1.txt"), "x");
    const QString second = WriteBytes(QStringLiteral("scroll2.txt"), "y");
    Show(first);
    QScrollBar* pBar = frame.m_view.verticalScrollBar();
    // Without a range the bar would hold the value at 0, and the test could not show that 15 is
    // kept.
    ASSERT_GT(pBar->maximum(), 0);
    // The user scrolls; the list's selection moves to another file (a
    // clear, then the file).
    pBar->setValue(15);
    // The clear puts the bar back to 0 but remembers the 15, which the next file then gets.
    frame.m_view.ShowFileInfo(nullptr);
    EXPECT_EQ(pBar->value(), 0);
    Show(second);
    EXPECT_EQ(pBar->value(), 15);
    // A clear at position 0 keeps the stored position.
    pBar->setValue(0);
    frame.m_view.ShowFileInfo(nullptr);
    Show(first);
    EXPECT_EQ(pBar->value(), 15);
}

TEST(FileInfoRows, PlayTimes)
{
    EXPECT_EQ(PlayTimeText(-1), QStringLiteral("-- : -- : --"));
    EXPECT_EQ(PlayTimeText(0), QStringLiteral("00 : 00 : 00"));
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5. The next value, 360000, is 100 hours: hours are not
    // cut to two digits and do not wrap into days.
    EXPECT_EQ(PlayTimeText(3725), QStringLiteral("01 : 02 : 05"));
    EXPECT_EQ(PlayTimeText(360000), QStringLiteral("100 : 00 : 00"));
    EXPECT_EQ(SoundSeconds(1500), 1);
    // A sound shorter than a second counts as one, while longer ones are cut, so 1500 ms is also
    // 1. Videos are cut alone, so 999 ms gives 0. In both, -1 stands for an unknown time and is
    // passed on.
    EXPECT_EQ(SoundSeconds(200), 1);
    EXPECT_EQ(SoundSeconds(-1), -1);
    EXPECT_EQ(VideoSeconds(999), 0);
    EXPECT_EQ(VideoSeconds(2999), 2);
    EXPECT_EQ(VideoSeconds(-1), -1);
}

} // namespace

namespace {

// A picture of the view showing a program, left in the build folder for a
// person to look at.
TEST_F(FileInfoViewTest, Screenshot)
{
    // The view has no layout to follow the frame, so both are given the size.
    frame.resize(760, 90);
    frame.m_view.resize(760, 90);
    frame.show();
    ASSERT_TRUE(testpe::WritePeFile(g_strRoot + QStringLiteral("/shot.exe"), testpe::VersionSpec()));
    Show(g_strRoot + QStringLiteral("/shot.exe"));
    // Lets the event loop run so that the pending layout and drawing are done before the picture
    // is taken.
    QTest::qWait(20);
    const QString out = testenv::BinaryDir() + QStringLiteral("/fileview_info.png");
    ASSERT_TRUE(frame.grab().save(out));
}

} // namespace
