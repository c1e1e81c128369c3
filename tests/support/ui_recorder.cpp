/*
 * Installs callbacks that hold this object's address, and resets the notifier on destruction, so
 * recorders must not nest: the inner one would disconnect the outer.
 */
#include "tests/support/ui_recorder.h"

UiRecorder::UiRecorder()
{
    UserNotifier n;
    n.messageBox = [this](const QString& text, UINT type) {
        boxes << text;
        boxTypes.push_back(type);
        if (whileShown)
            whileShown(text);
        return answer;
    };
    n.beep = [this](UINT type) { beeps.push_back(type); };
    SetUserNotifier(n);
}

UiRecorder::~UiRecorder()
{
    SetUserNotifier({});
}

void UiRecorder::Clear()
{
    boxes.clear();
    boxTypes.clear();
    beeps.clear();
}
