#pragma once
// The sub view under the main record view: the comment, information and
// sound-player tabs. Its tabs come with the sub view's own work; for now it
// keeps the viewer mode it was last given and, in file-viewer mode, shows
// the file information view (the first tab's view in that mode), which
// shows the file the catalogue window hands it.

#include "platform/docview/docview.h"

#include <QWidget>

#include <memory>

class CFileInfoView;
struct SelectedFileInfo;

class CMainSubView : public QWidget, public CView {
public:
    explicit CMainSubView(QWidget* parent = nullptr);
    ~CMainSubView() override;

    // 1 file-viewer mode, 0 catalogue mode.
    void SetViewerMode(int nMode);
    int GetViewerMode() const { return m_nViewerMode; }

    // The visible tab shows the file (null clears it); the block is the
    // sub view's from the call on and freed here.
    void ShowFileInVisibleTab(std::unique_ptr<SelectedFileInfo> pInfo);
    CFileInfoView* GetFileInfoView() const { return m_pFileInfoView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_nViewerMode = 0;
    CFileInfoView* m_pFileInfoView;
};
