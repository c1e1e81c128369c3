#pragma once
// Documents and their views: a document owns data that several views show;
// it tells them of changes through messages and a few virtual calls.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <vector>

class CDocument;

class CView : public CWnd {
public:
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }
    // Repaints the whole view, background included.
    virtual void RedrawAll() {}
    // Called once by the view's frame after the frame and its document are
    // ready, before the view is first shown with contents.
    virtual void OnInitialUpdate() {}

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

class CDocument {
public:
    virtual ~CDocument();

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }

    // A new, empty document: the contents are cleared first.
    virtual BOOL OnNewDocument();
    // Drops what the document holds.
    virtual void DeleteContents() {}
    // The document's windows are closing: its contents go.
    virtual void OnCloseDocument();

private:
    std::vector<CView*> m_viewList;
};
