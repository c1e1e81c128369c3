#pragma once
// The tab strip above a pane's pages: a plain tab bar.

#include <QTabBar>

class CPaneTabCtrl : public QTabBar {
public:
    using QTabBar::QTabBar;
};
