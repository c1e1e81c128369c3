#include "fileview/program_file_dialog.h"

#include "app/file_dialog_filters.h"
#include "res/strings.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace {

// Programs here mostly have no extension: a name typed as it stands on the
// disk is taken as it is, and ".exe" is added only to a name that does not
// exist as typed.
class ProgramFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        setDefaultSuffix(QString());
        const QStringList asTyped = selectedFiles();
        const bool bAllExist = !asTyped.isEmpty() && std::ranges::all_of(asTyped, [](const QString& strFile) {
            return QFileInfo::exists(strFile);
        });
        setDefaultSuffix(bAllExist ? QString() : QStringLiteral("exe"));
        QFileDialog::accept();
    }
};

} // namespace

BOOL ChooseProgramFile(QWidget* pOwner, QString* pPath)
{
    ProgramFileDialog dlg(pOwner);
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
