// The picture Save-As dialog following its file type: the name's
// extension, the bits offered and their default, the sub-types, the
// quality controls, and what a save passes; and its file types against the
// save-format table.

#include "res/control_ids.h"
#include "res/strings.h"
#include "tools/custom_save_dlg.h"
#include "tools/formats/save_formats.h"

#include "platform/core/string_table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the dialog and calls OnInitDialog directly, without showing it. The tests then play the
// part of the running dialog: they make a choice in a control and call the matching handler,
// OnTimer or one of the SelChange methods, before they check the outcome.
class SaveDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg = std::make_unique<CCustomSaveDlg>(FALSE, QString(), LoadResString(IDS_SAVEAS_FILE_NAME),
                                               OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                               LoadResString(IDS_SAVEAS_FILTER), nullptr);
        dlg->OnInitDialog();
    }
    template <class T>
    T* Control(const char* kind, UINT id)
    {
        // findChild gives null when either the name or the type T does not match, so kind, id and
        // T must all agree with the control the dialog made.
        return dlg->findChild<T*>(ControlName(kind, id));
    }
    QLineEdit* Name() { return dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
    void ChooseType(int nFormat)
    {
        // Selecting the filter is only half of it: the dialog follows the new type on its timer
        // tick, so the tick is called by hand.
        dlg->selectNameFilter(dlg->nameFilters().at(nFormat));
        dlg->OnTimer();
    }
    void ChooseSubType(int nSubType)
    {
        Control<QComboBox>("combo", IDC_SAVE_SUBTYPE)->setCurrentIndex(nSubType);
        dlg->OnSubTypeSelChange();
    }
    // Which of the six radios are enabled, as a mask.
    int EnabledBits()
    {
        // The order here gives the mask its meaning, from bit 0 for 1 bit per pixel to bit 5 for
        // 32. So 0x14 = 4 + 16 says that 8 and 24 bits are enabled.
        const UINT ids[6] = {IDC_SAVE_BITS_1, IDC_SAVE_BITS_4, IDC_SAVE_BITS_8,
                             IDC_SAVE_BITS_16, IDC_SAVE_BITS_24, IDC_SAVE_BITS_32};
        int mask = 0;
        for (int i = 0; i < 6; ++i)
            mask |= Control<QRadioButton>("radio", ids[i])->isEnabled() ? 1 << i : 0;
        return mask;
    }

    std::unique_ptr<CCustomSaveDlg> dlg;
};

TEST_F(SaveDialog, OpensOnWindowsBitmapAt24Bits)
{
    // Index 4 in the order 1, 4, 8, 16, 24, 32 is 24 bits.
    EXPECT_EQ(dlg->m_nBitsIndex, 4);
    EXPECT_EQ(dlg->m_nQFactor, 64);
    // 1 while the timer runs; the last test expects 1000 once it has stopped.
    EXPECT_EQ(dlg->m_nTimer, 1u);
    EXPECT_TRUE(Control<QRadioButton>("radio", IDC_SAVE_BITS_24)->isChecked());
    auto* cmp = Control<QComboBox>("combo", IDC_SAVE_CMP_QUALITY);
    ASSERT_EQ(cmp->count(), 10);
    EXPECT_EQ(cmp->itemText(0), QStringLiteral("QFACTOR_PQ1　　（完璧な品質１）"));
    EXPECT_EQ(cmp->itemText(9), QStringLiteral("カスタム　　　　　　　（2 - 255）"));
    auto* slider = Control<QSlider>("slider", IDC_SAVE_QUALITY);
    EXPECT_EQ(slider->minimum(), 2);
    EXPECT_EQ(slider->maximum(), 255);
    EXPECT_EQ(slider->value(), 64);
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_SAVE_QUALITY_VALUE)->text(), QStringLiteral("64"));
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("combo", IDC_SAVE_SUBTYPE)->isEnabled());
    // The first tick selects the name once.
    dlg->OnTimer();
    EXPECT_TRUE(dlg->m_bNameSelected);
    EXPECT_EQ(Name()->text(), QStringLiteral("image.bmp"));
    EXPECT_EQ(Name()->selectedText(), QStringLiteral("image.bmp"));
    EXPECT_EQ(dlg->GetFormatCode(), 6);
    EXPECT_EQ(dlg->GetBitsPerPixel(), 24);
    // BMP has no quality setting, so 0 is passed although the slider already holds 64.
    EXPECT_EQ(dlg->GetQualityFactor(), 0);
}

