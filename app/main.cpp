// Lumarion: a desktop catalogue of pictures, video, sound and programs.

#include "res/strings.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VESKARO-2"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumarion"));

    QMainWindow window;
    window.setWindowTitle(LoadResString(AFX_IDS_APP_TITLE));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
