// Runs the probe program that makes and destroys its own application object
// (the test program's application lives for the whole run).

#include <QProcess>

#include <gtest/gtest.h>

TEST(MsgApplicationLifetime, SendsBeforeDuringAndAfterTheApplication)
{
    QProcess probe;
    probe.start(QStringLiteral(MSG_LIFETIME_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted());
    ASSERT_TRUE(probe.waitForFinished(240000)) << "the probe hung";
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    const QString err = QString::fromUtf8(probe.readAllStandardError());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("probe passed")) << out.toStdString() << err.toStdString();
}
