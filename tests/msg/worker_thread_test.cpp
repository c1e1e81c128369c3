// Messages from worker threads: a send blocks the worker until the interface
// thread has answered; the interface thread keeps answering while it waits
// for the worker.

#include "platform/msg/interface_queue.h"
#include "platform/msg/wnd.h"
#include "res/messages.h"
#include "tests/msg/recording_wnd.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Generous: only reached when something is broken, and then the test fails
// instead of hanging.
constexpr int kBrokenAfterMs = 120000;

// Starts a worker and serves its messages until it has ended.
template <typename Work>
bool RunWorkerWhileServing(Work work)
{
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    const bool ended = WaitWhileServing([&] { return finished.load(); }, kBrokenAfterMs);
    worker.join();
    return ended;
}

TEST(MsgWorkerThread, EverySendIsAnsweredInOrderWhileTheWorkerWaits)
{
    constexpr int kSends = 5000;
    std::atomic<int> workerAt{-1};
    std::atomic<bool> workerInSend{false};
    int handled = 0;
    int outOfStep = 0;
    int wrongText = 0;
    int offInterfaceThread = 0;

    RecordingWnd frame;
    frame.handler = [&](UINT, WPARAM wParam, LPARAM lParam) {
        // The worker must be parked inside this very send.
        if (!workerInSend || workerAt != int(wParam) || handled != int(wParam))
            ++outOfStep;
        if (ParamText(lParam) != QString("file-%1").arg(wParam))
            ++wrongText;
        if (!IsInterfaceThread())
            ++offInterfaceThread;
        ++handled;
        return LRESULT(wParam) * 3 + 1;
    };

    std::vector<LRESULT> answers;
    const bool ended = RunWorkerWhileServing([&] {
        for (int i = 0; i < kSends; ++i) {
            const QString path = QString("file-%1").arg(i); // the sender's text
            workerAt = i;
            workerInSend = true;
            const LRESULT answer = SendMessageTo(&frame, UM_REGISTER_FILE, WPARAM(i), TextParam(path));
            workerInSend = false;
            answers.push_back(answer);
        }
    });

    EXPECT_TRUE(ended);
    EXPECT_EQ(handled, kSends);
    EXPECT_EQ(outOfStep, 0);
    EXPECT_EQ(wrongText, 0);
    EXPECT_EQ(offInterfaceThread, 0);
    ASSERT_EQ(answers.size(), size_t(kSends));
    int wrongAnswers = 0;
    for (int i = 0; i < kSends; ++i)
        wrongAnswers += answers[i] != LRESULT(i) * 3 + 1;
    EXPECT_EQ(wrongAnswers, 0);
}

TEST(MsgWorkerThread, PostsArriveInTheOrderMade)
{
    constexpr int kPosts = 3000;
    RecordingWnd view;
    std::atomic<int> refused{0};
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i)
            refused += !view.PostMessage(UM_LISTING_DONE, WPARAM(i));
    });
    const bool all = WaitWhileServing([&] { return view.received.size() == size_t(kPosts); }, kBrokenAfterMs);
    worker.join();
    ASSERT_TRUE(all);
    EXPECT_EQ(refused, 0);
    int outOfOrder = 0;
    for (int i = 0; i < kPosts; ++i)
        outOfOrder += view.received[i].wParam != WPARAM(i);
    EXPECT_EQ(outOfOrder, 0);
}

