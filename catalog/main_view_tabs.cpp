/*
 * Joins a tab bar to the painted frame under it and passes a tab change on to onSelChange only
 * when the user made it. Qt signals changes made by code as well, so InsertItem blocks the bar's
 * signals and SetCurSel raises m_bQuiet.
 */
#include "catalog/main_view_tabs.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

CRecordTabCtrl::CRecordTabCtrl(QWidget* parent) : QWidget(parent), m_pBar(new CPaneTabCtrl(this))
{
    m_pBar->setDrawBase(false);
    m_pBar->setExpanding(false);
    m_pBar->setUsesScrollButtons(true);
    m_pBar->setIconSize(QSize(16, 16));
    QObject::connect(m_pBar, &QTabBar::currentChanged, this, [this] {
        if (!m_bQuiet && onSelChange)
            onSelChange();
    });
}

int CRecordTabCtrl::InsertItem(int nItem, const QString& strText, const QIcon& icon)
{
    // The first tab inserted becomes current at once, which the bar would signal like a user's
    // choice.
    const QSignalBlocker quiet(m_pBar);
    return m_pBar->insertTab(nItem, icon, strText);
}

int CRecordTabCtrl::SetCurSel(int nItem)
{
    const int nBefore = m_pBar->currentIndex();
    m_bQuiet = true;
    m_pBar->setCurrentIndex(nItem);
    m_bQuiet = false;
    return nBefore;
}

void CRecordTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pBar->setGeometry(2, 0, std::max(0, width() - 4), kTabRowHeight);
}

void CRecordTabCtrl::paintEvent(QPaintEvent* /*event*/)
{
    // The frame of the area under the tabs; the views cover its inside.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    // Starts one pixel inside the tab row so that the tabs meet the frame: at height 300 it runs
    // from y 23 for 277 pixels, to the bottom edge.
    option.rect = QRect(0, kTabRowHeight - 1, width(), height() - kTabRowHeight + 1);
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = m_pBar->size();
    option.tabBarRect = m_pBar->geometry();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}
