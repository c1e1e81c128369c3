/*
 * Builds the About box in code from the measurements of a dialog template. Each position goes
 * through DialogUnits, which measures the same font that is set on the dialog, so the layout
 * scales with the text. The box ends through done() with IDOK or IDCANCEL, and that code is what
 * DoModal returns.
 */
#include "app/about_dlg.h"

#include "app/res_images.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

// Dialog units of the box's font into pixels: a horizontal unit is a
// quarter of the font's average character width, a vertical one an eighth
// of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The sample has 52 letters, so dividing by 26 gives twice the average width; adding 1
        // before halving rounds it. An advance of 338 gives 13, then 14 / 2 = 7.
        m_cxChar = (metrics.horizontalAdvance(sample) / 26 + 1) / 2;
        m_cyChar = metrics.height();
    }
    // Multiplying first keeps the precision: 218 units at 6 pixels give 1308 / 4 = 327.
    int X(int nUnits) const { return nUnits * m_cxChar / 4; }
    int Y(int nUnits) const { return nUnits * m_cyChar / 8; }
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }

private:
    int m_cxChar = 6;
    int m_cyChar = 12;
};

} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(Lumarion)"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    setFont(font);
    const DialogUnits du(font);
    setFixedSize(du.X(218), du.Y(87));

    auto* pIcon = new QLabel(this);
    pIcon->setObjectName(QStringLiteral("icon"));
    pIcon->setPixmap(LoadResIcon(IDR_MAINFRAME));
    pIcon->setGeometry(du.Rect(11, 17, 20, 20));

    auto* pText = new QLabel(QStringLiteral("Lumarion Version 1.20"), this);
    pText->setObjectName(QStringLiteral("version"));
    pText->setGeometry(du.Rect(40, 22, 119, 8));

    auto* pOK = new QPushButton(QStringLiteral("OK"), this);
    pOK->setObjectName(QStringLiteral("button_%1").arg(IDOK));
    pOK->setDefault(true);
    pOK->setGeometry(du.Rect(161, 66, 50, 14));
    connect(pOK, &QPushButton::clicked, this, [this] { done(IDOK); });
}

void CAboutDlg::reject()
{
    // QDialog's own reject() would end with 0 instead of IDCANCEL.
    done(IDCANCEL);
}
