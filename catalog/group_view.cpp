/*
 * Builds a pane that stacks a group tree and a drive tree in one rectangle and lets a tab bar
 * decide which of them is visible. A tab change, by click or by call, ends in SelectTab, which
 * records the tab, swaps the trees and posts the matching viewer mode to the enclosing frame.
 * Document open and close messages refill or clear the group tree, and the remaining public
 * methods are thin forwards to one of the trees. Those that act on groups ask IsTreeShown first,
 * so m_nTab gates them; the drive queries answer whichever tab is up.
 */
#include "catalog/group_view.h"

#include "app/draw_3d.h"
#include "app/res_images.h"
#include "catalog/group_tree_ctrl.h"
#include "data/lumarion_doc.h"
#include "fileview/drive_view.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/syscolors.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

CGroupView2::CGroupView2(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    m_pTab = new QTabBar(this);
    m_pTab->setObjectName(ControlName("tab", IDC_GROUP_PANE_TAB));
    m_pTab->setShape(QTabBar::RoundedSouth);
    m_pTab->setDrawBase(false);
    m_pTab->setExpanding(false);
    m_pTab->setIconSize(QSize(20, 16));
    // Adding the first tab makes it current and emits currentChanged. The signal is connected
    // further down, so SelectTab does not run here, while both tree pointers are still null.
    for (const QPixmap& image : LoadResImageList(IDB_GROUP_TABS, 20))
        m_pTab->addTab(QIcon(image), QString());

    m_pGroupTree = new CGroupTreeCtrl(this);
    m_pDriveView = new CDriveView(this);
    // Matches the initial m_nTab, kGroupTab. SelectTab has not run yet, so without this both trees
    // would show in the same place.
    m_pDriveView->hide();
    m_pDriveView->FillDrives();

    m_pCloseButton = new QToolButton(this);
    m_pCloseButton->setObjectName(ControlName("button", IDC_GROUP_PANE_CLOSE));
    m_pCloseButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_pCloseButton->setIconSize(QSize(10, 10));
    m_pCloseButton->setAutoRaise(true);

    connect(m_pTab, &QTabBar::currentChanged, this, [this](int nTab) { SelectTab(nTab); });
    connect(m_pCloseButton, &QToolButton::clicked, this,
            [this] { SendMessageTo(CFrameWnd::FromWidget(this), UM_TOGGLE_PANE, 1); });

    OnCommand(ID_GROUP_NEW, this, &CGroupView2::OnGroupNew);
    OnCommand(ID_GROUP_DELETE, this, &CGroupView2::OnGroupDelete);
    OnUpdateCommandUI(ID_GROUP_DELETE, this, &CGroupView2::OnUpdateGroupDelete);
}

CGroupView2::~CGroupView2() = default;

CLumarionDoc* CGroupView2::GetDocument() const
{
    // Null when the view has no document or one of another class.
    return dynamic_cast<CLumarionDoc*>(CView::GetDocument());
}

void CGroupView2::OnInitialUpdate()
{
    // FillTree takes no argument, so the document has to be stored in the tree beforehand.
    m_pGroupTree->SetDocument(GetDocument());
    m_pGroupTree->FillTree();
}

LRESULT CGroupView2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_DATABASE_OPENED:
        m_pGroupTree->SetDocument(GetDocument());
        m_pGroupTree->FillTree();
        return 0;
    case UM_DATABASE_CLOSED: m_pGroupTree->ClearTree(); return 0;
    default: return CView::WindowProc(message, wParam, lParam);
    }
}

void CGroupView2::SelectTab(int nTab)
{
    m_nTab = nTab;
    {
        // When the call comes from code, setCurrentIndex would emit currentChanged and re-enter
        // SelectTab. ShowDriveTab on the group tab would then post the viewer mode twice.
        const QSignalBlocker block(m_pTab);
        m_pTab->setCurrentIndex(nTab);
    }
    m_pGroupTree->setVisible(nTab == kGroupTab);
    m_pDriveView->setVisible(nTab == kDriveTab);
    // The frame switches every pane to the tab's mode.
    PostMessageTo(CFrameWnd::FromWidget(this), UM_SET_VIEWER_MODE, 0,
                  nTab == kDriveTab ? VIEWER_MODE_FILES : VIEWER_MODE_CATALOGUE);
}

