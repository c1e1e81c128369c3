// A real start in this process, with the real catalogue window, from a
// settings file written by hand: window placements and pane sizes that no
// screen can hold are not restored, and what is written back at exit is
// what the windows showed. Two screens side by side (1280 x 1024 and
// 1024 x 768).

#include "app/limit_splitters.h"
#include "app/lumarion_app.h"
#include "app/main_frame.h"
#include "app/settings/settings_globals.h"
#include "catalog/catalog_window.h"
#include "catalog/child_frame.h"
#include "catalog/main_sub_view.h"
#include "platform/cmd/idle_update.h"
#include "tests/mainframe/mainframe_fixtures.h"
#include "tests/support/gui_input.h"
#include "tests/support/ui_recorder.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <typeinfo>

using namespace mainframetest;

namespace {

QVariant Packed(int nLow, int nHigh)
{
    return QString::number((uint(nHigh) << 16) | uint(nLow));
}

class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettings();
        ASSERT_FALSE(WriteDefaultCatalogue().isEmpty());
        // Every test is the program's first catalogue window.
        CLimitSplitterWnd::s_nLayoutPasses = 0;
    }

    static void Store(const QString& key, const QVariant& value)
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
        settings.setValue(key, value);
        settings.sync();
    }
    static uint Stored(const QString& key)
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
        return settings.value(key).toUInt();
    }

    // Starts the program and waits until its main window is shown.
    CMainFrame* Start()
    {
        app.m_fnFindAssociatedApp = [](const QString&) { return QString(); };
        app.m_fnTickCount = [this] { return dwNow; };
        app.m_fnOpenCatalogWindow = [](CMainFrame* pMainFrame) { return OpenCatalogWindow(pMainFrame) != nullptr; };
        if (!app.InitInstance())
            return nullptr;
        dwNow += 2001;
        if (!QTest::qWaitFor([this] { return app.m_dlgSplash.GetSafeHwnd() == nullptr; }, 20000))
            return nullptr;
        AfxWaitForIdlePass();
        return dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    }

    // The window's splitter of exactly class T. findChild cannot pick it:
    // the splitter classes have no meta-object of their own, so it would
    // hand back the first splitter of any class, cast to T.
    template <typename T>
    static T* SplitterOfClass(QWidget* pFrame)
    {
        for (QSplitter* p : pFrame->findChildren<QSplitter*>()) {
            if (typeid(*p) == typeid(T))
                return static_cast<T*>(p);
        }
        return nullptr;
    }
    static CLimitSplitterWnd* GroupSplitter(QWidget* pFrame) { return SplitterOfClass<CLimitSplitterWnd>(pFrame); }
    static int GroupColumnWidth(CLimitSplitterWnd* pSplitter)
    {
        int cx = 0;
        int cxMin = 0;
        pSplitter->GetColumnInfo(0, cx, cxMin);
        return cx;
    }

    UiRecorder ui;
    CLumarionApp app;
    DWORD dwNow = 1000;
};

TEST_F(RestoreTest, PlacementAndPaneSizesNoScreenCanHoldAreNeitherRestoredNorWrittenBack)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    Store("Work_Space/TopLeft", Packed(20000, 20000));
    Store("Work_Space/Size", Packed(30000, 30000));
    Store("Work_Space/IsZoomed", 0);
    Store("Work_Space/Pane1", 99999);
    Store("Work_Space/Pane2", 99999);

    CMainFrame* pFrame = Start();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->isVisible());
    const QRect rcFirstScreen = QGuiApplication::screens().front()->geometry();
    EXPECT_TRUE(rcFirstScreen.contains(pFrame->frameGeometry()));

    auto* pCatalog = dynamic_cast<CChildFrame*>(pFrame->MDIGetActive());
    ASSERT_NE(pCatalog, nullptr);
    CLimitSplitterWnd* pGroup = GroupSplitter(pCatalog);
    auto* pView = SplitterOfClass<CVerLimitSplitterWnd>(pCatalog);
    ASSERT_TRUE(pGroup && pView);
    const int nGroup = GroupColumnWidth(pGroup);
    const int nSub = pCatalog->GetMainSubView()->height();
    EXPECT_GE(nGroup, 64 - 4);
    EXPECT_LE(nGroup, pGroup->GetClientRect().width() - 64);
    EXPECT_GT(nSub, 0);
    EXPECT_LE(nSub, pView->GetClientRect().height() / 2);

    const QRect rcClosed = pFrame->frameGeometry();
    ASSERT_TRUE(pFrame->close());
    app.ExitInstance();
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join("\n").toStdString();

    EXPECT_EQ(Stored("Work_Space/TopLeft"), (uint(rcClosed.top()) << 16) | uint(rcClosed.left()));
    EXPECT_EQ(Stored("Work_Space/Size"), (uint(rcClosed.height()) << 16) | uint(rcClosed.width()));
    EXPECT_EQ(Stored("Work_Space/Pane1"), uint(nGroup));
    EXPECT_EQ(Stored("Work_Space/Pane2"), uint(nSub));
}

TEST_F(RestoreTest, TheFirstDragOfTheGroupColumnIsSaved)
{
    Store("Work_Space/Pane1", 150);
    CMainFrame* pFrame = Start();
    ASSERT_NE(pFrame, nullptr);
    auto* pCatalog = dynamic_cast<CChildFrame*>(pFrame->MDIGetActive());
    ASSERT_NE(pCatalog, nullptr);
    CLimitSplitterWnd* pGroup = GroupSplitter(pCatalog);
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(GroupColumnWidth(pGroup), 150);

    DragBar(pGroup, QPoint(300, 100));
    QApplication::processEvents();
    const int nDragged = GroupColumnWidth(pGroup);
    EXPECT_GT(nDragged, 250);

    ASSERT_TRUE(pFrame->close());
    app.ExitInstance();
    EXPECT_EQ(Stored("Work_Space/Pane1"), uint(nDragged));
}

} // namespace
