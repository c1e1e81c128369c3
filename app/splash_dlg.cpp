/*
 * Builds the frameless splash window and paints its picture, with a transparent label on top for
 * text. CSplashDlg::Create makes a new window each time and holds it through a QPointer, which
 * turns null by itself if the parent deletes the window first.
 */
#include "app/splash_dlg.h"

#include "app/res_images.h"
#include "res/control_ids.h"
#include "res/image_ids.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

class CSplashWindow : public QDialog {
public:
    explicit CSplashWindow(QWidget* pParent)
        : QDialog(pParent, Qt::SplashScreen | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("splash"));
        setFixedSize(CSplashDlg::kWidth, CSplashDlg::kHeight);
        m_bitmap = LoadResBitmap(IDB_SPLASH);

        // The dialog's one static: white text on the picture, no background.
        m_pText = new QLabel(this);
        m_pText->setObjectName(ControlName("static", IDC_SPLASH_TEXT));
        m_pText->setAttribute(Qt::WA_TranslucentBackground);
        QPalette palette = m_pText->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        m_pText->setPalette(palette);
        m_pText->setText(QString());

        // Comes after setFixedSize, since the centring reads the window's own width and height.
        CenterWindow();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_bitmap);
    }

private:
    void CenterWindow()
    {
        QScreen* pScreen = QGuiApplication::primaryScreen();
        if (!pScreen)
            return;
        const QRect rcArea = pScreen->availableGeometry();
        // On a free area of 1920 x 1040 at the origin the centre is (959, 519), so the window goes
        // to (642, 385).
        move(rcArea.center() - QPoint(width() / 2, height() / 2));
    }

    QPixmap m_bitmap;
    QLabel* m_pText = nullptr;
};

} // namespace

void CSplashDlg::Create(QWidget* pParent)
{
    // An earlier window must go first, or overwriting m_wnd would lose the only pointer to it held
    // here.
    DestroyWindow();
    m_wnd = new CSplashWindow(pParent);
}