// A worker's posts and sends, to several windows, reach the interface
// thread in exactly the order the worker made them: a send is answered
// after every post made before it, and before any made after it. The same
// when the posts travel in a batch with the sends, one flushed on its own
// every so often (as before a wait) and the last ones left to the batch's
// end; a batched post to a window gone before its send is dropped, and
// the rest still arrive.
TEST(MsgWorkerThread, PostsAndSendsArriveInTheOrderMade)
{
    constexpr int kFiles = 2000;
    for (const bool bBatch : {false, true}) {
        SCOPED_TRACE(bBatch ? "posts in a batch" : "posts one by one");
        RecordingWnd dialog, frame;
        auto gone = std::make_unique<RecordingWnd>();
        std::vector<std::pair<UINT, WPARAM>> seen;
        const auto record = [&](UINT message, WPARAM wParam, LPARAM) {
            seen.emplace_back(message, wParam);
            return LRESULT(wParam);
        };
        dialog.handler = record;
        frame.handler = [&](UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == UM_LISTING_DONE)
                gone.reset();
            return record(message, wParam, lParam);
        };
        gone->handler = record;
        int wrongAnswers = 0;
        EXPECT_TRUE(RunWorkerWhileServing([&] {
            CPostBatch batch;
            const auto post = [&](CWnd* pWnd, UINT message, WPARAM wParam) {
                if (bBatch)
                    batch.Post(pWnd, message, wParam);
                else
                    PostMessageTo(pWnd, message, wParam);
            };
            for (int i = 0; i < kFiles; ++i) {
                post(&dialog, UM_PROGRESS_SET_PATH, WPARAM(i));
                if (i % 7 == 0)
                    batch.Flush();
                if (i == kFiles / 2) {
                    post(gone.get(), UM_PROGRESS_SET_PATH, WPARAM(i));
                    // Gone before the send it travels with, by a send
                    // outside the batch, which overtakes the posts held.
                    SendMessageTo(&frame, UM_LISTING_DONE, WPARAM(i));
                }
                const LRESULT answer = bBatch ? batch.Send(&frame, UM_REGISTER_FILE, WPARAM(i))
                                              : SendMessageTo(&frame, UM_REGISTER_FILE, WPARAM(i));
                wrongAnswers += answer != LRESULT(i);
                post(&dialog, UM_PROGRESS_STEP, WPARAM(i));
            }
            if (bBatch)
                batch.Send(&dialog, UM_LISTING_DONE, WPARAM(kFiles));
            else
                SendMessageTo(&dialog, UM_LISTING_DONE, WPARAM(kFiles));
        }));
        EXPECT_EQ(wrongAnswers, 0);
        std::vector<std::pair<UINT, WPARAM>> expected;
        for (int i = 0; i < kFiles; ++i) {
            if (i == kFiles / 2 && bBatch) {
                // Before the posts held: the last step and this path.
                expected.insert(expected.end() - 1, {UM_LISTING_DONE, WPARAM(i)});
                expected.emplace_back(UM_PROGRESS_SET_PATH, WPARAM(i)); // the other window's is dropped
            } else if (i == kFiles / 2) {
                expected.emplace_back(UM_PROGRESS_SET_PATH, WPARAM(i));
                expected.emplace_back(UM_PROGRESS_SET_PATH, WPARAM(i)); // reached before it went
                expected.emplace_back(UM_LISTING_DONE, WPARAM(i));
            } else {
                expected.emplace_back(UM_PROGRESS_SET_PATH, WPARAM(i));
            }
            expected.emplace_back(UM_REGISTER_FILE, WPARAM(i));
            expected.emplace_back(UM_PROGRESS_STEP, WPARAM(i));
        }
        expected.emplace_back(UM_LISTING_DONE, WPARAM(kFiles));
        EXPECT_TRUE(seen == expected);
    }
}

// Workers that send without pause do not keep the interface thread from
// its other work: Qt's own queued calls, timers and repaints get their
// turns in the middle of the run. The workers send until a call queued by
// one of them has run; were the interface thread to answer sends only, they
// would send until the cap. (Several workers, so that the queue of sends
// is never empty for long even when one of them is put off its processor.)
TEST(MsgWorkerThread, TheEventLoopHasItsTurnsDuringARunOfSends)
{
    constexpr long kCap = 200000;
    constexpr int kWorkers = 4;
    RecordingWnd frame;
    for (bool bServedByHandler : {false, true}) {
        SCOPED_TRACE(bServedByHandler ? "handlers serve waiting events" : "handlers only answer");
        frame.handler = [bServedByHandler](UINT, WPARAM wParam, LPARAM) {
            if (bServedByHandler)
                ServeWaitingEvents();
            return LRESULT(wParam);
        };
        std::atomic<bool> queuedCallRan{false};
        std::atomic<long> sends{0};
        std::atomic<int> running{kWorkers};
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back([&, w] {
                for (long i = 0; i < kCap / kWorkers && !queuedCallRan; ++i) {
                    if (w == 0 && i == 100)
                        QMetaObject::invokeMethod(
                            QCoreApplication::instance(), [&] { queuedCallRan = true; }, Qt::QueuedConnection);
                    SendMessageTo(&frame, UM_REGISTER_FILE, WPARAM(i));
                    ++sends;
                }
                --running;
            });
        const bool ended = WaitWhileServing([&] { return running == 0; }, kBrokenAfterMs);
        for (std::thread& worker : workers)
            worker.join();
        EXPECT_TRUE(ended);
        EXPECT_TRUE(queuedCallRan);
        EXPECT_LT(sends, kCap);
        frame.received.clear();
    }
}

