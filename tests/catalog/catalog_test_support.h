#pragma once
// Shared pieces of the catalogue-window tests: catalogue files on disk, a
// main window with an MDI area to hold the catalogue window, a frame that
// records the database list's messages, and a driver that fills and accepts
// modal dialogs while the code under test waits in them.

#include "platform/cmd/frame_wnd.h"

#include <QElapsedTimer>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

class CChildFrame;

namespace cattest {

// A new catalogue written from the template: <folder>/<name>.
QString NewCatalogFile(const QString& folder, const QString& name);
// Processes events until cond() holds or timeoutMs passes; returns cond().
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 30000);
// Processes events for a moment (posted messages and layouts).
void Settle();

// Resets the registration and pane globals to a known state.
void ResetGlobals();
// Registers the paths in this order with their logical names.
void Register(const std::vector<std::pair<QString, QString>>& databases);

// The main window of the tests: an MDI frame with its area.
class TestMainFrame : public QMainWindow, public CMDIFrameWnd {
public:
    TestMainFrame();
    QMdiArea* m_pArea;
};

// Opens the catalogue window in the host and waits until its panes are laid
// out (the main view has a height); null, with a failure, when none opened.
CChildFrame* OpenLaidOutCatalogWindow(TestMainFrame* pHost);

// A test over two catalogues written from the template and registered in
// this order as "Alpha" and "Beta".
class TwoCatalogTest : public ::testing::Test {
protected:
    // Writes them as alpha.mdb and beta.mdb in a new folder named prefix
    // and the test's name, and registers them.
    void MakeCatalogs(const QString& prefix);

    QString m_folder;
    QString m_catA;
    QString m_catB;
};

// A frame that records what the database list tells it.
class RecordingFrame : public QWidget, public CFrameWnd {
public:
    struct Message {
        UINT message;
        QString a, b, c;
    };
    RecordingFrame();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::vector<Message> messages;
};

// Works on the modal dialogs that the code under test opens, one step
// after the other: a step waits until its condition holds for the current
// modal widget (or null), then its action runs on that widget. Actions run
// outside the driver's own timer, so an action may itself open a nested
// modal box that a later step answers. Runs while it lives; a step that
// never comes to pass fails the test and closes the modal widget instead
// of hanging.
class ModalDriver {
public:
    struct Step {
        std::function<bool(QWidget* pModal)> ready;
        std::function<void(QWidget* pModal)> act;
    };
    explicit ModalDriver(std::vector<Step> steps);
    ~ModalDriver();
    bool Done() const { return m_nStep >= m_steps.size(); }

private:
    static constexpr int kGiveUpMs = 60000;
    std::vector<Step> m_steps;
    size_t m_nStep = 0;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

// A step that acts on the modal widget once it is a T.
template <class T>
ModalDriver::Step OnModal(std::function<void(T*)> act)
{
    return {[](QWidget* pModal) { return dynamic_cast<T*>(pModal) != nullptr; },
            [act](QWidget* pModal) { act(dynamic_cast<T*>(pModal)); }};
}
// A step that only waits until the condition holds.
ModalDriver::Step WaitFor(std::function<bool(QWidget* pModal)> cond);
// Answers a Qt message box (the file dialog's overwrite question) with Yes.
ModalDriver::Step AnswerYes();
// Closes whatever dialog is up with reject().
ModalDriver::Step Cancel();

} // namespace cattest
