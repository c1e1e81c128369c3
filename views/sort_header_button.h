#pragma once
// A thin owner-drawn button of the column header strip. Its control id says
// what it is: a field item id (10000-10029) sorts that field ascending, the
// id + 10000 (20000-20029) descending; 15000 shows the list's thumbnail
// column and 25000 hides it. A click runs the command of its id on its view.
//
// While it draws it asks its view (UM_GET_SORT_STATE) whether its direction
// is the one in force; the answer is read from memory, so drawing never
// waits for anything.

#include "platform/core/wintypes.h"

#include <QAbstractButton>

class CWnd;

class CSortHeaderButton : public QAbstractButton {
public:
    // pView: the view that owns the strip and takes the commands; pParent:
    // the widget the button lies on (the view's client area).
    CSortHeaderButton(UINT nID, const QString& strText, CWnd* pView, QWidget* pParent);

    UINT GetDlgCtrlID() const { return m_nID; }
    // TRUE when the button shows its direction as the one in force.
    BOOL IsActive() const;

protected:
    void DrawItem(QPainter* pDC);
    void paintEvent(QPaintEvent* e) override;

private:
    UINT m_nID;
    CWnd* m_pView;
};