bool CGroupView2::IsTreeShown() const
{
    // isHidden tells only of an explicit hide of the tree itself. isVisible would also turn false
    // while the pane or its window is not on screen.
    return m_nTab == kGroupTab && !m_pGroupTree->isHidden();
}

void CGroupView2::SelectPathItem(const PathComboItem* pItem)
{
    m_pDriveView->SelectPathItem(pItem);
}

QString CGroupView2::GetCurrentFolder() const
{
    return m_pDriveView->m_strCurrentFolder;
}

QString CGroupView2::GetDriveVolumeName(const QString& strRoot) const
{
    return m_pDriveView->GetVolumeName(strRoot);
}

QString CGroupView2::GetDriveVolumeSerial(const QString& strRoot) const
{
    return m_pDriveView->GetVolumeSerial(strRoot);
}

QString CGroupView2::FindDriveByVolumeSerial(const QString& strSerial) const
{
    return m_pDriveView->FindDriveByVolumeSerial(strSerial);
}

BOOL CGroupView2::HighlightDropTarget(int x, int y)
{
    return IsTreeShown() ? m_pGroupTree->HighlightDropTarget(QPoint(x, y)) : FALSE;
}

int CGroupView2::DropRecords(int x, int y)
{
    return IsTreeShown() ? m_pGroupTree->DropRecords(QPoint(x, y)) : 0;
}

BOOL CGroupView2::SelectAllGroups()
{
    return IsTreeShown() ? m_pGroupTree->SelectRootItem() : FALSE;
}

void CGroupView2::SelectGroupByName(const QString& strName)
{
    if (IsTreeShown())
        m_pGroupTree->SelectGroupByName(strName);
}

QString CGroupView2::GetSelectedGroupName() const
{
    // Not gated by IsTreeShown: the current group is still reported while the drive tab is up.
    const QTreeWidgetItem* pItem = m_pGroupTree->GetCurrentGroup();
    return pItem ? pItem->text(0) : QString();
}

void CGroupView2::OnGroupNew()
{
    if (IsTreeShown())
        m_pGroupTree->NewGroup();
}

void CGroupView2::OnGroupDelete()
{
    if (IsTreeShown())
        m_pGroupTree->DeleteGroup();
}

void CGroupView2::OnUpdateGroupDelete(CCmdUI* pCmdUI)
{
    const QTreeWidgetItem* pHighlight = m_pGroupTree->GetDropHighlight();
    // The root stands for every record and is no group of its own, so with it highlighted, or
    // nothing, the command is greyed.
    pCmdUI->Enable(IsTreeShown() && pHighlight && pHighlight != m_pGroupTree->GetRootItem());
}

void CGroupView2::OnSize(int cx, int cy)
{
    const int cyTab = m_pTab->sizeHint().height();
    // With cy 300 and a tab height of 20 the tab starts at 278. The trees start at 14 and are 300
    // - 16 - 20 = 264 high, so they end exactly where it begins.
    m_pTab->setGeometry(2, cy - 2 - cyTab, cx - 4, cyTab);
    // The two trees take the same place; the tab shows one of them.
    const QRect rcTree(2, 14, cx - 4, cy - 16 - cyTab);
    m_pGroupTree->setGeometry(rcTree);
    m_pDriveView->setGeometry(rcTree);
    m_pCloseButton->setGeometry(cx - 14, 1, 12, 12);
}

void CGroupView2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CGroupView2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Auto-fill is switched off in the constructor, so the background has to be painted here
    // before the lines.
    painter.fillRect(rect(), GetSysQColor(COLOR_BTNFACE));
    // Two etched lines in the band above the tree, left of the close button.
    const int cxLine = width() - 18;
    // Each line starts at x 2 and ends 16 pixels before the right edge, 2 short of the close
    // button at cx - 14. The lines cover rows 4 to 6 and 8 to 10, inside the 14 rows above the
    // trees.
    for (int y : {4, 8})
        Draw3dRect(&painter, QRect(2, y, cxLine, 3), GetSysQColor(COLOR_3DHILIGHT), GetSysQColor(COLOR_3DSHADOW));
}
