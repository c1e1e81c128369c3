/*
 * Extends Qt's file dialog with bit depth, sub-type and quality controls that keep in step with
 * the selected file type. DoModal sets the initial state and then runs the dialog; from there both
 * the timer and a type picked by the user lead to OnTimer, which compares the type list with
 * m_nFormat and rebuilds the dependent controls on a change. The control handlers copy each choice
 * into plain members. The bits, format and quality getters compute from those members and the
 * save-format table, not from the widgets.
 */
#include "tools/custom_save_dlg.h"

#include "app/file_dialog_filters.h"
#include "platform/core/msgbox.h"
#include "platform/core/string_table.h"
#include "res/control_ids.h"
#include "res/strings.h"
#include "tools/formats/save_formats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimerEvent>

namespace {

constexpr int kFollowTypeMs = 300;
constexpr UINT kTimerId = 1;
// Equals the initial value of m_nTimer, so OnDestroy does nothing for a dialog that was never
// initialised.
constexpr UINT kNoTimer = 1000;
constexpr int kDefaultBitsIndex = 4; // 24 bits
constexpr int kDefaultQFactor = 64;
constexpr int kMinQFactor = 2;
constexpr int kMaxQFactor = 255;
constexpr int kCmpPresets = 9;
constexpr int kCmpDefaultEntry = 4;
// The entry after the nine presets (0 to 8); it hands the quality over to the slider.
constexpr int kCmpCustomEntry = 9;

// Must stay in the order of kSaveBits, because one index selects the depth, the radio and the bit
// in the allowed mask.
constexpr UINT kBitsRadioIds[6] = {IDC_SAVE_BITS_1, IDC_SAVE_BITS_4, IDC_SAVE_BITS_8,
                                   IDC_SAVE_BITS_16, IDC_SAVE_BITS_24, IDC_SAVE_BITS_32};

// Gives -1 for a depth that has no radio; GetBitsPerPixel turns that into 0.
int BitsIndexOf(int nBits)
{
    for (int i = 0; i < 6; ++i)
        if (kSaveBits[i] == nBits)
            return i;
    return -1;
}

} // namespace

