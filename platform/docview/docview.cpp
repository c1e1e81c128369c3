/*
 * Keeps the link between a document and its views in step from both ends: whichever is destroyed
 * first clears the other's reference to it, and neither deletes the other.
 */
#include "platform/docview/docview.h"

#include <algorithm>

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CDocument::~CDocument()
{
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView)
{
    if (pView->m_pDocument == this)
        return;
    // The view must leave its old document's list first, since RemoveView clears the pointer set
    // below.
    if (pView->m_pDocument)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it != m_viewList.end()) {
        m_viewList.erase(it);
        pView->m_pDocument = nullptr;
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
}
