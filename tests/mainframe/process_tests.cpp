// The real program in two processes: the single-instance rule, the exit
// on a termination signal, and the end when the display goes away. Each run
// has its own settings, data and runtime folders.

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Guards against a stuck program, not a measure of speed.
constexpr int kGuardMs = 60000;

class ProgramRun {
public:
    explicit ProgramRun(const QString& name)
    {
        m_root = testenv::MakeDir(name);
        for (const char* sub : {"config", "data", "runtime", "cache"})
            QDir(m_root).mkpath(sub);
        QFile::setPermissions(m_root + "/runtime",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The default catalogue, as the set-up writes it.
        const QString dataDir = m_root + "/data/VESKARO-2/Lumarion";
        QDir().mkpath(dataDir);
        QFile::copy(testenv::BinaryDir() + "/res/DBTEMPLATE.mdb", dataDir + "/Lumarion.mdb");

        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("XDG_CONFIG_HOME", m_root + "/config");
        m_env.insert("XDG_DATA_HOME", m_root + "/data");
        m_env.insert("XDG_RUNTIME_DIR", m_root + "/runtime");
        m_env.insert("XDG_CACHE_HOME", m_root + "/cache");
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        m_env.insert("QT_LOGGING_RULES", "lumarion.instance.debug=true");
    }

    void SetEnv(const QString& name, const QString& value) { m_env.insert(name, value); }

    QString Program() const { return testenv::BinaryDir() + "/app/lumarion"; }
    QString SettingsFile() const { return m_root + "/config/VESKARO-2/Lumarion.ini"; }
    QString LockFile() const { return m_root + "/runtime/LUMARION.lock"; }
    QString Socket() const { return m_root + "/runtime/LUMARION"; }

    void WriteSettings(const QString& key, const QVariant& value) const
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
    }
    QVariant Setting(const QString& key) const
    {
        return QSettings(SettingsFile(), QSettings::IniFormat).value(key);
    }
    QByteArray SettingsBytes() const
    {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts an instance; its messages collect in log.
    void Start(QProcess& process)
    {
        process.setProcessEnvironment(m_env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(Program(), {});
    }

    // Waits until the instance's output holds text.
    static bool WaitForOutput(QProcess& process, QByteArray& log, const char* text)
    {
        QElapsedTimer guard;
        guard.start();
        while (!log.contains(text) && guard.elapsed() < kGuardMs) {
            if (process.state() == QProcess::NotRunning)
                break;
            process.waitForReadyRead(200);
            log += process.readAll();
        }
        log += process.readAll();
        return log.contains(text);
    }

private:
    QString m_root;
    QProcessEnvironment m_env;
};

struct SignalCase {
    const char* name;
    int nSignal;
};

class ProcessTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ProcessTest, SecondStartActivatesTheFirstAndWritesNothingThenTheSignalEndsTheFirstWithItsSettingsSaved)
{
    ProgramRun run(QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(QFileInfo::exists(run.Program()));
    // Stored before the run: the main window's placement and a marker.
    run.WriteSettings("Work_Space/TopLeft", (40 << 16) | 30);
    run.WriteSettings("Work_Space/Size", (520 << 16) | 700);
    run.WriteSettings("User_Profile/DefaultLogicalName", "Marker");
    const QByteArray before = run.SettingsBytes();
    const QDateTime beforeTime = QFileInfo(run.SettingsFile()).lastModified();

    QProcess first;
    QByteArray firstLog;
    run.Start(first);
    ASSERT_TRUE(first.waitForStarted(kGuardMs));
    ASSERT_TRUE(ProgramRun::WaitForOutput(first, firstLog, "start-up done")) << firstLog.toStdString();
    EXPECT_TRUE(QFileInfo::exists(run.LockFile()));
    EXPECT_TRUE(QFileInfo::exists(run.Socket()));

    QProcess second;
    QByteArray secondLog;
    run.Start(second);
    ASSERT_TRUE(second.waitForFinished(kGuardMs));
    secondLog = second.readAll();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(secondLog.contains("start-up done")) << secondLog.toStdString();

    // The first was asked to come forward and did.
    EXPECT_TRUE(ProgramRun::WaitForOutput(first, firstLog, "main window brought forward")) << firstLog.toStdString();
    // The second start wrote no setting.
    EXPECT_EQ(run.SettingsBytes(), before);
    EXPECT_EQ(QFileInfo(run.SettingsFile()).lastModified(), beforeTime);
    EXPECT_TRUE(first.state() == QProcess::Running);

    ::kill(pid_t(first.processId()), GetParam().nSignal);
    ASSERT_TRUE(first.waitForFinished(kGuardMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    // An ordinary exit: every setting written back, the lock released.
    EXPECT_NE(run.SettingsBytes(), before);
    EXPECT_EQ(run.Setting("User_Profile/DefaultLogicalName").toString(), "Marker");
    EXPECT_EQ(run.Setting("Work_Space/Pane1").toInt(), 120);
    EXPECT_EQ(run.Setting("Recent_Database/DBCount").toInt(), 1);
    EXPECT_TRUE(run.Setting("Work_Space/TopLeft").isValid());
    EXPECT_TRUE(run.Setting("Work_Space/IsZoomed").isValid());
    EXPECT_FALSE(QFileInfo::exists(run.LockFile()));
    EXPECT_FALSE(QFileInfo::exists(run.Socket()));
}

INSTANTIATE_TEST_SUITE_P(Signals, ProcessTest,
                         ::testing::Values(SignalCase{"sigterm", SIGTERM}, SignalCase{"sigint", SIGINT},
                                           SignalCase{"sighup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// The X server the program shows on goes away under it: Qt ends the
// process from inside its event loop. The settings are written all the
// same and the lock is released, so the next start finds no stale lock.
TEST(DisplayLoss, SettingsAreWrittenAndTheLockReleased)
{
    ProgramRun run(QStringLiteral("display_loss"));
    run.WriteSettings("User_Profile/DefaultLogicalName", "Marker");
    QProcess xserver;
    xserver.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(xserver.waitForStarted(kGuardMs)) << "Xvfb is part of the set-up";
    QByteArray display;
    while (!display.contains('\n') && xserver.waitForReadyRead(kGuardMs))
        display += xserver.readAllStandardOutput();
    ASSERT_FALSE(display.trimmed().isEmpty());
    run.SetEnv("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    run.SetEnv("QT_QPA_PLATFORM", "xcb");

    QProcess program;
    QByteArray log;
    run.Start(program);
    ASSERT_TRUE(program.waitForStarted(kGuardMs));
    ASSERT_TRUE(ProgramRun::WaitForOutput(program, log, "start-up done")) << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(run.LockFile()));

    xserver.terminate();
    ASSERT_TRUE(xserver.waitForFinished(kGuardMs));
    ASSERT_TRUE(program.waitForFinished(kGuardMs));
    log += program.readAll();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log.toStdString();

    EXPECT_EQ(run.Setting("User_Profile/DefaultLogicalName").toString(), "Marker");
    EXPECT_EQ(run.Setting("Recent_Database/DBCount").toInt(), 1);
    EXPECT_EQ(run.Setting("Work_Space/Pane1").toInt(), 120);
    EXPECT_FALSE(QFileInfo::exists(run.LockFile()));
    EXPECT_FALSE(QFileInfo::exists(run.Socket()));
}

} // namespace
