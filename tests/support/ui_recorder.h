#pragma once
// Watches the message boxes and beeps of the code under test and answers
// the boxes, for as long as it lives.

#include "platform/core/msgbox.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class UiRecorder {
public:
    UiRecorder();
    ~UiRecorder();

    QStringList boxes;             // texts of the boxes shown, in order
    std::vector<UINT> boxTypes;    // their button and icon flags
    std::vector<UINT> beeps;       // the beeps, in order
    int answer = IDOK;             // what every box answers
    // Runs while each box is up, before it is answered.
    std::function<void(const QString& text)> whileShown;

    void Clear();
};
