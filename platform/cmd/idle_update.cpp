/*
 * Runs registered handlers once the event queue has drained after some activity. One updater,
 * created on first use and owned by the application, filters the application's events and arms a
 * single-shot zero timer, whose timeout runs the handlers in registration order. A removal during
 * a pass only blanks the entry, and the list is compacted when the pass ends. Without a
 * QCoreApplication, adding, removing and requesting do nothing.
 */
#include "platform/cmd/idle_update.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

class IdleUpdater : public QObject {
public:
    IdleUpdater()
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { RunPass(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The updater's own timer events are left out; counting them would make each pass arm the
        // next one for ever.
        if (watched != &m_timer && IsActivity(event->type()))
            Arm();
        return false;
    }

    // A zero timer fires once the queued events have been worked off; arms
    // before that are one pass.
    void Arm()
    {
        // A single-shot timer is already inactive when it reports its timeout, so a request made
        // by a handler during the pass brings one more pass.
        if (!m_timer.isActive())
            m_timer.start();
    }

    void Add(QObject* pOwner, std::function<void()> handler)
    {
        m_handlers.push_back({pOwner, std::move(handler)});
        QObject::connect(pOwner, &QObject::destroyed, this, [this, pOwner] { Remove(pOwner); });
        Arm();
    }

    // Goes through the whole list, since one owner may have added several handlers. pOwner is only
    // compared, for it may already be inside its QObject destructor.
    void Remove(QObject* pOwner)
    {
        for (auto& entry : m_handlers) {
            if (entry.owner == pOwner)
                entry.owner = nullptr; // erased after the running pass
        }
        if (!m_bInPass)
            Compact();
    }

    unsigned long PassCount() const { return m_nPasses; }

    // Called after each pass (one listener: the waiting test helper).
    std::function<void()> m_onPassDone;

private:
    struct Entry {
        QObject* owner;
        std::function<void()> handler;
    };

    static bool IsActivity(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::Close:
        case QEvent::Drop:
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::DeferredDelete:
            return true;
        default:
            return type >= QEvent::User;
        }
    }

    void RunPass()
    {
        m_bInPass = true;
        // Index loop: handlers may add handlers (they run next pass).
        const std::size_t n = m_handlers.size();
        for (std::size_t i = 0; i < n && i < m_handlers.size(); ++i) {
            if (!m_handlers[i].owner)
                continue;
            // Copied because a handler that adds another can make the vector reallocate, which
            // would destroy the function object while it runs.
            std::function<void()> handler = m_handlers[i].handler;
            handler();
        }
        m_bInPass = false;
        Compact();
        ++m_nPasses;
        if (m_onPassDone)
            m_onPassDone();
    }

    void Compact()
    {
        std::erase_if(m_handlers, [](const Entry& e) { return e.owner == nullptr; });
    }

    QTimer m_timer;
    std::vector<Entry> m_handlers;
    bool m_bInPass = false;
    unsigned long m_nPasses = 0;
};

IdleUpdater* Updater()
{
    // The QPointer turns null when the application deletes its child, so a later application gets
    // a new updater whose pass count starts at 0.
    static QPointer<IdleUpdater> updater;
    if (!updater && QCoreApplication::instance()) {
        updater = new IdleUpdater;
        updater->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(updater);
    }
    return updater;
}

} // namespace

void AfxAddIdleUpdate(QObject* pOwner, std::function<void()> handler)
{
    if (IdleUpdater* updater = Updater(); updater && pOwner)
        updater->Add(pOwner, std::move(handler));
}

void AfxRemoveIdleUpdate(QObject* pOwner)
{
    if (IdleUpdater* updater = Updater())
        updater->Remove(pOwner);
}

void AfxRequestIdleUpdate()
{
    if (IdleUpdater* updater = Updater())
        updater->Arm();
}

unsigned long AfxIdlePassCount()
{
    IdleUpdater* updater = Updater();
    return updater ? updater->PassCount() : 0;
}

bool AfxWaitForIdlePass(int timeoutMs)
{
    IdleUpdater* updater = Updater();
    if (!updater)
        return false;
    // Work already queued (posted commands, messages) goes first.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Read after the queue was worked off, so passes that ran during that work do not count.
    const unsigned long start = updater->PassCount();
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The listener refers to the local loop, so the previous one must be put back before
    // returning; keeping it also lets an outer wait go on.
    std::function<void()> previous = std::exchange(updater->m_onPassDone, [&loop] { loop.quit(); });
    updater->Arm();
    guard.start(timeoutMs);
    loop.exec();
    updater->m_onPassDone = std::move(previous);
    return updater->PassCount() > start;
}
