// The launcher against real processes: recorder scripts that write down the
// arguments they got, desktop entries in a private XDG folder, shortcut
// files the tests write. No desktop program is ever started.

#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/launch_plan.h"
#include "fileview/launch/launch_thread.h"
#include "fileview/paths/shell_assoc.h"
#include "res/messages.h"
#include "tests/msg/recording_wnd.h"
#include "tests/support/fifo_watch.h"
#include "tests/support/launch_fixture.h"
#include "tests/support/shell_link_writer.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using testlaunch::DesktopApp;
using testlaunch::MakeArgvRecorder;
using testlaunch::WaitForRecorded;

namespace {

// Paths that a shell would take apart or run: each must reach the program
// as one argument, byte for byte.
const QStringList kHostilePaths = {
    QStringLiteral("/tmp/my pictures/a b.jpg"),
    QStringLiteral("/tmp/quote\"d/it's.txt"),
    QStringLiteral("/tmp/x; rm -rf ~"),
    QStringLiteral("/tmp/$(touch pwned)/`id`.bmp"),
    QStringLiteral("/tmp/back\\slash/*.?"),
    QStringLiteral("/tmp/写真/ﾃｽﾄ #1.png"),
    QStringLiteral("/tmp/line\nbreak"),
};

QString g_strRoot;
QString g_strAppRecorder;     // the default program of text/plain
QString g_strDesktopRecorder; // the program of a desktop entry run by itself

class LaunchEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_strRoot = testenv::MakeDir(QStringLiteral("launch"));
        g_strAppRecorder = MakeArgvRecorder(g_strRoot + QStringLiteral("/text viewer"), QStringLiteral("view"));
        testlaunch::InstallDesktopApps(
            g_strRoot + QStringLiteral("/xdg"),
            {DesktopApp{QStringLiteral("lumarion-textviewer.desktop"),
                        QLatin1Char('"') + g_strAppRecorder + QStringLiteral("\" --from-desktop %F"),
                        {QStringLiteral("text/plain")}}});
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LaunchEnvironment);

// A frame that records UM_LAUNCH_FINISHED.
struct FinishedFrame : RecordingWnd {
    int Finished() const
    {
        int n = 0;
        for (const ReceivedMessage& m : received)
            n += m.message == UM_LAUNCH_FINISHED ? 1 : 0;
        return n;
    }
};

std::unique_ptr<LaunchRequest> Request(const QString& program, const QString& arguments, int kind, CWnd* pFrame,
                                       int nItem = -1)
{
    auto pRequest = std::make_unique<LaunchRequest>();
    pRequest->m_strProgram = program;
    pRequest->m_strArguments = arguments;
    pRequest->m_nKind = kind;
    pRequest->m_pFrame = pFrame;
    pRequest->m_nItem = nItem;
    return pRequest;
}

bool WaitFinished(const FinishedFrame& frame, int n = 1)
{
    return WaitWhileServing([&] { return frame.Finished() >= n; }, 30000);
}

TEST(LaunchArguments, EveryPathSplitsBackExactly)
{
    for (const QString& path : kHostilePaths)
        EXPECT_EQ(SplitLaunchArguments(QuoteLaunchArguments({path})), QStringList{path}) << path.toStdString();
    EXPECT_EQ(SplitLaunchArguments(QuoteLaunchArguments(kHostilePaths)), kHostilePaths);
    EXPECT_EQ(QuoteLaunchArguments({}), QString());
    EXPECT_TRUE(SplitLaunchArguments(QStringLiteral("   ")).isEmpty());
    // Text that is no shell-word text stays one argument as written.
    EXPECT_EQ(SplitLaunchArguments(QStringLiteral("/tmp/it's")), QStringList{QStringLiteral("/tmp/it's")});
}

