#include "catalog/main_view.h"

#include "data/lumarion_doc.h"

CMainView::CMainView(QWidget* parent) : QWidget(parent), m_dlgSearch(this)
{
    RegisterSearchCommands();
}

CLumarionDoc* CMainView::GetDocument() const
{
    return dynamic_cast<CLumarionDoc*>(CView::GetDocument());
}
