#pragma once
// A progress bar that windows borrow for long operations: they set its
// range, move it and show and hide it themselves. Positions and ranges are
// 64-bit (byte counts of large files fit); the bar shows them scaled.

#include <QProgressBar>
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

private:
    void ShowPos();

    qint64 m_nLower = 0;
    qint64 m_nUpper = 100;
    qint64 m_nPos = 0;
    int m_nStep = 10;
};
