#pragma once
// Shared pieces of the header-bar tests: a frame that records what the
// headers tell it, a view that records what the document tells its views,
// a user's choice in a combo, and rows written into a catalogue file.

#include "platform/cmd/frame_wnd.h"
#include "platform/docview/docview.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <ostream>

class QComboBox;

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace headertest {

// The messages of the headers, one text each: "filter changed",
// "select group <name>", "folder <path>".
class HeaderFrame : public QWidget, public CFrameWnd {
public:
    HeaderFrame();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    QStringList log;
};

// "closed" and "opened", as the document tells its views.
class DocEventLog : public CView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    QStringList log;
};

// Chooses entry nIndex as the user does from the dropped list (the combo
// reports the choice even when the entry was chosen already).
void Choose(QComboBox* pCombo, int nIndex);
// The texts of the entries.
QStringList Entries(const QComboBox* pCombo);
// Runs SQL on a closed catalogue file.
void ExecuteOn(const QString& strPath, const QStringList& statements);

} // namespace headertest