TEST(LaunchPlan, ProgramWordsAndFiles)
{
    const QString dir = testenv::MakeDir(QStringLiteral("plan/My Programs"));
    const QString tool = dir + QStringLiteral("/tool");
    QFile(tool).open(QIODevice::WriteOnly);
    const QString files = QuoteLaunchArguments({QStringLiteral("/p/a b.jpg"), QStringLiteral("/p/c;d")});

    struct Case {
        QString program;
        QString arguments;
        int kind;
        QStringList argv;
    };
    const Case cases[] = {
        // A quoted program path with blanks, then the files one by one.
        {QLatin1Char('"') + tool + QLatin1Char('"'), files, LAUNCH_KIND_WITH_FILES,
         {tool, QStringLiteral("/p/a b.jpg"), QStringLiteral("/p/c;d")}},
        // The same path unquoted names an existing file: one word.
        {tool, files, 7, {tool, QStringLiteral("/p/a b.jpg"), QStringLiteral("/p/c;d")}},
        // A quoted program with a fixed switch (an associated program's command).
        {QLatin1Char('"') + tool + QStringLiteral("\" --single"), files, LAUNCH_KIND_WITH_FILES,
         {tool, QStringLiteral("--single"), QStringLiteral("/p/a b.jpg"), QStringLiteral("/p/c;d")}},
        // A bare program name stays a bare word, found through PATH later.
        {QStringLiteral("viewer -x"), QString(), LAUNCH_KIND_WITH_FILES, {QStringLiteral("viewer"), QStringLiteral("-x")}},
        // "%SystemRoot%" means nothing here and stays literal.
        {QStringLiteral("%SystemRoot%/system32/notepad.exe"), QString(), LAUNCH_KIND_WITH_FILES,
         {QStringLiteral("%SystemRoot%/system32/notepad.exe")}},
        // Run itself: never split, never upper-cased, no files.
        {tool, files, LAUNCH_KIND_RUN_ITSELF, {tool}},
        {QLatin1Char('"') + tool + QLatin1Char('"'), QString(), LAUNCH_KIND_RUN_ITSELF, {tool}},
        // ... also when the file has gone or is a folder: the path stays whole.
        {dir + QStringLiteral("/gone tool"), files, LAUNCH_KIND_RUN_ITSELF, {dir + QStringLiteral("/gone tool")}},
        {dir, QString(), LAUNCH_KIND_RUN_ITSELF, {dir}},
        {QString(), files, LAUNCH_KIND_WITH_FILES, {}},
    };
    for (const Case& c : cases) {
        LaunchRequest request;
        request.m_strProgram = c.program;
        request.m_strArguments = c.arguments;
        request.m_nKind = c.kind;
        const LaunchPlan plan = PlanLaunch(request);
        EXPECT_EQ(plan.argv, c.argv) << c.program.toStdString();
        EXPECT_TRUE(plan.strDesktopFile.isEmpty());
        EXPECT_TRUE(plan.strWorkingDir.isEmpty());
    }
}

TEST(LaunchPlan, ShortcutsRunWhatTheyPointAt)
{
    const QString dir = testenv::MakeDir(QStringLiteral("plan-links"));
    testlink::LinkSpec spec;
    spec.strLocalPath = QStringLiteral("/opt/tools/run me");
    spec.strArguments = QStringLiteral("-v \"a b\"");
    spec.strWorkingDir = QStringLiteral("/srv/work");
    const QString link = dir + QStringLiteral("/Tool.LnK");
    ASSERT_TRUE(testlink::WriteShellLink(link, spec));

    LaunchRequest request;
    request.m_strProgram = link;
    request.m_nKind = LAUNCH_KIND_RUN_ITSELF;
    LaunchPlan plan = PlanLaunch(request);
    EXPECT_EQ(plan.argv, (QStringList{QStringLiteral("/opt/tools/run me"), QStringLiteral("-v"), QStringLiteral("a b")}));
    EXPECT_EQ(plan.strWorkingDir, QStringLiteral("/srv/work"));

    request.m_strProgram = dir + QStringLiteral("/app.desktop");
    plan = PlanLaunch(request);
    EXPECT_EQ(plan.strDesktopFile, request.m_strProgram);
    EXPECT_TRUE(plan.argv.isEmpty());

    // A shortcut with files is an ordinary program text: it is not read.
    request.m_strProgram = link;
    request.m_nKind = LAUNCH_KIND_WITH_FILES;
    EXPECT_EQ(PlanLaunch(request).argv, QStringList{link});
}

