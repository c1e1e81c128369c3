#include "fileview/program_file_dialog.h"

#include "app/file_dialog_filters.h"
#include "res/strings.h"

#include <QFileDialog>

BOOL ChooseProgramFile(QWidget* pOwner, QString* pPath)
{
    QFileDialog dlg(pOwner);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(QStringLiteral("exe"));
    dlg.setNameFilters(NameFiltersFromText(LoadResString(IDS_APP_FILE_FILTER)));
    dlg.setWindowTitle(LoadResString(IDS_APP_ADD_TITLE));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return FALSE;
    *pPath = dlg.selectedFiles().first();
    return TRUE;
}
