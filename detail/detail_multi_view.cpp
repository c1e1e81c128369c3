/*
 * Builds the pane from a tab bar and a widget stack that share one index: page 0 is the comment
 * and page 1 the file facts, in the order the constructor adds them to both. The constructor
 * creates the two views, and OnInitialUpdate later joins them to the document and runs their first
 * updates. resizeEvent and paintEvent divide the pane between the tab window and the strip at its
 * left with the same fixed offsets, so a change in one needs the other.
 */
#include "detail/detail_multi_view.h"

#include "data/lumarion_doc.h"
#include "detail/detail_comment_view.h"
#include "detail/detail_info_view.h"
#include "detail/pane_close_button.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/syscolors.h"
#include "res/messages.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The tab window sits 3 pixels inside the pane, 13 more from the left for
// the close button and the grip.
constexpr int kInset = 3;
constexpr int kGripRoom = 13;

} // namespace

CDetailMultiView::CDetailMultiView(QWidget* pParent)
    : QWidget(pParent)
    , m_pCommentView(nullptr)
    , m_pInfoView(nullptr)
    , m_pTabWindow(new QWidget(this))
    , m_pStack(new QStackedWidget(m_pTabWindow))
    , m_pTabs(new QTabBar(m_pTabWindow))
    , m_pClose(new CPaneCloseButton(this))
{
    setObjectName(QStringLiteral("detail_multi_view"));
    m_pTabWindow->setObjectName(QStringLiteral("tab_window"));
    m_pCommentView = new CDetailCommentView(m_pStack);
    m_pInfoView = new CDetailInfoView(m_pStack);
    m_pStack->addWidget(m_pCommentView);
    m_pStack->addWidget(m_pInfoView);
    m_pTabs->setShape(QTabBar::RoundedSouth);
    m_pTabs->setExpanding(false);
    m_pTabs->addTab(QStringLiteral("Comment"));
    m_pTabs->addTab(QStringLiteral("Infomation"));
    auto* pLayout = new QVBoxLayout(m_pTabWindow);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pStack, 1);
    pLayout->addWidget(m_pTabs, 0, Qt::AlignLeft);
    connect(m_pTabs, &QTabBar::currentChanged, m_pStack, &QStackedWidget::setCurrentIndex);
    connect(m_pClose, &QAbstractButton::clicked, this,
            [this] { SendMessageTo(CFrameWnd::FromWidget(this), UM_TOGGLE_PANE, 2, 0); });
    ActivateTab(0);
}

CDetailMultiView::~CDetailMultiView() = default;

void CDetailMultiView::OnInitialUpdate()
{
    // Both views join the document before either first update runs.
    if (auto* pDoc = GetDocument()) {
        pDoc->AddView(m_pCommentView);
        pDoc->AddView(m_pInfoView);
    }
    m_pCommentView->OnInitialUpdate();
    m_pInfoView->OnInitialUpdate();
}

// QTabBar reports a change only when the index differs, so the stack is set directly too and
// cannot stay behind on a call for the tab that is already current.
void CDetailMultiView::ActivateTab(int nTab)
{
    m_pTabs->setCurrentIndex(nTab);
    m_pStack->setCurrentIndex(nTab);
}

QScrollBar* CDetailMultiView::GetTabScrollBar(bool bVertical, QWidget* pView) const
{
    QAbstractScrollArea* pArea = nullptr;
    if (pView == m_pCommentView)
        pArea = m_pCommentView;
    else if (pView == m_pInfoView)
        pArea = m_pInfoView;
    if (!pArea)
        return nullptr;
    return bVertical ? pArea->verticalScrollBar() : pArea->horizontalScrollBar();
}

void CDetailMultiView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // A pane of 300 x 200 gives the tab window x 16, y 3, width 281 and height 194.
    const QRect rc = rect().adjusted(kInset + kGripRoom, kInset, -kInset, -kInset);
    m_pTabWindow->setGeometry(rc);
    m_pClose->move(2, 2);
}

void CDetailMultiView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    PaintPaneEdge(painter, rect());
    // The strip fills columns 1 to 16, inside the edge painted before it; the tab window starts at
    // column 16.
    painter.fillRect(QRect(1, 1, 16, height() - 2), GetSysQColor(COLOR_BTNFACE));
    // The grip under the close button.
    PaintVerticalGrip(painter, 5, 17, height() - 2);
}
