// A program of its own, because it makes and destroys its application
// object: messages before the application exists, a worker parked in a send
// while the application goes away, and a second application afterwards.
// Prints "probe passed" and exits 0 when every check held.

#include "platform/msg/wnd.h"
#include "res/messages.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

int g_failures = 0;

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++g_failures;
    }
}

class CountingWnd : public CWnd {
public:
    std::atomic<int> handled{0};
    LRESULT WindowProc(UINT, WPARAM wParam, LPARAM) override
    {
        ++handled;
        return LRESULT(wParam) + 1;
    }
};

// Without an application: the first thread answers directly, workers get 0.
void WithoutApplication(CountingWnd& wnd)
{
    Check(IsInterfaceThread(), "the first thread is the interface thread without an application");
    Check(wnd.SendMessage(UM_GET_RADIX, 4) == 5, "a send on the first thread is answered without an application");
    Check(!wnd.PostMessage(UM_LISTING_DONE), "a post is refused without an application");
    LRESULT fromWorker = -1;
    bool workerIsInterface = true;
    std::thread worker([&] {
        workerIsInterface = IsInterfaceThread();
        fromWorker = wnd.SendMessage(UM_REGISTER_FILE, 4);
    });
    worker.join(); // must not block: nothing could answer
    Check(!workerIsInterface, "a worker is not the interface thread");
    Check(fromWorker == 0, "a worker's send answers 0 without an application");
}

// A worker keeps sending; the application goes away while the worker is
// parked in a send. The worker must come back with 0, not hang.
void ApplicationDestroyedUnderASendingWorker(CountingWnd& wnd, int argc, char** argv)
{
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    std::atomic<int> answered{0};
    std::atomic<bool> gotZero{false};
    std::thread worker([&] {
        while (!gotZero) {
            if (wnd.SendMessage(UM_CONVERT_FILE, 1) == 2)
                ++answered;
            else
                gotZero = true;
        }
    });
    Check(WaitWhileServing([&] { return answered >= 100; }, 120000), "the worker's sends are served");
    // Stop serving, then destroy the application with a send most likely
    // still queued.
    app.reset();
    worker.join();
    Check(gotZero, "the parked send answered 0 once the application was gone");

    Check(IsInterfaceThread(), "the first thread is the interface thread again");
    const int before = wnd.handled;
    Check(wnd.SendMessage(UM_GET_RADIX, 9) == 10, "a send on the first thread is answered after the application");
    Check(wnd.handled == before + 1, "that answer came from the window");
    Check(!wnd.PostMessage(UM_LISTING_DONE), "a post is refused after the application");
}

// A second application serves workers again.
void SecondApplication(CountingWnd& wnd, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::atomic<bool> finished{false};
    LRESULT answer = 0;
    std::thread worker([&] {
        answer = wnd.SendMessage(UM_MOVE_COPY_FILE, 20);
        finished = true;
    });
    Check(WaitWhileServing([&] { return finished.load(); }, 120000), "the second application serves the worker");
    worker.join();
    Check(answer == 21, "the worker got the window's answer from the second application");

    // A quit request ends every running event loop; a wait that runs inside
    // the application's loop must still go on until its condition holds.
    class QuittingWnd : public CWnd {
    public:
        int handled = 0;
        LRESULT WindowProc(UINT, WPARAM, LPARAM) override
        {
            if (++handled == 1)
                QCoreApplication::quit();
            return handled;
        }
    } quitting;
    bool waitHeld = false;
    LRESULT lastAnswer = 0;
    QTimer::singleShot(0, &app, [&] {
        std::atomic<bool> done{false};
        std::thread sender([&] {
            quitting.SendMessage(UM_REGISTER_FILE);
            lastAnswer = quitting.SendMessage(UM_REGISTER_FILE);
            done = true;
        });
        waitHeld = WaitWhileServing([&] { return done.load(); }, 120000);
        while (!done) // after a failed wait, still let the sender finish
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        sender.join();
    });
    app.exec();
    Check(waitHeld, "a wait outlasts a quit request");
    Check(quitting.handled == 2 && lastAnswer == 2, "the sends after the quit request were answered");
}

} // namespace

int main(int argc, char** argv)
{
    CountingWnd wnd; // outlives both applications
    WithoutApplication(wnd);
    ApplicationDestroyedUnderASendingWorker(wnd, argc, argv);
    SecondApplication(wnd, argc, argv);
    if (g_failures)
        return 1;
    std::printf("probe passed\n");
    return 0;
}
