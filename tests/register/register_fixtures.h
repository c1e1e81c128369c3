#pragma once
// Shared pieces of the registration tests: a folder holding a real file of
// every kind, a desktop whose associations the tests know, the rows of a
// catalogue read back with SQLite's own API, and a catalogue window on a
// new catalogue inside a real main window.

#include "app/main_frame.h"
#include "platform/cmd/win_app.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <ostream>
#include <vector>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class CChildFrame;
class QWidget;

namespace regfix {

// The program every association of the test desktop names.
QString ViewerProgram();

// One real file of every kind in a folder of its own.
struct KindFolder {
    QString folder;
    QString jpeg;     // 640 x 480 photo
    QString png;      // 20 x 30 picture
    QString wav;      // 1.5 s
    QString midi;     // 1.0 s
    QString avi;      // 160 x 120, 20 frames, 2.0 s
    QString mpeg;     // 160 x 120, 25 frames, 1.0 s
    QString elf;      // a program (ELF, execute bit)
    QString script;   // "#!" script with the execute bit
    QString desktop;  // a desktop entry
    QString text;     // a text file
    QString broken;   // a picture whose data is cut short: a picture by its header, unloadable
    QString subfolder;
};
KindFolder MakeKindFolder(const QString& name);

// A JPEG photo of that size at path.
void WriteJpeg(const QString& path, int width, int height, unsigned seed);
// A small text file.
void WriteText(const QString& path, const QByteArray& text);
// Half of a real PNG: a picture by its header, its data cut short, so it
// cannot be loaded.
void WriteBrokenPicture(const QString& path);

// Drops the files on the middle of a widget the way the window system
// does: the drag enters the widget's window there, then is released.
// Returns whether the drop was taken.
bool DropFilesOn(QWidget* pTarget, const QStringList& files);

// Every row of Main, by ID, read with SQLite's C API after the catalogue
// was closed: column name to value, a null column as an invalid QVariant.
std::vector<QVariantMap> ReadMainRows(const QString& strDatabase);
long ReadMaxID(const QString& strDatabase);

// The real main window with the real catalogue window on a new catalogue.
class CatalogueWindow {
public:
    explicit CatalogueWindow(const QString& strDatabase);
    ~CatalogueWindow();
    CMainFrame& Main() { return *m_pMain; }
    CChildFrame* Frame() const { return m_pFrame; }
    // Closes the catalogue window (the document closes the catalogue).
    void Close();

private:
    CWinApp m_app;
    std::unique_ptr<CMainFrame> m_pMain;
    CChildFrame* m_pFrame = nullptr;
};

} // namespace regfix
