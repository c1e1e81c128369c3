#pragma once
// Stand-ins for the windows around the main window: a catalogue window and
// a detail window that record every private message reaching them (in one
// shared log, so the order between them shows) and answer from a table.

#include "app/main_frame.h"
#include "platform/cmd/frame_wnd.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace mainframetest {

struct Received {
    std::string who; // "catalog" or "detail"
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
using MessageLog = std::vector<Received>;

// The private messages are 0xC00..0xC78.
inline bool IsPrivateMessage(UINT message)
{
    return message >= 0xC00 && message <= 0xC7F;
}

class FakeCatalogFrame : public QMdiSubWindow, public CFrameWnd {
public:
    explicit FakeCatalogFrame(MessageLog& log);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::map<UINT, LRESULT> answers;
    bool bRefuseClose = false;
    QStringList lstAddedFiles;  // the list of the last UM_ADD_FILES, copied
    int nAddFilesMessages = 0;

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    MessageLog& m_log;
};

// Clears the main window's detail members when it closes, as the detail
// window does.
class FakeDetailFrame : public QMainWindow, public CFrameWnd {
public:
    FakeDetailFrame(MessageLog& log, CMainFrame* pMainFrame);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::map<UINT, LRESULT> answers;
    int nCloses = 0;
    bool bMainStillVisibleAtClose = false;

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    MessageLog& m_log;
    CMainFrame* m_pMainFrame;
};

// Puts a catalogue stand-in into the main window and makes it the active
// one. The window deletes itself when closed.
FakeCatalogFrame* AddCatalogWindow(CMainFrame& frame, MessageLog& log);

// Empties every setting list and the settings file, as before a start.
void ResetSettings();
// The settings file's path.
QString SettingsFilePath();
// The default catalogue in the user's data folder, fresh from the template
// as the set-up writes it; its path ("" when it could not be written).
QString WriteDefaultCatalogue();

} // namespace mainframetest