TEST(Launcher, EveryPathArrivesAsOneUntouchedArgument)
{
    const QString dir = testenv::MakeDir(QStringLiteral("run/with blank"));
    const QString script = MakeArgvRecorder(dir, QStringLiteral("record me"));
    FinishedFrame frame;
    StartLaunchThread(Request(script, QuoteLaunchArguments(kHostilePaths), LAUNCH_KIND_WITH_FILES, &frame, 42));

    const testlaunch::Recorded recorded = WaitForRecorded(script);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, kHostilePaths);
    EXPECT_EQ(recorded.strWorkingDir, QDir::currentPath());
    ASSERT_TRUE(WaitFinished(frame));
    const ReceivedMessage& finished = frame.received.back();
    EXPECT_EQ(finished.lParam, 42);
    EXPECT_NE(finished.wParam, 0u);
    // The shell never ran the words.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/pwned")));
}

TEST(Launcher, ProgramAloneGetsNoArgumentsAndABareNameIsFoundOnThePath)
{
    const QString dir = testenv::MakeDir(QStringLiteral("run-path"));
    const QString script = MakeArgvRecorder(dir, QStringLiteral("lumarion-recorder"));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir) + ':' + oldPath);
    FinishedFrame frame;
    StartLaunchThread(Request(QStringLiteral("lumarion-recorder"), QString(), LAUNCH_KIND_RUN_ITSELF, &frame));
    const testlaunch::Recorded recorded = WaitForRecorded(script);
    qputenv("PATH", oldPath);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_TRUE(recorded.args.isEmpty()) << recorded.args.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFinished(frame));
}

TEST(Launcher, AssociatedProgramGetsTheFilesTheWayItsDesktopEntrySays)
{
    const QString appId = FindAssociatedAppId(QStringLiteral(".TXT"));
    ASSERT_EQ(appId, QStringLiteral("lumarion-textviewer.desktop"));
    const QStringList files = {QStringLiteral("/tmp/notes/a b.txt"), QStringLiteral("/tmp/notes/$(x);y.txt")};
    FinishedFrame frame;
    auto pRequest = Request(FindAssociatedApp(QStringLiteral(".TXT")), QuoteLaunchArguments(files),
                            LAUNCH_KIND_WITH_FILES, &frame);
    pRequest->m_strAppId = appId;
    StartLaunchThread(std::move(pRequest));

    const testlaunch::Recorded recorded = WaitForRecorded(g_strAppRecorder);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, QStringList{QStringLiteral("--from-desktop")} + files);
    EXPECT_TRUE(WaitFinished(frame));
}

TEST(Launcher, AnEntryThatIsGoneFallsBackToTheProgramText)
{
    QFile::remove(g_strAppRecorder + QStringLiteral(".argv"));
    FinishedFrame frame;
    auto pRequest = Request(QLatin1Char('"') + g_strAppRecorder + QStringLiteral("\" --plain"),
                            QuoteLaunchArguments({QStringLiteral("/x/y z")}), LAUNCH_KIND_WITH_FILES, &frame);
    pRequest->m_strAppId = QStringLiteral("no-such-entry.desktop");
    StartLaunchThread(std::move(pRequest));
    const testlaunch::Recorded recorded = WaitForRecorded(g_strAppRecorder);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, (QStringList{QStringLiteral("--plain"), QStringLiteral("/x/y z")}));
    EXPECT_TRUE(WaitFinished(frame));
}

TEST(Launcher, ShortcutsRunTheirTargets)
{
    const QString dir = testenv::MakeDir(QStringLiteral("run-links"));
    const QString work = testenv::MakeDir(QStringLiteral("run-links-work dir"));

    // A Windows shortcut whose target is here: its arguments, its folder.
    const QString linkScript = MakeArgvRecorder(dir, QStringLiteral("linked"));
    testlink::LinkSpec spec;
    spec.strLocalPath = linkScript;
    spec.strArguments = QStringLiteral("one \"two three\"");
    spec.strWorkingDir = work;
    ASSERT_TRUE(testlink::WriteShellLink(dir + QStringLiteral("/linked.lnk"), spec));
    FinishedFrame frame;
    StartLaunchThread(Request(dir + QStringLiteral("/linked.lnk"), QString(), LAUNCH_KIND_RUN_ITSELF, &frame));
    testlaunch::Recorded recorded = WaitForRecorded(linkScript);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, (QStringList{QStringLiteral("one"), QStringLiteral("two three")}));
    EXPECT_EQ(recorded.strWorkingDir, work);

    // A desktop entry started by itself: the desktop runs its Exec line.
    const QString entryScript = MakeArgvRecorder(dir, QStringLiteral("entry"));
    QFile entry(dir + QStringLiteral("/tool.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Tool\nExec=\"" + QFile::encodeName(entryScript) +
                "\" --entry %F\nPath=" + QFile::encodeName(work) + "\n");
    entry.close();
    StartLaunchThread(Request(entry.fileName(), QString(), LAUNCH_KIND_RUN_ITSELF, &frame));
    recorded = WaitForRecorded(entryScript);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, QStringList{QStringLiteral("--entry")});
    EXPECT_EQ(recorded.strWorkingDir, work);
    EXPECT_TRUE(WaitFinished(frame, 2));
}

