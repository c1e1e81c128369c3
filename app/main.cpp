// Lumarion: a desktop catalogue of pictures, video, sound and programs.

#include "app/font_aliases.h"
#include "app/lumarion_app.h"
#include "app/main_frame.h"
#include "catalog/catalog_window.h"
#include "res/program_resources.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VESKARO-2"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumarion"));
    InstallProgramResources();
    LoadFontAliases();

    CLumarionApp theApp;
    // The one kind of document: a catalogue in its catalogue window.
    theApp.m_fnOpenCatalogWindow = [](CMainFrame* pMainFrame) {
        return OpenCatalogWindow(pMainFrame) != nullptr;
    };
    if (theApp.InitInstance())
        theApp.Run();
    return theApp.ExitInstance();
}
