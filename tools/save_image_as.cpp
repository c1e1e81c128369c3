/*
 * Runs the picture Save-As dialog and passes its path, format code, bits per pixel and quality
 * factor to the imaging library, reporting a failure to the user.
 */
#include "tools/save_image_as.h"

#include "platform/core/msgbox.h"
#include "platform/core/string_table.h"
#include "res/strings.h"
#include "tools/custom_save_dlg.h"

int SaveImageWithDialog(QWidget* pParent, const imaging::ImgBitmap& bitmap)
{
    CCustomSaveDlg dlg(FALSE, QString(), LoadResString(IDS_SAVEAS_FILE_NAME), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LoadResString(IDS_SAVEAS_FILTER), pParent);
    dlg.setWindowTitle(LoadResString(IDS_SAVEAS_TITLE));
    if (dlg.DoModal() != IDOK || !bitmap.allocated)
        return 0;
    int nResult = 0;
    {
        // The inner block ends the wait cursor before a message box can open.
        CWaitCursor wait;
        nResult = imaging::ImgSaveFile(dlg.GetPathName(), bitmap, dlg.GetFormatCode(), dlg.GetBitsPerPixel(),
                                       dlg.GetQualityFactor());
    }
    if (nResult != imaging::IMG_SUCCESS) {
        MessageBeep(MB_OK);
        QString strMessage = LoadResString(IDS_SAVE_IMAGE_FAILED);
        // The resource text holds a literal %d, which is filled in by replacement.
        strMessage.replace(QLatin1String("%d"), QString::number(nResult));
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    }
    return nResult;
}
