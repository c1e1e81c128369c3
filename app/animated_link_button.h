#pragma once
// A small picture button that opens the program's home page when clicked
// and can play a short animation (a turning globe) while its owner has
// something running. The owner shows and hides the button and starts and
// stops the animation; a stopped animation keeps its place and goes on
// from there when started again.
//
// The animation runs on a timer of the interface thread: every 150 ms the
// next of 14 frames is shown, forwards 0 to 13, then back to 0, and so on,
// each end frame shown once per turn. A stopped button shows its resting
// picture.

#include "platform/core/wintypes.h"

#include <QPushButton>
#include <QTimer>

class CAnimatedLinkButton : public QPushButton {
public:
    explicit CAnimatedLinkButton(QWidget* parent = nullptr);
    ~CAnimatedLinkButton() override;

    // Run and stop the animation.
    void ResumeAnimation();
    void SuspendAnimation();
    BOOL IsAnimating() const { return m_animTimer.isActive(); }
    // The frame shown while the animation runs (0 .. 13).
    int GetCurrentFrame() const { return m_nFrame; }

    QSize sizeHint() const override;

    static constexpr int FRAME_COUNT = 14;
    static constexpr int FRAME_INTERVAL_MS = 150;

protected:
    // Prepares the animation, stopped.
    void StartAnimation();
    // Moves to the next frame and shows it.
    void AdvanceFrame();
    void paintEvent(QPaintEvent* e) override;

private:
    void OnClicked();

    QTimer m_animTimer;
    int m_nFrame = 0;
    int m_nStep = 1;
};
