#pragma once
// The bar above the main record view: database and saved-query choice in
// catalogue mode, the file-type filter in file-viewer mode. Its controls
// come with the header's own work; for now it keeps the mode it was last
// given.

#include "platform/docview/docview.h"

#include <QWidget>

class CMainHeader : public QWidget, public CView {
public:
    explicit CMainHeader(QWidget* parent = nullptr) : QWidget(parent) {}

    // 1 file-viewer mode, 0 catalogue mode.
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }

private:
    int m_nMode = 0;
};
