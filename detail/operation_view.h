#pragma once
// The operation panel: the narrow column of buttons beside the media view.
// It shows one group of buttons for the kind of the record shown:
//
//   kind 1 picture   zoom in, zoom out, scroll (toggles), fit, actual size
//   kind 2 sound     play, stop, pause, back, forward
//   kind 3 video     the same, and capture and thumbnail
//   kinds 4, 5       launch (the related application)
//
// Zoom tools go to the frame as messages (UM_ZOOM_IN_TOOL ...), playback
// as commands (play and stop posted, the others sent). The panel keeps the
// toggles' states: at most one zoom toggle is held down; a double-click on
// fit holds it down (the sticky fit, which the media view asks for with
// UM_IS_FIT_LOCKED) and single clicks then do nothing; the pause button
// follows what the frame tells it (SetPauseState).

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"
#include "res/control_ids.h"

#include <QWidget>

#include <array>

class CHoverButton;
struct DetailRecord;

class COperationView : public QWidget, public CView {
public:
    // The button controls (res/control_ids.h).
    using ButtonId = OperationButtonId;

    // A button: its control, caption, icons, and row in the column.
    struct ButtonInfo;

    explicit COperationView(QWidget* pParent = nullptr);
    ~COperationView() override;

    void OnInitialUpdate() override;

    // Shows the group of a record kind; nothing when it is shown already.
    void SetMode(UINT nKind);
    // Releases the zoom toggles and the pause button and, unless bKeepFit,
    // the sticky fit; pause is not available afterwards.
    void ResetToggles(BOOL bKeepFit);
    void SetPauseState(BOOL bAvailable, BOOL bPaused);
    BOOL IsFitLocked() const { return m_bFitLocked; }
    void RepaintLeftEdge();

    // The button of a control id, null for another id.
    CHoverButton* GetButton(UINT nID) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bZoomIn = FALSE;
    BOOL m_bZoomOut = FALSE;
    BOOL m_bScroll = FALSE;
    BOOL m_bFitLocked = FALSE;
    BOOL m_bPauseAvailable = FALSE;
    BOOL m_bPaused = FALSE;
    int m_nTop = 3;
    int m_nLeft = 9;
    int m_nGap = 3;
    int m_nButtonWidth = 60;
    int m_nButtonHeight = 20;
    UINT m_nMode = 0;
    const DetailRecord* m_pRecord = nullptr;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void CreateButtons();
    void OnButtonClicked(UINT nID);
    void OnFitDoubleClicked();
    // Clears a toggle's flag and look and repaints its button at once.
    void Release(BOOL& bFlag, UINT nID);
    void SetLatched(UINT nID, BOOL bLatched);
    void SendToFrame(UINT message, WPARAM wParam = 0);
    void SendCommand(UINT nID, bool bPost);
    // The buttons of the group now shown, top to bottom.
    std::vector<UINT> ShownGroup() const;
    void DrawSeparator(QPainter& painter, int y) const;

    std::array<CHoverButton*, 13> m_buttons{};
};
