/*
 * Stacks labelled buttons in one column and shows the window of a single bar between them. The
 * list of bars and the active index are the state behind the layout: AddBar and ActivateBar change
 * them and then call Relayout, which derives positions and visibility from them, as does a resize.
 * Bars are only appended, so an index from AddBar keeps naming the same bar even after its window
 * is destroyed.
 */
#include "catalog/shortcut_bar.h"

#include <QToolButton>

SECShortcutBar::SECShortcutBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

SECShortcutBar::~SECShortcutBar() = default;

int SECShortcutBar::AddBar(QWidget* pWnd, const QString& strLabel)
{
    if (!pWnd)
        return -1;
    auto* pButton = new QToolButton(this);
    pButton->setText(strLabel);
    pButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pButton->setFocusPolicy(Qt::NoFocus);
    ApplyStyle(pButton);
    pButton->show();

    // Qt hides a widget when its parent changes; Relayout below shows it again if its bar is the
    // active one.
    pWnd->setParent(this);
    m_bars.append(Bar{pWnd, strLabel, pButton});
    const int nIndex = int(m_bars.size()) - 1;
    connect(pButton, &QToolButton::clicked, this, [this, pButton] {
        for (int i = 0; i < m_bars.size(); ++i) {
            if (m_bars[i].pButton == pButton)
                ActivateBar(i);
        }
    });
    if (m_nActive < 0)
        m_nActive = nIndex;
    Relayout();
    return nIndex;
}

QWidget* SECShortcutBar::GetBarWnd(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_bars.size() ? m_bars[nIndex].pWnd.data() : nullptr;
}

QString SECShortcutBar::GetBarLabel(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_bars.size() ? m_bars[nIndex].strLabel : QString();
}

int SECShortcutBar::FindBar(const QWidget* pWnd) const
{
    for (int i = 0; i < m_bars.size(); ++i) {
        // A destroyed window leaves a null pointer in its bar, so without the test of pWnd a null
        // argument would match that bar.
        if (pWnd && m_bars[i].pWnd == pWnd)
            return i;
    }
    return -1;
}

void SECShortcutBar::ActivateBar(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_bars.size())
        return;
    m_nActive = nIndex;
    Relayout();
}

bool SECShortcutBar::ActiveBarWndContains(const QPoint& ptScreen) const
{
    const QWidget* pWnd = GetActiveBarWnd();
    return pWnd && pWnd->isVisible() && pWnd->rect().contains(pWnd->mapFromGlobal(ptScreen));
}

void SECShortcutBar::SetBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle;
    for (const Bar& bar : m_bars)
        ApplyStyle(bar.pButton);
}

void SECShortcutBar::ApplyStyle(QToolButton* pButton) const
{
    pButton->setAutoRaise((m_dwStyle & SEC_OBS_BUTTONFEEDBACK) != 0);
}

QSize SECShortcutBar::sizeHint() const
{
    return QSize(79, 400);
}

void SECShortcutBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Relayout();
}

int SECShortcutBar::ButtonHeight() const
{
    return fontMetrics().height() + 8;
}

void SECShortcutBar::Relayout()
{
    const int w = width();
    const int h = height();
    const int nButton = ButtonHeight();
    const int n = int(m_bars.size());
    // Buttons of the active bar and those above it at the top, the rest at
    // the bottom; the active window takes what lies between.
    int yTop = 0;
    for (int i = 0; i <= m_nActive && i < n; ++i) {
        m_bars[i].pButton->setGeometry(0, yTop, w, nButton);
        yTop += nButton;
    }
    // With a height of 400, four bars, bar 1 active and buttons 20 high, yTop is 40 and yBottom
    // 400 - 2 * 20 = 360: the window gets 320, and buttons 2 and 3 stand at 360 and 380.
    int yBottom = h - (n - 1 - m_nActive) * nButton;
    for (int i = m_nActive + 1; i < n; ++i) {
        m_bars[i].pButton->setGeometry(0, yBottom + (i - m_nActive - 1) * nButton, w, nButton);
    }
    for (int i = 0; i < n; ++i) {
        QWidget* pWnd = m_bars[i].pWnd;
        if (!pWnd)
            continue;
        if (i == m_nActive) {
            // Height 0 when the buttons alone fill the column or more.
            pWnd->setGeometry(0, yTop, w, std::max(0, yBottom - yTop));
            pWnd->show();
        } else {
            pWnd->hide();
        }
    }
}
