#pragma once
// The picture Save-As dialog: the standard file dialog (Qt's own, so that
// it can carry more) with a part below it that follows the chosen file
// type: the bits per pixel the format can hold, its sub-types, and its
// quality (a quality factor on a slider, or a LEAD CMP preset). Everything
// a format offers comes from the save-format table
// (tools/formats/save_formats.h), indexed like the dialog's file types.
//
// The dialog follows the file-type list with a 300 ms timer (and at once
// when the user picks a type): a new type puts its extension on the name,
// offers its bits with its default checked, refills the sub-types (first
// entry chosen) and sets the quality controls. On OK the caller reads
// GetPathName and what a save passes: GetFormatCode, GetBitsPerPixel and
// GetQualityFactor.
//
// Controls by object name (res/control_ids.h): radios IDC_SAVE_BITS_1 ..
// IDC_SAVE_BITS_32, combo IDC_SAVE_SUBTYPE, slider IDC_SAVE_QUALITY, edit
// IDC_SAVE_QUALITY_VALUE (read only), combo IDC_SAVE_CMP_QUALITY.

#include "platform/core/wintypes.h"

#include <QBasicTimer>
#include <QFileDialog>
#include <QString>

#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSlider;

// Flags of the file dialogs.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002; // ask before replacing a file
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;

class CCustomSaveDlg : public QFileDialog {
public:
    // bOpenFileDialog FALSE makes a save dialog. strFilter in the form
    // "name|pattern|name|pattern||", one entry per save format.
    CCustomSaveDlg(BOOL bOpenFileDialog, const QString& strDefExt, const QString& strFileName, DWORD dwFlags,
                   const QString& strFilter, QWidget* pParentWnd);
    ~CCustomSaveDlg() override;

    // IDOK or IDCANCEL.
    int DoModal();
    QString GetPathName() const;

    // Radio index 0..5 as 1, 4, 8, 16, 24, 32 bits; 0 for anything else.
    int GetBitsPerPixel() const;
    // The library's format code of the chosen format and sub-type.
    int GetFormatCode() const;
    // The quality the chosen format passes: the slider's factor, a CMP
    // preset (-1 .. -9), or 0.
    int GetQualityFactor() const;

    int m_nBitsIndex = -1;
    int m_nQFactor = 64;
    int m_nCmpQFactor = -5;
    int m_nFormat = 0;
    int m_nSubType = 0;
    UINT m_nTimer = 1000;
    BOOL m_bNameSelected = FALSE;

    // The dialog's handlers, run by the dialog itself (public for tests).
    BOOL OnInitDialog();
    void OnTimer();
    void OnSubTypeSelChange();
    void OnCmpSelChange();
    void OnHScroll();

protected:
    void UpdateFileExtension();
    void EnableBitRadios();
    void FillSubTypes();
    void EnableQualityControls();
    void OnDestroy();

    void done(int r) override;
    void timerEvent(QTimerEvent* e) override;

private:
    // Checks the radio of m_nBitsIndex and offers only the bits in nMask.
    void ShowBits(int nMask);
    void SetSliderEnabled(bool bEnabled);
    QLineEdit* FileNameEdit() const;

    QString m_strInitialFileName;
    std::array<QRadioButton*, 6> m_pBits{};
    QComboBox* m_pSubType = nullptr;
    QSlider* m_pQuality = nullptr;
    QLineEdit* m_pQualityValue = nullptr;
    QComboBox* m_pCmp = nullptr;
    QBasicTimer m_timer;
};
