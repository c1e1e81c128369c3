/*
 * Runs Qt's own directory dialog and hands back its choice only once it proves to be an absolute
 * path to an existing folder.
 */
#include "tools/folder_picker.h"

#include "platform/core/msgbox.h"

#include <QFileDialog>
#include <QFileInfo>

int BrowseForFolder(QWidget* pOwner, const QString& strInitialFolder, QString& strFolder, const QString& strTitle)
{
    QFileDialog dlg(pOwner);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setWindowTitle(strTitle);
    // A start folder that does not exist is skipped, and the dialog opens where Qt chooses.
    if (!strInitialFolder.isEmpty() && QFileInfo(strInitialFolder).isDir())
        dlg.setDirectory(strInitialFolder);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return IDCANCEL;
    const QFileInfo chosen(dlg.selectedFiles().first());
    if (!chosen.isAbsolute() || !chosen.isDir())
        return IDCANCEL;
    strFolder = chosen.absoluteFilePath();
    return IDOK;
}
