// The main of every test program: private folders, an offscreen
// QApplication (widgets work, nothing shows), the program's resources as
// the program itself installs them, then GoogleTest.

#include "res/program_resources.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testenv::Init();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VESKARO-2");
    QCoreApplication::setApplicationName("Lumarion");
    InstallProgramResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
