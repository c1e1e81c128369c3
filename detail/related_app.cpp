#include "detail/related_app.h"

#include "detail/detail_record.h"
#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/launch_thread.h"

#include <memory>

void LaunchRelatedApplication(const QString& strProgram, const DetailRecord& record)
{
    if (strProgram.trimmed().isEmpty())
        return;
    auto pRequest = std::make_unique<LaunchRequest>();
    pRequest->m_strProgram = strProgram;
    pRequest->m_strArguments = QuoteLaunchArguments({record.OriginalPath});
    pRequest->m_nKind = int(record.Type);
    // No window to tell: the thread only waits to let the program go.
    StartLaunchThread(std::move(pRequest));
}
