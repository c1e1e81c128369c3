#include "fileview/launch/launch_request.h"

#include "platform/msg/wnd.h"
#include "res/messages.h"

void SendLaunchRequest(CWnd* pFrame, std::unique_ptr<LaunchRequest> pRequest)
{
    if (!pRequest)
        return;
    // The frame moves the request out of the holder; whatever is left is
    // freed with the holder.
    SendMessageTo(pFrame, UM_LAUNCH_REQUEST, 0, reinterpret_cast<LPARAM>(&pRequest));
}
