#pragma once
// A progress bar that windows borrow for long operations: they set its
// range, move it and show and hide it themselves. Positions and ranges are
// 64-bit (byte counts of large files fit); the bar shows them scaled.

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>
#include <QtGlobal>

class CProgressCtrl : public QProgressBar {
public:
    explicit CProgressCtrl(QWidget* pParent = nullptr);

    void SetRange32(int nLower, int nUpper) { SetRange64(nLower, nUpper); }
    void SetRange64(qint64 nLower, qint64 nUpper);
    void GetRange(qint64& nLower, qint64& nUpper) const;

    // The new position, kept inside the range; each returns the old one.
    qint64 SetPos(qint64 nPos);
    qint64 OffsetPos(qint64 nDelta);
    qint64 StepIt();
    qint64 GetPos() const { return m_nPos; }

    // The amount StepIt moves by (10 at first); returns the old step.
    int SetStep(int nStep);

    // Shows a new position at most every nMs milliseconds (a later one when
    // that time is up): for bars moved thousands of times a second. 0 (the
    // default) shows every position at once. GetPos is always the latest.
    void SetShowInterval(int nMs);

private:
    void ShowPos();
    void ShowPosNow();

    qint64 m_nLower = 0;
    qint64 m_nUpper = 100;
    qint64 m_nPos = 0;
    int m_nStep = 10;
    int m_nShowIntervalMs = 0;
    QElapsedTimer m_shown;
    QTimer m_showLater;
};
