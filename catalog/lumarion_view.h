#pragma once
// The toolbar strip across the top of the catalogue window, the document
// template's own view. Its four command bands come with the strip's own
// work; until then it is an empty pane of its fixed height.

#include "platform/docview/docview.h"

#include <QWidget>

class CLumarionView : public QWidget, public CView {
public:
    explicit CLumarionView(QWidget* parent = nullptr) : QWidget(parent) {}
};