// Only builds and connects the controls. The file name is just remembered here; the presets, the
// slider range and the timer wait for OnInitDialog, so the dialog has to be run through DoModal.
CCustomSaveDlg::CCustomSaveDlg(BOOL bOpenFileDialog, const QString& strDefExt, const QString& strFileName,
                               DWORD dwFlags, const QString& strFilter, QWidget* pParentWnd)
    : QFileDialog(pParentWnd)
{
    // The added part needs Qt's own dialog.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::HideNameFilterDetails, true);
    // Qt asks before overwriting by default, so the option is set when the flag is absent.
    setOption(QFileDialog::DontConfirmOverwrite, (dwFlags & OFN_OVERWRITEPROMPT) == 0);
    setAcceptMode(bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(bOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setDefaultSuffix(strDefExt);
    // The order matters: OnTimer uses the position in this list directly as the index into
    // g_aSaveFormats.
    setNameFilters(NameFiltersFromText(strFilter));
    m_strInitialFileName = strFileName;

    auto* pPart = new QWidget(this);
    pPart->setObjectName(ControlName("dialog", IDD_CUSTOM_SAVE));
    auto* pPartLayout = new QHBoxLayout(pPart);
    pPartLayout->setContentsMargins(0, 0, 0, 0);

    auto* pBitsGroup = new QGroupBox(QStringLiteral("Bits/Pixel"), pPart);
    auto* pBitsGrid = new QGridLayout(pBitsGroup);
    for (int i = 0; i < 6; ++i) {
        auto* pRadio = new QRadioButton(QStringLiteral("%1 bit").arg(kSaveBits[i]), pBitsGroup);
        pRadio->setObjectName(ControlName("radio", kBitsRadioIds[i]));
        // Two rows of three: index 4 (24 bits) lands in row 1, column 1.
        pBitsGrid->addWidget(pRadio, i / 3, i % 3);
        // Checking one radio also unchecks another, which sends toggled as well; only the newly
        // checked one may set the index.
        connect(pRadio, &QRadioButton::toggled, this, [this, i](bool bChecked) {
            if (bChecked)
                m_nBitsIndex = i;
        });
        m_pBits[std::size_t(i)] = pRadio;
    }

    auto* pSubGroup = new QGroupBox(QStringLiteral("ｻﾌﾞﾀｲﾌﾟ(&B)"), pPart);
    auto* pSubLayout = new QHBoxLayout(pSubGroup);
    m_pSubType = new QComboBox(pSubGroup);
    m_pSubType->setObjectName(ControlName("combo", IDC_SAVE_SUBTYPE));
    m_pSubType->setMinimumContentsLength(12);
    pSubLayout->addWidget(m_pSubType);
    // activated comes only from the user's pick, so refilling the list in FillSubTypes does not
    // run the handler.
    connect(m_pSubType, &QComboBox::activated, this, [this] { OnSubTypeSelChange(); });

    auto* pQualityGroup = new QGroupBox(QStringLiteral("保存時圧縮率"), pPart);
    auto* pQualityGrid = new QGridLayout(pQualityGroup);
    pQualityGrid->addWidget(new QLabel(QStringLiteral("Quality Factor(&Q):"), pQualityGroup), 0, 0);
    pQualityGrid->addWidget(new QLabel(QStringLiteral("高画質"), pQualityGroup), 0, 1);
    m_pQuality = new QSlider(Qt::Horizontal, pQualityGroup);
    m_pQuality->setObjectName(ControlName("slider", IDC_SAVE_QUALITY));
    pQualityGrid->addWidget(m_pQuality, 0, 2);
    pQualityGrid->addWidget(new QLabel(QStringLiteral("高圧縮"), pQualityGroup), 0, 3);
    m_pQualityValue = new QLineEdit(pQualityGroup);
    m_pQualityValue->setObjectName(ControlName("edit", IDC_SAVE_QUALITY_VALUE));
    m_pQualityValue->setReadOnly(true);
    m_pQualityValue->setMaximumWidth(48);
    pQualityGrid->addWidget(m_pQualityValue, 0, 4);
    pQualityGrid->addWidget(new QLabel(QStringLiteral("LEAD CMP専用(&L):"), pQualityGroup), 1, 0);
    m_pCmp = new QComboBox(pQualityGroup);
    m_pCmp->setObjectName(ControlName("combo", IDC_SAVE_CMP_QUALITY));
    pQualityGrid->addWidget(m_pCmp, 1, 1, 1, 4);
    connect(m_pQuality, &QSlider::valueChanged, this, [this] { OnHScroll(); });
    connect(m_pCmp, &QComboBox::activated, this, [this] { OnCmpSelChange(); });

    pPartLayout->addWidget(pBitsGroup);
    pPartLayout->addWidget(pSubGroup);
    pPartLayout->addWidget(pQualityGroup, 1);
    // Takes a new row below Qt's own controls, across all columns.
    if (auto* pLayout = qobject_cast<QGridLayout*>(layout()))
        pLayout->addWidget(pPart, pLayout->rowCount(), 0, 1, pLayout->columnCount());

    // A type picked by the user is followed at once, not only at the next
    // tick.
    connect(this, &QFileDialog::filterSelected, this, [this] { OnTimer(); });
}

CCustomSaveDlg::~CCustomSaveDlg()
{
    OnDestroy();
}

int CCustomSaveDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

QString CCustomSaveDlg::GetPathName() const
{
    return selectedFiles().value(0);
}

int CCustomSaveDlg::GetBitsPerPixel() const
{
    return m_nBitsIndex >= 0 && m_nBitsIndex < 6 ? kSaveBits[m_nBitsIndex] : 0;
}

int CCustomSaveDlg::GetFormatCode() const
{
    return GetSaveFormatCode(m_nFormat, m_nSubType);
}

// A zero in m_nCmpQFactor means the custom entry, and the slider's factor is passed instead. Zero
// is free for this because presets are negative and the slider starts at 2. For CMP, preset entry
// 4 gives -5, while the custom entry with the slider at 64 gives 64.
int CCustomSaveDlg::GetQualityFactor() const
{
    switch (GetSaveQualityKind(m_nFormat, m_nSubType)) {
    case SAVE_QUALITY_SLIDER:
        return m_nQFactor;
    case SAVE_QUALITY_CMP:
        return m_nCmpQFactor != 0 ? m_nCmpQFactor : m_nQFactor;
    case SAVE_QUALITY_NONE:
        break;
    }
    return 0;
}

QLineEdit* CCustomSaveDlg::FileNameEdit() const
{
    // Qt's own dialog names its file-name field.
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

BOOL CCustomSaveDlg::OnInitDialog()
{
    m_nBitsIndex = kDefaultBitsIndex;
    m_nQFactor = kDefaultQFactor;
    if (!m_strInitialFileName.isEmpty())
        selectFile(m_strInitialFileName);
    m_pCmp->clear();
    // The loop includes kCmpPresets itself, making ten entries: nine presets and the custom one.
    // Their string ids must be consecutive.
    for (int i = 0; i <= kCmpPresets; ++i)
        m_pCmp->addItem(LoadResString(IDS_CMP_QFACTOR_FIRST + UINT(i)));
    m_pCmp->setCurrentIndex(kCmpDefaultEntry);
    // A new slider stands at 0, so setRange moves it to 2. With signals on, OnHScroll would store
    // that 2 in m_nQFactor and the default of 64 would be lost before setValue reads it.
    m_pQuality->blockSignals(true);
    m_pQuality->setRange(kMinQFactor, kMaxQFactor);
    m_pQuality->setTickInterval(2);
    m_pQuality->setTickPosition(QSlider::TicksBelow);
    m_pQuality->setValue(m_nQFactor);
    m_pQuality->blockSignals(false);
    m_pQualityValue->setText(QString::number(m_nQFactor));
    FillSubTypes();
    EnableQualityControls();
    ShowBits(GetSaveBitsAllowed(m_nFormat, m_nSubType));
    m_timer.start(kFollowTypeMs, this);
    m_nTimer = kTimerId;
    return TRUE;
}

// Timers of the base class must still reach it, so only the dialog's own id is taken here.
void CCustomSaveDlg::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == m_timer.timerId())
        OnTimer();
    else
        QFileDialog::timerEvent(e);
}

void CCustomSaveDlg::OnTimer()
{
    // The file-type list of Qt's own dialog is one combo box.
    const auto* pTypes = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const int nSel = pTypes ? pTypes->currentIndex() : int(nameFilters().indexOf(selectedNameFilter()));
    // Covers no selection (-1) and file types beyond the end of the format table.
    if (nSel < 0 || nSel >= SAVE_FORMAT_COUNT)
        return;
    // The name flag lets the first pass through even for type 0, which m_nFormat already holds at
    // the start; otherwise the initial name would get no extension.
    if (nSel == m_nFormat && m_bNameSelected)
        return;
    m_nFormat = nSel;
    // Must be reset before the calls below, which look up the table by format and sub-type; an
    // index from the previous format may not exist in the new one.
    m_nSubType = 0;
    UpdateFileExtension();
    EnableBitRadios();
    FillSubTypes();
    EnableQualityControls();
}

void CCustomSaveDlg::UpdateFileExtension()
{
    QLineEdit* pEdit = FileNameEdit();
    if (!pEdit)
        return;
    QString strName = pEdit->text();
    // The extension is what follows the last "." of the name itself, never
    // of a folder in it.
    const int nDot = int(strName.lastIndexOf(QLatin1Char('.')));
    // "photo.png" loses ".png", but "a.b/photo" is left whole since its dot comes before the
    // slash. With neither character both positions are -1 and nothing is cut.
    if (nDot > strName.lastIndexOf(QLatin1Char('/')))
        strName.truncate(nDot);
    strName += QString::fromLatin1(g_aSaveFormats[m_nFormat].pszExtension);
    pEdit->setText(strName);
    if (!m_bNameSelected) {
        // Selected whole, with its start in view.
        pEdit->setSelection(int(strName.size()), -int(strName.size()));
        m_bNameSelected = TRUE;
    }
}

// Bit i of the mask enables radio i: a mask of 7 offers 1, 4 and 8 bits. Signals are blocked while
// checking because m_nBitsIndex is the source here, not the result.
void CCustomSaveDlg::ShowBits(int nMask)
{
    for (int i = 0; i < 6; ++i) {
        QRadioButton* pRadio = m_pBits[std::size_t(i)];
        pRadio->setEnabled((nMask & (1 << i)) != 0);
        pRadio->blockSignals(true);
        pRadio->setChecked(i == m_nBitsIndex);
        pRadio->blockSignals(false);
    }
}

// Replaces the user's depth with the default of the format or sub-type. The index comes first
// because ShowBits checks the radio it names; GIF's default of 8 bits becomes index 2.
void CCustomSaveDlg::EnableBitRadios()
{
    m_nBitsIndex = BitsIndexOf(GetSaveDefaultBits(m_nFormat, m_nSubType));
    ShowBits(GetSaveBitsAllowed(m_nFormat, m_nSubType));
}

// Leaves m_nSubType alone; callers must have it at 0 to match the first entry chosen here.
void CCustomSaveDlg::FillSubTypes()
{
    const SaveFormatInfo& format = g_aSaveFormats[m_nFormat];
    m_pSubType->clear();
    for (int i = 0; i < format.nSubTypes; ++i)
        m_pSubType->addItem(QString::fromUtf8(format.aSubTypes[i].pszName));
    m_pSubType->setEnabled(format.nSubTypes > 0);
    if (format.nSubTypes > 0)
        m_pSubType->setCurrentIndex(0);
}

void CCustomSaveDlg::SetSliderEnabled(bool bEnabled)
{
    m_pQuality->setEnabled(bEnabled);
    m_pQualityValue->setEnabled(bEnabled);
}

// Each change to CMP starts again from the default preset, -(4 + 1) = -5. For other formats the
// preset box is blanked, while m_nQFactor keeps its value from one type to the next.
void CCustomSaveDlg::EnableQualityControls()
{
    const SaveQualityKind nKind = GetSaveQualityKind(m_nFormat, m_nSubType);
    if (nKind == SAVE_QUALITY_CMP) {
        SetSliderEnabled(false);
        m_pCmp->setEnabled(true);
        m_pCmp->setCurrentIndex(kCmpDefaultEntry);
        m_nCmpQFactor = -(kCmpDefaultEntry + 1);
        return;
    }
    SetSliderEnabled(nKind == SAVE_QUALITY_SLIDER);
    m_pCmp->setEnabled(false);
    m_pCmp->setCurrentIndex(-1);
}

void CCustomSaveDlg::OnSubTypeSelChange()
{
    m_nSubType = std::max(0, m_pSubType->currentIndex());
    // In the table the sub-types of the other formats share the same bits, default and quality, so
    // only the format code changes. A format whose sub-types differ must be let through here too.
    if (m_nFormat != SAVEFMT_TIFF)
        return;
    // TIFF offers other bits and another quality for each compression.
    EnableBitRadios();
    SetSliderEnabled(GetSaveQualityKind(m_nFormat, m_nSubType) == SAVE_QUALITY_SLIDER);
    m_pCmp->setEnabled(false);
}

// Entry 0 stores -1 and entry 8 stores -9; entry 9 stores 0 and opens the slider.
void CCustomSaveDlg::OnCmpSelChange()
{
    const int nEntry = m_pCmp->currentIndex();
    if (nEntry < 0)
        return;
    if (nEntry < kCmpCustomEntry) {
        m_nCmpQFactor = -(nEntry + 1);
        SetSliderEnabled(false);
    } else {
        m_nCmpQFactor = 0;
        SetSliderEnabled(true);
    }
}

void CCustomSaveDlg::OnHScroll()
{
    m_nQFactor = m_pQuality->value();
    m_pQualityValue->setText(QString::number(m_nQFactor));
}

// Reached from both done and the destructor; the marker makes the second call harmless.
void CCustomSaveDlg::OnDestroy()
{
    if (m_nTimer != kNoTimer) {
        m_timer.stop();
        m_nTimer = kNoTimer;
    }
}

// Accepting and cancelling both end here. The timer stops first, so no later tick changes what the
// caller is about to read.
void CCustomSaveDlg::done(int r)
{
    OnDestroy();
    QFileDialog::done(r);
}
