// Messages sent and posted on the interface thread itself.

#include "platform/msg/wnd.h"
#include "res/messages.h"
#include "tests/msg/recording_wnd.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Posts are served in order, so once a later post to a marker window has
// arrived every earlier post has been dealt with.
void ServeEarlierPosts()
{
    RecordingWnd marker;
    ASSERT_TRUE(marker.PostMessage(UM_LISTING_DONE));
    // A failed ASSERT here only leaves this helper: the test is marked as failed, but the calling
    // test runs on.
    ASSERT_TRUE(WaitWhileServing([&] { return !marker.received.empty(); }, 30000));
}

TEST(MsgInterfaceThread, SendIsAnsweredAtOnce)
{
    RecordingWnd wnd;
    // The answer mixes both parameters, so a swapped or lost one shows: 3 and 4 give 3 * 10 + 4 =
    // 34, and 7 and 1 give 71.
    wnd.handler = [](UINT, WPARAM wParam, LPARAM lParam) { return LRESULT(wParam * 10 + lParam); };
    EXPECT_EQ(wnd.SendMessage(UM_GET_RADIX, 3, 4), 34);
    EXPECT_EQ(SendMessageTo(&wnd, UM_GET_SORT_STATE, 7, 1), 71);
    ASSERT_EQ(wnd.received.size(), 2u);
    EXPECT_EQ(wnd.received[0].message, UM_GET_RADIX);
    EXPECT_EQ(wnd.received[1].message, UM_GET_SORT_STATE);

    CWnd plain; // answers 0 to everything
    EXPECT_EQ(plain.SendMessage(UM_GET_RADIX, 1, 1), 0);
    EXPECT_EQ(SendMessageTo(nullptr, UM_GET_RADIX), 0);
    EXPECT_FALSE(PostMessageTo(nullptr, UM_LISTING_DONE));
}

TEST(MsgInterfaceThread, TextAndBlocksAreReadDuringTheSend)
{
    RecordingWnd frame;
    QString renamedFrom, statusText;
    frame.handler = [&](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == UM_DATABASE_RENAMED) {
            // The parameter carries only the address of the sender's struct, so the handler must
            // copy what it wants to keep before it returns.
            const auto* info = reinterpret_cast<const DBRenameInfo*>(wParam);
            renamedFrom = info->m_strPath + "|" + info->m_strNewName + "|" + info->m_strOldName;
        } else if (message == UM_SET_STATUS_TEXT) {
            statusText = ParamText(wParam);
        }
        return 0;
    };
    {
        // The struct and the text live only in this block. They are gone when the results are
        // checked below, so those checks read the copies made during the sends.
        DBRenameInfo info{"/data/a.mdb", "新しい名前", "ｶﾀﾛｸﾞ"};
        frame.SendMessage(UM_DATABASE_RENAMED, reinterpret_cast<WPARAM>(&info));
        const QString text = "読み込み中";
        frame.SendMessage(UM_SET_STATUS_TEXT, TextParam(text));
    }
    EXPECT_EQ(renamedFrom, QString("/data/a.mdb|新しい名前|ｶﾀﾛｸﾞ"));
    EXPECT_EQ(statusText, QString("読み込み中"));
}

TEST(MsgInterfaceThread, PostIsDeliveredLaterAndInOrder)
{
    RecordingWnd wnd;
    for (WPARAM i = 0; i < 5; ++i)
        EXPECT_TRUE(wnd.PostMessage(UM_SET_VIEWER_MODE, i, LPARAM(i) + 100));
    EXPECT_TRUE(wnd.received.empty()) << "a post must not be handled inside PostMessage";
    // This must be an ASSERT, because the loop below indexes five entries and would read past the
    // end if fewer had arrived.
    ASSERT_TRUE(WaitWhileServing([&] { return wnd.received.size() == 5; }, 30000));
    for (WPARAM i = 0; i < 5; ++i) {
        EXPECT_EQ(wnd.received[i].message, UM_SET_VIEWER_MODE);
        EXPECT_EQ(wnd.received[i].wParam, i);
        EXPECT_EQ(wnd.received[i].lParam, LPARAM(i) + 100);
    }
}

TEST(MsgInterfaceThread, PostToWindowDestroyedBeforeDeliveryIsDropped)
{
    int handled = 0;
    auto wnd = std::make_unique<RecordingWnd>();
    // The count is kept outside the window, since the window no longer exists when it is checked.
    wnd->handler = [&](UINT, WPARAM, LPARAM) { ++handled; return LRESULT(0); };
    EXPECT_TRUE(wnd->PostMessage(UM_FOLDER_SELECTED));
    wnd.reset();
    // Without this wait the count would be 0 merely because nothing had been served yet.
    ServeEarlierPosts();
    EXPECT_EQ(handled, 0);
}

