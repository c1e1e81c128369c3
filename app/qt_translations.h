#pragma once
// Qt's own texts (standard buttons such as "Cancel", the file dialogs, the
// page set-up) in the program's language: Qt's Japanese translations of
// its base module, installed once for the run, whatever the system's
// language.

// Installs them in the application. False when they could not be read
// (Qt's texts then stay in English; the program runs on).
bool InstallQtTranslations();