TEST(MsgWorkerThread, SendToWindowAlreadyDestroyedAnswersZero)
{
    WindowSlot slot;
    RecordingWnd* wnd = slot.Make();
    slot.Destroy(wnd);
    LRESULT answer = -1;
    BOOL posted = TRUE;
    EXPECT_TRUE(RunWorkerWhileServing([&] {
        answer = SendMessageTo(slot.Address(), UM_CONVERT_FILE, 0, 0);
        posted = PostMessageTo(slot.Address(), UM_LISTING_DONE);
    }));
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(posted);
}

TEST(MsgWorkerThread, SendToWindowDestroyedBeforeItIsAnsweredAnswersZero)
{
    WindowSlot slot;
    RecordingWnd* wnd = slot.Make();
    int handled = 0;
    wnd->handler = [&](UINT, WPARAM, LPARAM) { ++handled; return LRESULT(9); };

    std::atomic<bool> finished{false};
    LRESULT answer = -1;
    const std::size_t nWaitingBefore = msgdetail::WaitingTaskCount();
    std::thread worker([&] {
        answer = SendMessageTo(wnd, UM_MOVE_COPY_FILE, 1, 0);
        finished = true;
    });
    // Not serving: the send waits in the queue while its window goes away
    // and a new window takes its address. (Waiting a fixed while for the
    // send to arrive would let a slow worker send to the new window.)
    while (msgdetail::WaitingTaskCount() == nWaitingBefore)
        std::this_thread::yield();
    slot.Destroy(wnd);
    RecordingWnd* successor = slot.Make();
    successor->handler = [&](UINT, WPARAM, LPARAM) { ++handled; return LRESULT(7); };

    const bool ended = WaitWhileServing([&] { return finished.load(); }, kBrokenAfterMs);
    worker.join();
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(handled, 0);
    slot.Destroy(successor);
}

TEST(MsgWorkerThread, HandlerOfAWorkersSendMaySendOnAndWaitForAnotherWorker)
{
    constexpr int kInnerSends = 200;
    RecordingWnd detail, frame;
    detail.handler = [](UINT, WPARAM wParam, LPARAM) { return LRESULT(wParam) + 1; };
    int innerAnswered = 0;
    frame.handler = [&](UINT, WPARAM wParam, LPARAM) {
        // Relayed on the interface thread: answered at once.
        const LRESULT relayed = detail.SendMessage(UM_RECORD_DELETED, wParam);
        // A second worker, waited for inside this handler while the first
        // worker is still parked in its send.
        const bool ended = RunWorkerWhileServing([&] {
            for (int i = 0; i < kInnerSends; ++i)
                innerAnswered += SendMessageTo(&detail, UM_GET_CURRENT_ROW, WPARAM(i)) == LRESULT(i) + 1;
        });
        return ended ? relayed * 1000 + innerAnswered : LRESULT(-1);
    };

    LRESULT answer = 0;
    EXPECT_TRUE(RunWorkerWhileServing([&] { answer = SendMessageTo(&frame, UM_RECORD_DELETED, 41); }));
    EXPECT_EQ(answer, 42 * 1000 + kInnerSends);
    EXPECT_EQ(detail.received.size(), size_t(1 + kInnerSends));
}

} // namespace