TEST_F(SaveDialog, TheNameTakesTheTypesExtension)
{
    struct Case {
        QString typed;
        int format;
        QString expected;
    };
    // Only the part after the last dot of the file name is replaced, so "my.trip" keeps its first
    // dot and the one in the folder "dir.d" does not count. A name without an extension gains one.
    const Case cases[] = {
        {"photo.bmp", SAVEFMT_JPEG, "photo.jpg"},
        {"photo", SAVEFMT_JPEG, "photo.jpg"},
        {"my.trip.bmp", SAVEFMT_TIFF, "my.trip.tif"},
        {"dir.d/scan", SAVEFMT_PNG, "dir.d/scan.png"},
        {"page.png", SAVEFMT_GEM, "page.img"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Name()->setText(c.typed);
        ChooseType(c.format);
        EXPECT_EQ(Name()->text(), c.expected);
        EXPECT_EQ(dlg->m_nFormat, c.format);
        // Returns to BMP so that the next case is a change of type again; the first two cases both
        // ask for JPEG.
        ChooseType(SAVEFMT_BMP);
    }
}

TEST_F(SaveDialog, EachTypeOffersItsBitsSubTypesAndQuality)
{
    struct Case {
        int format;
        int enabledBits; // radio mask
        int bits;        // the default checked
        int subTypes;
        bool slider, cmp;
        int code, quality;
    };
    // 0x3F is all six depths, 0x1F all but 32 bits, and 0x17 is 1, 4, 8 and 24 bits. The default
    // depth is always one of those enabled.
    const Case cases[] = {
        {SAVEFMT_BMP, 0x3F, 24, 0, false, false, 6, 0},
        {SAVEFMT_JPEG, 0x14, 24, 3, true, false, 21, 64},
        {SAVEFMT_GIF, 0x07, 8, 0, false, false, 2, 0},
        {SAVEFMT_TIFF, 0x1F, 24, 8, false, false, 3, 0},
        {SAVEFMT_CMP, 0x14, 24, 0, false, true, 20, -5},
        {SAVEFMT_OS2, 0x17, 24, 2, false, false, 14, 0},
        {SAVEFMT_EPS, 0x04, 8, 0, false, false, 16, 0},
        {SAVEFMT_TGA, 0x3C, 24, 0, false, false, 4, 0},
        {SAVEFMT_CALS, 0x01, 1, 0, false, false, 50, 0},
        {SAVEFMT_GEM, 0x01, 1, 0, false, false, 52, 0},
    };
    // All cases run on the same dialog, so each also checks that the type before it left nothing
    // behind: GIF after JPEG must find the slider disabled again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ChooseType(c.format);
        EXPECT_EQ(EnabledBits(), c.enabledBits);
        EXPECT_EQ(dlg->GetBitsPerPixel(), c.bits);
        auto* sub = Control<QComboBox>("combo", IDC_SAVE_SUBTYPE);
        EXPECT_EQ(sub->count(), c.subTypes);
        EXPECT_EQ(sub->isEnabled(), c.subTypes > 0);
        if (c.subTypes > 0) {
            EXPECT_EQ(sub->currentIndex(), 0);
        }
        EXPECT_EQ(Control<QSlider>("slider", IDC_SAVE_QUALITY)->isEnabled(), c.slider);
        EXPECT_EQ(Control<QLineEdit>("edit", IDC_SAVE_QUALITY_VALUE)->isEnabled(), c.slider);
        EXPECT_EQ(Control<QComboBox>("combo", IDC_SAVE_CMP_QUALITY)->isEnabled(), c.cmp);
        EXPECT_EQ(dlg->GetFormatCode(), c.code);
        EXPECT_EQ(dlg->GetQualityFactor(), c.quality);
    }
}

