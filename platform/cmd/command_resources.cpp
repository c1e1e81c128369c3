/*
 * Keeps one process-wide set of resource tables and searches it linearly by id for a menu,
 * accelerator table or toolbar; the first match wins.
 */
#include "platform/cmd/command_resources.h"

namespace {

CommandResources& resources()
{
    static CommandResources r;
    return r;
}

template <typename Res>
const Res* FindById(std::span<const Res> all, UINT nID)
{
    for (const Res& res : all) {
        if (res.id == nID)
            return &res;
    }
    return nullptr;
}

} // namespace

void SetCommandResources(const CommandResources& r)
{
    // Copies only the spans; the arrays behind them stay with the caller.
    resources() = r;
}

const MenuRes* FindMenuResource(UINT nID)
{
    return FindById(resources().menus, nID);
}

const AccelRes* FindAccelResource(UINT nID)
{
    return FindById(resources().accels, nID);
}

const ToolbarRes* FindToolbarResource(UINT nID)
{
    return FindById(resources().toolbars, nID);
}
