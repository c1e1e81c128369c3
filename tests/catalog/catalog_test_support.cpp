/*
 * Sets up catalogue-window tests and runs them without a person at the screen. Registration state
 * lives in globals, so a test starts from ResetGlobals, then registers its files, then opens a
 * window in the host frame. Waiting is done by pumping Qt events on the test's own thread.
 * ModalDriver relies on the same thing: its timer ticks inside a dialog's own event loop, so it
 * has to exist before the code that opens the dialog is called.
 */
#include "tests/catalog/catalog_test_support.h"

#include "app/settings/settings_globals.h"
#include "catalog/catalog_window.h"
#include "catalog/child_frame.h"
#include "catalog/main_view.h"
#include "data/registered_databases.h"
#include "res/messages.h"
#include "res/template_resource.h"
#include "tests/support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <gtest/gtest.h>

namespace cattest {

QString NewCatalogFile(const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    QString error;
    // A failed write marks the test as failed but doesn't stop it; the path is returned either
    // way.
    EXPECT_TRUE(WriteCatalogTemplate(path, &error)) << error.toStdString();
    return path;
}

CChildFrame* OpenLaidOutCatalogWindow(TestMainFrame* pHost)
{
    CChildFrame* pFrame = OpenCatalogWindowIn(pHost);
    EXPECT_NE(pFrame, nullptr);
    if (pFrame) {
        EXPECT_TRUE(WaitUntil([pFrame] { return pFrame->GetMainView()->height() > 0; }));
        Settle();
    }
    return pFrame;
}

void TwoCatalogTest::MakeCatalogs(const QString& prefix)
{
    // Null unless a test is running, so this can only be called from within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = testenv::MakeDir(prefix + QString::fromLatin1(info->name()));
    m_catA = NewCatalogFile(m_folder, QStringLiteral("alpha.mdb"));
    m_catB = NewCatalogFile(m_folder, QStringLiteral("beta.mdb"));
    Register({{m_catA, QStringLiteral("Alpha")}, {m_catB, QStringLiteral("Beta")}});
}

bool WaitUntil(const std::function<bool()>& cond, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // processing any events.
    while (!cond()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void Settle()
{
    // Handling one event may post another; repeated passes let such short chains run out.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void ResetGlobals()
{
    g_lstDatabaseFiles.clear();
    g_mapDatabaseNames.clear();
    g_strDatabasePath.clear();
    g_nCurrentDatabaseItem = -1;
    g_nNewDatabaseNo = 1;
    g_strDefaultPhysicalName = QStringLiteral("NewDatabase");
    g_strDefaultLogicalName = QStringLiteral("New");
    g_nGroupPaneWidth = 150;
    g_bGroupPaneShown = 1;
    g_nCommentPaneHeight = 120;
    g_bCommentPaneShown = 1;
}

void Register(const std::vector<std::pair<QString, QString>>& databases)
{
    // Adds to what is already registered.
    for (const auto& [path, name] : databases) {
        g_lstDatabaseFiles.append(path);
        g_mapDatabaseNames.insert(path, name);
    }
}

TestMainFrame::TestMainFrame() : CMDIFrameWnd(this), m_pArea(new QMdiArea(this))
{
    setCentralWidget(m_pArea);
    SetMdiArea(m_pArea);
    resize(1000, 700);
}

RecordingFrame::RecordingFrame() : CFrameWnd(this)
{
    resize(200, 500);
}

LRESULT RecordingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_DATABASE_REGISTERED:
    case UM_DATABASE_UNREGISTERED:
        messages.push_back({message, ParamText(LPARAM(wParam)), ParamText(lParam), {}});
        return 0;
    case UM_DATABASE_RENAMED: {
        const auto* pInfo = reinterpret_cast<const DBRenameInfo*>(wParam);
        // Copies the strings during the call, so the record doesn't depend on the sender's struct
        // afterwards.
        messages.push_back({message, pInfo->m_strPath, pInfo->m_strNewName, pInfo->m_strOldName});
        return 0;
    }
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

ModalDriver::ModalDriver(std::vector<Step> steps) : m_steps(std::move(steps))
{
    m_timer.setInterval(20);
    m_clock.start();
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (Done()) {
            m_timer.stop();
            return;
        }
        QWidget* pModal = QApplication::activeModalWidget();
        // The clock isn't restarted here, so if closing one dialog uncovers another, the next tick
        // rejects that one too.
        if (m_clock.elapsed() > kGiveUpMs) {
            if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
                ADD_FAILURE() << "modal step " << m_nStep << " never came to pass; closing "
                              << pModal->metaObject()->className();
                pDialog->reject();
            }
            return;
        }
        const Step& step = m_steps[m_nStep];
        if (!step.ready(pModal))
            return;
        // Advance before the action runs: if it opens a nested box, ticks inside that box must
        // already look at the next step.
        ++m_nStep;
        m_clock.restart();
        if (step.act) {
            QPointer<QWidget> guard(pModal);
            auto act = step.act;
            QTimer::singleShot(0, [guard, act, pModal] {
                // The dialog may be destroyed before this runs, and then the action is skipped. A
                // step that matched with no modal widget still runs, with null.
                if (!pModal || guard)
                    act(guard.data());
            });
        }
    });
    m_timer.start();
}

ModalDriver::~ModalDriver()
{
    m_timer.stop();
}

ModalDriver::Step WaitFor(std::function<bool(QWidget* pModal)> cond)
{
    return {std::move(cond), nullptr};
}

ModalDriver::Step AnswerYes()
{
    return OnModal<QMessageBox>([](QMessageBox* pBox) { pBox->button(QMessageBox::Yes)->click(); });
}

ModalDriver::Step Cancel()
{
    return OnModal<QDialog>([](QDialog* pDialog) { pDialog->reject(); });
}

} // namespace cattest