TEST_F(SaveDialog, TiffSubTypesChangeBitsAndQuality)
{
    ChooseType(SAVEFMT_TIFF);
    struct Case {
        int subType;
        int enabledBits;
        int bits;
        bool slider;
        int code;
    };
    // The order matters: after CCITT G4 has cut the choice to 1 bit, the next sub-type must bring
    // 24 bits back, and the last case returns to the uncompressed start.
    const Case cases[] = {
        {3, 0x01, 1, false, 29},  // CCITT G4: 1 bit only
        {5, 0x10, 24, true, 24},  // JPEG 4:2:2: 24 bits and the slider
        {7, 0x1F, 24, false, 17}, // LZW
        {0, 0x1F, 24, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        ChooseSubType(c.subType);
        EXPECT_EQ(EnabledBits(), c.enabledBits);
        EXPECT_EQ(dlg->GetBitsPerPixel(), c.bits);
        EXPECT_EQ(Control<QSlider>("slider", IDC_SAVE_QUALITY)->isEnabled(), c.slider);
        EXPECT_EQ(dlg->GetFormatCode(), c.code);
    }
    // Back to JPEG, a sub-type, then TIFF again: uncompressed, not JPEG.
    ChooseType(SAVEFMT_JPEG);
    ChooseSubType(2);
    EXPECT_EQ(dlg->GetFormatCode(), 10);
    ChooseType(SAVEFMT_TIFF);
    // 3 is the code of sub-type 0 in the table above, so index 2 chosen for JPEG was not carried
    // over into TIFF's list.
    EXPECT_EQ(dlg->GetFormatCode(), 3);
}

TEST_F(SaveDialog, CmpPresetsAndTheCustomEntryWithTheSlider)
{
    ChooseType(SAVEFMT_CMP);
    auto* cmp = Control<QComboBox>("combo", IDC_SAVE_CMP_QUALITY);
    auto* slider = Control<QSlider>("slider", IDC_SAVE_QUALITY);
    // A preset at index n is passed as -(n + 1): 4 gives -5, 0 gives -1 and 8 gives -9. Index 9 is
    // the custom entry, which passes the slider's positive value instead.
    EXPECT_EQ(cmp->currentIndex(), 4);
    EXPECT_EQ(dlg->GetQualityFactor(), -5);
    cmp->setCurrentIndex(0);
    dlg->OnCmpSelChange();
    EXPECT_EQ(dlg->GetQualityFactor(), -1);
    cmp->setCurrentIndex(8);
    dlg->OnCmpSelChange();
    EXPECT_EQ(dlg->GetQualityFactor(), -9);
    EXPECT_FALSE(slider->isEnabled());
    cmp->setCurrentIndex(9);
    dlg->OnCmpSelChange();
    EXPECT_TRUE(slider->isEnabled());
    // No handler is called by hand here, so the edit field has to follow the slider through its
    // own signal.
    slider->setValue(200);
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_SAVE_QUALITY_VALUE)->text(), QStringLiteral("200"));
    EXPECT_EQ(dlg->m_nCmpQFactor, 0);
    EXPECT_EQ(dlg->GetQualityFactor(), 200);
    // The slider's factor is what JPEG passes too.
    ChooseType(SAVEFMT_JPEG);
    EXPECT_EQ(dlg->GetQualityFactor(), 200);
}

TEST_F(SaveDialog, FileTypesAreTheSaveFormatsInTheirOrder)
{
    const QStringList filters = dlg->nameFilters();
    ASSERT_EQ(filters.size(), SAVE_FORMAT_COUNT);
    for (int i = 0; i < SAVE_FORMAT_COUNT; ++i) {
        SCOPED_TRACE(i);
        const QString name = LoadResString(g_aSaveFormats[i].nNameId);
        // The Save-As tests use a SAVEFMT_ number as an index into nameFilters(), so a filter out
        // of step with the table would make them pick the wrong format.
        EXPECT_EQ(filters[i], name + QStringLiteral(" (*") + g_aSaveFormats[i].pszExtension + ")");
    }
}

TEST_F(SaveDialog, TheTimerStopsWithTheDialog)
{
    // The dialog was never shown here, so reject() by itself has to stop the timer.
    dlg->reject();
    EXPECT_EQ(dlg->m_nTimer, 1000u);
}

} // namespace