TEST(MsgInterfaceThread, NewWindowAtTheSameAddressGetsNoEarlierPost)
{
    WindowSlot slot;
    RecordingWnd* first = slot.Make();
    EXPECT_TRUE(first->PostMessage(UM_FOLDER_SELECTED, 1));
    slot.Destroy(first);

    RecordingWnd* second = slot.Make();
    // The case means something only if the second window really stands where the first one stood;
    // otherwise the old post could not be mistaken for one of its own.
    ASSERT_EQ(static_cast<CWnd*>(second), slot.Address());
    ServeEarlierPosts();
    EXPECT_TRUE(second->received.empty());
    // The new window is reachable in its own right.
    EXPECT_TRUE(second->PostMessage(UM_FOLDER_SELECTED, 2));
    ServeEarlierPosts();
    ASSERT_EQ(second->received.size(), 1u);
    // The value 2 tells this post from the first window's, which carried 1.
    EXPECT_EQ(second->received[0].wParam, 2u);
    slot.Destroy(second);
}

TEST(MsgInterfaceThread, DestroyedWindowAnswersZeroAndRefusesPosts)
{
    WindowSlot slot;
    RecordingWnd* wnd = slot.Make();
    wnd->handler = [](UINT, WPARAM, LPARAM) { return LRESULT(5); };
    EXPECT_EQ(wnd->SendMessage(UM_GET_RADIX), 5);
    slot.Destroy(wnd);
    // The window is destroyed, so only its address is passed, through the free functions; a member
    // call on it would be undefined behaviour.
    EXPECT_EQ(SendMessageTo(slot.Address(), UM_GET_RADIX), 0);
    EXPECT_FALSE(PostMessageTo(slot.Address(), UM_LISTING_DONE));
}

TEST(MsgInterfaceThread, HandlerMaySendToAnotherWindow)
{
    RecordingWnd detail, frame;
    detail.handler = [](UINT, WPARAM wParam, LPARAM) { return LRESULT(wParam + 1); };
    // The frame relays to the detail window and passes its answer on.
    frame.handler = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        return detail.SendMessage(message, wParam * 2, lParam) + 1000;
    };
    // The frame doubles 20 to 40, the detail window answers 41, and the frame adds 1000, which
    // gives 1041.
    EXPECT_EQ(frame.SendMessage(UM_RECORD_DELETED, 20), 1041);
    ASSERT_EQ(detail.received.size(), 1u);
    EXPECT_EQ(detail.received[0].message, UM_RECORD_DELETED);
}

TEST(MsgInterfaceThread, OnlyTheApplicationThreadIsTheInterfaceThread)
{
    EXPECT_TRUE(IsInterfaceThread());
    // Starts as true so that the check fails unless the worker really wrote false. The join before
    // the read lets a plain bool do.
    bool onWorker = true;
    std::thread worker([&] { onWorker = IsInterfaceThread(); });
    worker.join();
    EXPECT_FALSE(onWorker);
}

TEST(MsgInterfaceThread, WaitReportsWhetherItsConditionHeld)
{
    int asked = 0;
    EXPECT_TRUE(WaitWhileServing([&] { ++asked; return true; }));
    // One call means that the condition is asked before any waiting, and not again once it has
    // held.
    EXPECT_EQ(asked, 1);
    // A condition that never holds ends with the timeout and reports false.
    EXPECT_FALSE(WaitWhileServing([] { return false; }, 30));
    // A condition that a post makes true ends the wait.
    RecordingWnd wnd;
    wnd.PostMessage(UM_LISTING_DONE);
    EXPECT_TRUE(WaitWhileServing([&] { return wnd.received.size() == 1; }));
}

TEST(MsgInterfaceThread, ServingWaitingEventsRunsWhatIsQueuedOnceDue)
{
    // Long after the event loop's last turn: what is queued runs now.
    RecordingWnd wnd;
    bool queuedCallRan = false;
    // A queued call waits for the event loop even when it is made on the receiver's own thread, so
    // it cannot run on this line.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { queuedCallRan = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(wnd.PostMessage(UM_LISTING_DONE));
    // Sleeping serves no events, so the call and the post are both still queued when
    // ServeWaitingEvents is reached.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ServeWaitingEvents();
    EXPECT_TRUE(queuedCallRan);
    EXPECT_EQ(wnd.received.size(), 1u);

    // On a worker it does nothing (and does not touch the event loop).
    std::thread worker([] { ServeWaitingEvents(); });
    worker.join();
}

TEST(MsgInterfaceThread, WaitOnAWorkerThreadPollsItsCondition)
{
    std::atomic<bool> release{false};
    std::atomic<bool> workerResult{false};
    // Starts as true, so a false at the end can only come from the wait that timed out.
    std::atomic<bool> neverHeld{true};
    std::thread worker([&] {
        neverHeld = WaitWhileServing([] { return false; }, 10);
        workerResult = WaitWhileServing([&] { return release.load(); });
    });
    // This may happen before or after the worker reaches its second wait. Either order works,
    // because the condition reads the flag afresh.
    release = true;
    // The join blocks the interface thread without serving events, so the worker's waits have to
    // end without its help.
    worker.join();
    EXPECT_FALSE(neverHeld);
    EXPECT_TRUE(workerResult);
}

} // namespace
