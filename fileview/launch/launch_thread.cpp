// GIO first: its headers use "signals" as a name, which Qt defines as a macro.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "fileview/launch/launch_thread.h"

#include "fileview/launch/shortcut_link.h"
#include "platform/glib/glib_holders.h"
#include "platform/msg/wnd.h"
#include "res/messages.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>

namespace {

// Holds a GLib-style NULL-terminated argument vector for the spawn call.
class ArgVector {
public:
    explicit ArgVector(const QStringList& words)
    {
        for (const QString& strWord : words)
            m_bytes.push_back(QFile::encodeName(strWord));
        for (QByteArray& bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    gchar** data() { return m_pointers.data(); }

private:
    // Owns the bytes that m_pointers points into, so it is filled completely before the first
    // pointer is taken and must not change afterwards.
    std::vector<QByteArray> m_bytes;
    std::vector<gchar*> m_pointers;
};

std::vector<int> SpawnArgv(const LaunchPlan& plan)
{
    if (plan.argv.isEmpty() || plan.argv.first().isEmpty())
        return {};
    ArgVector argv(plan.argv);
    const QByteArray dir = QFile::encodeName(plan.strWorkingDir);
    GPid pid = 0;
    // G_SPAWN_DO_NOT_REAP_CHILD leaves the process as a child of ours, so that WaitForProcess can
    // wait for it by its id; without the flag GLib would reap it and waitpid would find no such
    // child. G_SPAWN_SEARCH_PATH looks up a program name without a slash through PATH.
    const gboolean bStarted =
        g_spawn_async(plan.strWorkingDir.isEmpty() ? nullptr : dir.constData(), argv.data(), nullptr,
                      GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr, &pid, nullptr);
    if (!bStarted)
        return {};
    return {int(pid)};
}

// GLib calls this once for each process it starts, while the launch call is still running, so
// pData may point at the caller's local vector.
void CollectPid(GDesktopAppInfo*, GPid pid, gpointer pData)
{
    static_cast<std::vector<int>*>(pData)->push_back(int(pid));
}

void UriListFree(GList* pList)
{
    g_list_free_full(pList, g_free);
}

// Lets the desktop start the entry with the files (one process, or one per
// file when the entry takes a single file). No entry: nothing started.
std::vector<int> LaunchDesktopEntry(const glib::Object<GDesktopAppInfo>& info, const QStringList& files)
{
    std::vector<int> pids;
    if (!info)
        return pids;
    std::unique_ptr<GList, FreeWith<UriListFree>> uris;
    for (const QString& strFile : files) {
        const glib::Object<GFile> file(g_file_new_for_path(QFile::encodeName(strFile).constData()));
        // Appending to an empty list gives a new head, so the holder lets go of the list for the
        // call and takes back whatever head is returned. The list owns the URI strings, which
        // UriListFree frees with it.
        uris.reset(g_list_append(uris.release(), g_file_get_uri(file.get())));
    }
    g_desktop_app_info_launch_uris_as_manager(info.get(), uris.get(), nullptr,
                                              GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                                              nullptr, CollectPid, &pids, nullptr);
    return pids;
}

void WaitForProcess(int pid)
{
    int status = 0;
    // A signal can interrupt the wait before the process has ended, so EINTR waits again. Any
    // other error, such as no such child, ends the loop. The exit status is dropped.
    while (::waitpid(pid_t(pid), &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::vector<int> StartPlannedProcesses(const LaunchPlan& plan)
{
    if (!plan.strDesktopFile.isEmpty()) {
        const glib::KeyFile keys(g_key_file_new());
        if (!LoadDesktopEntry(plan.strDesktopFile, keys.get()))
            return {};
        const glib::Object<GDesktopAppInfo> info(g_desktop_app_info_new_from_keyfile(keys.get()));
        return LaunchDesktopEntry(info, {});
    }
    if (!plan.strAppId.isEmpty()) {
        const glib::Object<GDesktopAppInfo> info(g_desktop_app_info_new(plan.strAppId.toUtf8().constData()));
        // Only an entry that cannot be loaded falls through to argv. One that loads but starts
        // nothing gives an empty list, and the program's words are not tried.
        if (info)
            return LaunchDesktopEntry(info, plan.files);
    }
    return SpawnArgv(plan);
}

void LaunchThreadProc(std::unique_ptr<LaunchRequest> pRequest)
{
    if (!pRequest)
        return;
    // Copies first; the request goes before anything starts.
    const LaunchRequest request = *pRequest;
    pRequest.reset();

    const std::vector<int> pids = StartPlannedProcesses(PlanLaunch(request));
    if (pids.empty())
        return;
    // Waiting in list order is enough: a process that ends before its turn stays waitable until it
    // is reaped, so the message below goes out after the last one has ended.
    for (const int pid : pids)
        WaitForProcess(pid);
    PostMessageTo(request.m_pFrame, UM_LAUNCH_FINISHED, WPARAM(pids.front()), LPARAM(request.m_nItem));
}

void StartLaunchThread(std::unique_ptr<LaunchRequest> pRequest)
{
    std::thread(LaunchThreadProc, std::move(pRequest)).detach();
}
