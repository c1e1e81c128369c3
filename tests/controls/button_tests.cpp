// The four shared buttons: the colour swatch and its readable text, the
// animated link button's frames and its link, the gradient face of the
// icon button, and the latched look of the operation buttons.

#include "app/animated_link_button.h"
#include "app/color_button.h"
#include "app/hover_button.h"
#include "app/icon_button.h"
#include "app/res_images.h"
#include "app/web_address.h"
#include "platform/core/syscolors.h"
#include "res/control_ids.h"
#include "res/image_ids.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Catches the web addresses the program opens, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

TEST(ColorButton, TextStaysReadableOnTheSwatch)
{
    struct Case {
        COLORREF crSwatch;
        QColor text;
    };
    const Case cases[] = {
        {RGB(128, 128, 128), QColor(255, 255, 255)}, // near mid-grey: white
        {RGB(120, 130, 126), QColor(255, 255, 255)},
        {RGB(0, 0, 0), QColor(255, 255, 255)},       // the inverse of black
        {RGB(255, 255, 255), QColor(0, 0, 0)},
        {RGB(255, 0, 0), QColor(0, 255, 255)},
        {RGB(136, 136, 136), QColor(119, 119, 119)}, // just far enough from grey
    };
    CColorButton button;
    QImage image(4, 4, QImage::Format_RGB32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crSwatch);
        button.SetColor(c.crSwatch);
        QPainter painter(&image);
        button.SetContrastTextColor(&painter);
        EXPECT_EQ(painter.pen().color(), c.text);
    }
}

TEST(ColorButton, DrawsTheSwatchInItsColour)
{
    CColorButton button;
    EXPECT_EQ(button.m_crColor, GetSysColor(COLOR_BTNFACE));
    button.resize(80, 24);
    button.SetColor(RGB(10, 200, 30));
    const QImage image = button.grab().toImage();
    ASSERT_FALSE(button.m_rcFace.isEmpty());
    // The swatch leaves room for the arrow on the right.
    EXPECT_LE(button.m_rcFace.right(), 80 - 14);
    EXPECT_EQ(image.pixelColor(button.m_rcFace.center()), QColor(10, 200, 30));
    EXPECT_EQ(image.pixel(button.m_rcFace.topLeft()), GetSysQColor(COLOR_BTNTEXT).rgb());
}

TEST(AnimatedLinkButton, FramesGoForthAndBackOnItsTimer)
{
    // The resting picture and the strip of 14 frames.
    EXPECT_EQ(LoadResBitmap(IDB_LINK_RESTING).size(), QSize(32, 15));
    EXPECT_EQ(LoadResBitmap(IDB_LINK_ANIMATION).size(), QSize(14 * 32, 15));

    CAnimatedLinkButton button;
    button.resize(button.sizeHint());
    EXPECT_FALSE(button.IsAnimating());
    const QImage resting = button.grab().toImage();

    button.ResumeAnimation();
    ASSERT_TRUE(button.IsAnimating());
    EXPECT_NE(button.grab().toImage(), resting);

    // Watch 30 steps of the real timer, looking after every single turn of
    // the event loop: a turn advances the animation at most once however
    // late it comes, while a wait of several turns on a busy machine could
    // take two steps at once and hide one.
    std::vector<int> frames;
    QElapsedTimer guard;
    guard.start();
    int nLast = button.GetCurrentFrame();
    while (frames.size() < 30 && guard.elapsed() < 30000) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
        if (button.GetCurrentFrame() != nLast) {
            nLast = button.GetCurrentFrame();
            frames.push_back(nLast);
        }
    }
    std::vector<int> expected;
    for (int n = 1; n <= 13; ++n)
        expected.push_back(n);
    for (int n = 12; n >= 0; --n)
        expected.push_back(n);
    for (int n = 1; expected.size() < 30; ++n)
        expected.push_back(n);
    EXPECT_EQ(frames, expected);

    // Stopped, it keeps its place and shows the resting picture.
    button.SuspendAnimation();
    const int nStopped = button.GetCurrentFrame();
    QTest::qWait(400);
    EXPECT_FALSE(button.IsAnimating());
    EXPECT_EQ(button.GetCurrentFrame(), nStopped);
    EXPECT_EQ(button.grab().toImage(), resting);
}

TEST(AnimatedLinkButton, ClickOpensTheHomePage)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    CAnimatedLinkButton button;
    button.click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl(QString::fromLatin1(LUMARION_HOME_PAGE_URL)));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST(IconButton, GradientFaceReleasedAndPushed)
{
    const int released[16] = {0xFF, 0xFE, 0xFA, 0xF3, 0xEA, 0xDF, 0xD2, 0xC5,
                              0xB6, 0xA5, 0x93, 0x80, 0x6A, 0x62, 0x62, 0x80};
    const int pushed[16] = {0xFF, 0xFF, 0xFE, 0xFA, 0xF3, 0xEA, 0xDF, 0xD2,
                            0xC5, 0xB6, 0xA5, 0x93, 0x80, 0x6A, 0x62, 0x80};
    CIconButton button;
    EXPECT_FALSE(button.m_bIcon);
    button.resize(40, 16);
    for (bool bDown : {false, true}) {
        SCOPED_TRACE(bDown);
        button.setDown(bDown);
        const QImage image = button.grab().toImage();
        const int* rows = bDown ? pushed : released;
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(image.pixelColor(20, y), QColor(rows[y], rows[y], rows[y])) << "row " << y;
        EXPECT_EQ(image.pixelColor(0, 8), QColor(255, 255, 255));
        EXPECT_EQ(image.pixelColor(39, 8), QColor(128, 128, 128));
    }
}

TEST(HoverButton, LatchedToggleKeepsThePressedLook)
{
    const QColor light3d = GetSysQColor(COLOR_3DLIGHT);
    const QColor light(std::min(light3d.red() + 20, 255), std::min(light3d.green() + 20, 255),
                       std::min(light3d.blue() + 20, 255));
    const QColor shadow = GetSysQColor(COLOR_BTNSHADOW);

    CHoverButton button;
    button.SetDlgCtrlID(IDC_OP_ZOOM_OUT);
    button.resize(70, 20);
    struct Case {
        BOOL bLatched;
        bool bEnabled;
        bool bPressedLook;
    };
    for (const Case& c : {Case{FALSE, true, false}, Case{TRUE, true, true}, Case{TRUE, false, false}}) {
        SCOPED_TRACE(c.bLatched * 10 + c.bEnabled);
        button.m_bLatched = c.bLatched;
        button.setEnabled(c.bEnabled);
        const QImage image = button.grab().toImage();
        // Top row: the light edge of the raised face, the shadow of the pressed one.
        EXPECT_EQ(image.pixel(40, 0), (c.bPressedLook ? shadow : light).rgb());
        EXPECT_EQ(image.pixel(40, 19), (c.bPressedLook ? light : shadow).rgb());
        // The band: black above it, one row lower when pressed.
        EXPECT_EQ(image.pixel(40, 5), (c.bPressedLook ? QColor(0, 0, 0) : QColor(16, 20, 16)).rgb());
        if (!c.bPressedLook) {
            // The highlight fading in from the top-left corner.
            EXPECT_EQ(image.pixel(0, 0), QColor(255 - (255 - light.red()) / 20, 255 - (255 - light.green()) / 20,
                                                255 - (255 - light.blue()) / 20)
                                             .rgb());
        }
    }
}

} // namespace

#include "button_tests.moc"
