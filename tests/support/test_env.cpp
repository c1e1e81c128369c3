/*
 * Gives the test process a temporary folder tree and points the XDG variables into it. Init must
 * run first, since Root and MakeDir use the folder it creates, and before the application object,
 * which reads the platform variable.
 */
#include "tests/support/test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace testenv {
namespace {
std::unique_ptr<QTemporaryDir>& rootDir()
{
    // Destroyed at program exit, which deletes the tree.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

void Init()
{
    rootDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/lumarion-test-XXXXXX");
    const QString root = rootDir()->path();
    for (const char* sub : {"config", "data", "runtime", "cache", "home"})
        QDir(root).mkpath(sub);
    // The XDG rules require a runtime folder that its owner alone can access.
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    setenv("XDG_CONFIG_HOME", qPrintable(root + "/config"), 1);
    setenv("XDG_DATA_HOME", qPrintable(root + "/data"), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(root + "/runtime"), 1);
    setenv("XDG_CACHE_HOME", qPrintable(root + "/cache"), 1);
    // A platform already chosen in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

QString Root()
{
    return rootDir()->path();
}

QString MakeDir(const QString& name)
{
    QString path = Root() + "/" + name;
    // Clears what an earlier call with the same name left.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString BinaryDir()
{
    return QString::fromLocal8Bit(std::getenv("LUMARION_TEST_BINARY_DIR"));
}

QString SourceDir()
{
    return QString::fromLocal8Bit(std::getenv("LUMARION_TEST_SOURCE_DIR"));
}

} // namespace testenv