TEST(Launcher, ProgramOutlivesTheWindowThatStartedIt)
{
    const QString dir = testenv::MakeDir(QStringLiteral("outlive"));
    const QString script = MakeArgvRecorder(dir, QStringLiteral("slow"), 600);
    WindowSlot slot;
    RecordingWnd* pFrame = slot.Make();
    StartLaunchThread(Request(script, QuoteLaunchArguments({QStringLiteral("/a")}), LAUNCH_KIND_WITH_FILES, pFrame));
    // The window goes while the program still runs.
    slot.Destroy(pFrame);
    const testlaunch::Recorded recorded = WaitForRecorded(script);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, QStringList{QStringLiteral("/a")});
    // The finished message to the gone window is dropped, not delivered.
    WaitWhileServing([] { return false; }, 300);
}

TEST(Launcher, AStartThatFailsShowsAndPostsNothing)
{
    FinishedFrame frame;
    const QString dir = testenv::MakeDir(QStringLiteral("fail"));
    testlink::LinkSpec spec;
    spec.strArguments = QStringLiteral("-x"); // a shortcut without target
    ASSERT_TRUE(testlink::WriteShellLink(dir + QStringLiteral("/empty.lnk"), spec));
    // A program whose path's first word names another program that exists.
    const QString other = MakeArgvRecorder(dir, QStringLiteral("other"));
    const std::pair<QString, int> starts[] = {
        {other + QStringLiteral(" tool.exe"), LAUNCH_KIND_RUN_ITSELF},
        {dir + QStringLiteral("/missing program"), LAUNCH_KIND_WITH_FILES},
        {QStringLiteral("no-such-program-anywhere --flag"), LAUNCH_KIND_WITH_FILES},
        {QStringLiteral("\"unbalanced"), LAUNCH_KIND_RUN_ITSELF},
        {dir + QStringLiteral("/empty.lnk"), LAUNCH_KIND_RUN_ITSELF},
        {dir + QStringLiteral("/missing.desktop"), LAUNCH_KIND_RUN_ITSELF},
    };
    for (const auto& [program, kind] : starts)
        LaunchThreadProc(Request(program, QString(), kind, &frame));
    WaitWhileServing([] { return false; }, 200);
    EXPECT_EQ(frame.Finished(), 0);
    EXPECT_FALSE(testlaunch::ReadRecorded(other).bRan);
    // A FIFO named like a shortcut is not read: the open would wait for a
    // writer, and the launcher with it.
    for (const char* name : {"/fifo.lnk", "/fifo.desktop"}) {
        SCOPED_TRACE(name);
        const QString fifo = dir + QLatin1String(name);
        ASSERT_TRUE(testfifo::MakeFifo(fifo));
        EXPECT_FALSE(testfifo::OpenedForReadingDuring(
            fifo, [&] { LaunchThreadProc(Request(fifo, QString(), LAUNCH_KIND_RUN_ITSELF, &frame)); }));
        QFile::remove(fifo);
    }
    WaitWhileServing([] { return false; }, 200);
    EXPECT_EQ(frame.Finished(), 0);
    // A request nobody takes is freed by its sender.
    SendLaunchRequest(nullptr, Request(QStringLiteral("/bin/true"), QString(), LAUNCH_KIND_RUN_ITSELF, &frame));
}

} // namespace
