#pragma once
// The window a control reports to: the nearest widget around it that
// answers messages (a dialog, a view, a panel), however deep the control
// sits in layout containers.

#include "platform/msg/wnd.h"

#include <QWidget>

inline CWnd* ParentWndOf(const QWidget* pWidget)
{
    for (QWidget* pParent = pWidget->parentWidget(); pParent; pParent = pParent->parentWidget()) {
        if (auto* pWnd = dynamic_cast<CWnd*>(pParent))
            return pWnd;
    }
    return nullptr;
}
