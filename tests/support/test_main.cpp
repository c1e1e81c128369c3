// The main of every test program: private folders, an offscreen
// QApplication (widgets work, nothing shows), then GoogleTest.

#include "tests/support/test_env.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testenv::Init();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VESKARO-2");
    QCoreApplication::setApplicationName("Lumarion");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
