/*
 * Runs a modal editor over two parallel string lists and a list box that shows the names. The row
 * is the only link between them, so an operation that adds, removes or moves an entry does the
 * same in all three and then selects a row. A row change leads to ShowSelection, which fills the
 * two edits; typing in them comes back through OnChangeName and OnChangePath into the lists.
 * DoModal has to call OnInitDialog before it shows the window, as the toolbar is created and the
 * list box filled there.
 */
#include "fileview/app_list_edit_dlg.h"

#include "app/settings/settings_globals.h"
#include "fileview/program_file_dialog.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/win_app.h"
#include "platform/core/msgbox.h"
#include "platform/core/winstyles.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr int kToolBarHeight = 24;

// The first number of a row is the index of its picture in the four-picture strip that
// OnInitDialog loads, so the order here has to follow the strip.
const TBBUTTON kButtons[] = {
    {0, int(ID_APPLISTDLG_ADD), TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
    {1, int(ID_APPLISTDLG_REMOVE), TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
    {2, int(ID_APPLISTDLG_UP), TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
    {3, int(ID_APPLISTDLG_DOWN), TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
};

} // namespace

CAppListEditDlg::CAppListEditDlg(QWidget* pParent)
    : QDialog(pParent)
    , m_lstPaths(g_lstAppPaths)
    , m_lstNames(g_lstAppNames)
{
    setObjectName(ControlName("dialog", IDD_APPLIST_EDIT));
    setWindowTitle(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝﾘｽﾄの編集"));

    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(ControlName("edit", IDC_APPLIST_NAME));
    m_pNameEdit->setReadOnly(true);
    m_pPathEdit = new QLineEdit(this);
    m_pPathEdit->setObjectName(ControlName("edit", IDC_APPLIST_PATH));
    m_pPathEdit->setReadOnly(true);
    m_pBrowse = new QPushButton(QStringLiteral("..."), this);
    m_pBrowse->setObjectName(ControlName("button", IDC_APPLIST_BROWSE));
    // Push buttons in a QDialog are auto-default, so without this Enter could press this one
    // instead of "閉じる".
    m_pBrowse->setAutoDefault(false);
    m_pBrowse->setFixedWidth(28);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(ControlName("list", IDC_APPLIST_LIST));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);

    // The host is a member that also has a Qt parent. Members are destroyed before the QDialog
    // base deletes its children, and the host leaves the child list at that point, so it is not
    // deleted twice.
    m_wndToolBarHost.setParent(this);
    m_wndToolBarHost.setObjectName(ControlName("static", IDC_APPLIST_TOOLBAR_HOST));
    m_wndToolBarHost.SetDlgCtrlID(IDC_APPLIST_TOOLBAR_HOST);
    m_wndToolBarHost.setFixedHeight(kToolBarHeight);

    auto* pClose = new QPushButton(QStringLiteral("閉じる"), this);
    pClose->setDefault(true);
    auto* pHelp = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ"), this);
    pHelp->setAutoDefault(false);

    auto* pNameLabel = new QLabel(QStringLiteral("名前(&N):"), this);
    pNameLabel->setBuddy(m_pNameEdit);
    auto* pPathLabel = new QLabel(QStringLiteral("ﾊﾟｽ名(&P):"), this);
    pPathLabel->setBuddy(m_pPathEdit);
    auto* pListLabel = new QLabel(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝリスト(&A):"), this);
    pListLabel->setBuddy(m_pList);

    auto* pFields = new QGridLayout;
    pFields->addWidget(pNameLabel, 0, 0);
    pFields->addWidget(m_pNameEdit, 0, 1, 1, 2);
    pFields->addWidget(pPathLabel, 1, 0);
    pFields->addWidget(m_pPathEdit, 1, 1);
    pFields->addWidget(m_pBrowse, 1, 2);
    auto* pListHead = new QHBoxLayout;
    pListHead->addWidget(pListLabel);
    pListHead->addStretch();
    pListHead->addWidget(&m_wndToolBarHost);
    auto* pLeft = new QVBoxLayout;
    pLeft->addLayout(pFields);
    pLeft->addLayout(pListHead);
    pLeft->addWidget(m_pList, 1);
    auto* pButtons = new QVBoxLayout;
    pButtons->addWidget(pClose);
    pButtons->addWidget(pHelp);
    pButtons->addStretch();
    auto* pLayout = new QHBoxLayout(this);
    pLayout->addLayout(pLeft, 1);
    pLayout->addLayout(pButtons);
    resize(420, 320);

    connect(pClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(pHelp, &QPushButton::clicked, this, [] { SendMessageTo(AfxGetMainWnd(), WM_COMMAND, ID_HELP); });
    // Connected before the list is filled, so the first SetCurSel in OnInitDialog already reaches
    // ShowSelection.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { ShowSelection(); });
    // textChanged also fires for setText, which is why ShowSelection lowers m_bUserEdit while it
    // writes.
    connect(m_pNameEdit, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
    connect(m_pPathEdit, &QLineEdit::textChanged, this, [this] { OnChangePath(); });
    connect(m_pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

CAppListEditDlg::~CAppListEditDlg() = default;

int CAppListEditDlg::DoModal()
{
    OnInitDialog();
    exec();
    return IDOK;
}

// QDialog also calls this for the window's close button, so that way out keeps the edits too.
void CAppListEditDlg::reject()
{
    // Escape closes as "閉じる" does: the edits stay.
    accept();
}

LRESULT CAppListEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_APPLIST_COMMAND)
        return OnToolbarCommand(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CAppListEditDlg::OnInitDialog()
{
    m_wndToolBar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER, QRect(),
                        &m_wndToolBarHost, IDC_APPLIST_TOOLBAR);
    m_wndToolBar.SetBitmapSize(QSize(16, 15));
    m_wndToolBar.AddBitmap(4, IDB_APPLIST_TOOLBAR);
    m_wndToolBar.AddButtons(int(std::size(kButtons)), kButtons);
    m_wndToolBarHost.setFixedWidth(m_wndToolBar.sizeHint().width());

    m_pList->clear();
    m_pList->addItems(m_lstNames);
    if (!m_lstNames.isEmpty())
        SetCurSel(0);
    // Needed for an empty list, where no row change occurs to lock the edits and the browse
    // button.
    ShowSelection();
    m_pList->setFocus();
    // FALSE follows the dialog convention that the focus has been set already; DoModal ignores it.
    return FALSE;
}

int CAppListEditDlg::CurSel() const
{
    // A QListWidget can have a current item that is not selected; that counts as no entry.
    return m_pList->currentItem() && m_pList->currentItem()->isSelected() ? m_pList->currentRow() : -1;
}

void CAppListEditDlg::SetCurSel(int nItem)
{
    if (nItem < 0) {
        m_pList->setCurrentRow(-1);
        return;
    }
    // ClearAndSelect makes the row both current and selected, the two things CurSel asks for.
    m_pList->setCurrentRow(nItem, QItemSelectionModel::ClearAndSelect);
}

void CAppListEditDlg::ShowSelection()
{
    // The writes below run OnChangeName and OnChangePath, which put the same text back into entry
    // i; with the flag down they leave m_bChanged alone.
    m_bUserEdit = FALSE;
    const int i = CurSel();
    if (i < 0 || i >= m_lstPaths.size()) {
        m_pNameEdit->clear();
        m_pPathEdit->clear();
        m_pNameEdit->setReadOnly(true);
        m_pPathEdit->setReadOnly(true);
        m_pBrowse->setEnabled(false);
    } else {
        m_pNameEdit->setText(m_pList->item(i)->text());
        m_pPathEdit->setText(m_lstPaths.at(i));
        m_pNameEdit->setReadOnly(false);
        m_pPathEdit->setReadOnly(false);
        m_pBrowse->setEnabled(true);
    }
    m_bUserEdit = TRUE;
}

void CAppListEditDlg::OnChangeName()
{
    const int i = CurSel();
    if (i < 0 || i >= m_lstNames.size())
        return;
    // The list box item has to follow m_lstNames, as ShowSelection reads the name from the item
    // but the path from m_lstPaths.
    m_pList->item(i)->setText(m_pNameEdit->text());
    m_lstNames[i] = m_pNameEdit->text();
    if (m_bUserEdit)
        m_bChanged = TRUE;
}

void CAppListEditDlg::OnChangePath()
{
    const int i = CurSel();
    if (i < 0 || i >= m_lstPaths.size())
        return;
    m_lstPaths[i] = m_pPathEdit->text();
    if (m_bUserEdit)
        m_bChanged = TRUE;
}

void CAppListEditDlg::OnBrowse()
{
    const int i = CurSel();
    QString strPath;
    if (i < 0 || !ChooseProgramFile(this, &strPath))
        return;
    m_lstPaths[i] = strPath;
    ShowSelection();
    // ShowSelection writes with m_bUserEdit down, so the change has to be flagged here.
    m_bChanged = TRUE;
    m_pNameEdit->setFocus();
}

LRESULT CAppListEditDlg::OnToolbarCommand(WPARAM wParam, LPARAM)
{
    switch (wParam) {
    case ID_APPLISTDLG_ADD: OnAdd(); break;
    case ID_APPLISTDLG_REMOVE: OnRemove(); break;
    case ID_APPLISTDLG_UP: OnMoveUp(); break;
    case ID_APPLISTDLG_DOWN: OnMoveDown(); break;
    default: break;
    }
    return 0;
}

void CAppListEditDlg::OnAdd()
{
    QString strPath;
    if (!ChooseProgramFile(this, &strPath))
        return;
    const QString strName = ApplicationTitle(strPath);
    // Both lists grow before the list box does, so a row change set off by the new item finds its
    // path.
    m_lstPaths.append(strPath);
    m_lstNames.append(strName);
    m_pList->addItem(strName);
    SetCurSel(m_pList->count() - 1);
    ShowSelection();
    m_bChanged = TRUE;
    m_pNameEdit->setFocus();
}

void CAppListEditDlg::OnRemove()
{
    const int i = CurSel();
    if (i < 0) {
        MessageBeep(MB_OK);
        return;
    }
    // takeItem hands the item over to the caller, who has to delete it.
    std::unique_ptr<QListWidgetItem>(m_pList->takeItem(i)).reset();
    m_lstPaths.removeAt(i);
    m_lstNames.removeAt(i);
    // The entry above takes over the selection: removing row 2 selects row 1, removing row 0
    // selects the new row 0, and an emptied list gives -1.
    SetCurSel(m_pList->count() > 0 ? std::max(i - 1, 0) : -1);
    // Called outright, because SetCurSel gives no signal when that row is already the current one.
    ShowSelection();
    m_bChanged = TRUE;
    if (m_pList->count() > 0)
        m_pNameEdit->setFocus();
    else
        m_pList->setFocus();
}

void CAppListEditDlg::MoveEntry(int i, int nTo)
{
    m_lstPaths.move(i, nTo);
    m_lstNames.move(i, nTo);
    // takeItem runs before the insertion, so nTo counts the rows without the moved one, just as
    // QStringList::move does. Moving row 0 to 1 in A, B, C gives B, A, C in all three.
    m_pList->insertItem(nTo, m_pList->takeItem(i));
    SetCurSel(nTo);
    m_bChanged = TRUE;
    m_pNameEdit->setFocus();
}

void CAppListEditDlg::OnMoveUp()
{
    const int i = CurSel();
    // Catches both no selection (-1) and the top row (0), so the target i - 1 is at least 0.
    if (i <= 0) {
        MessageBeep(MB_OK);
        return;
    }
    MoveEntry(i, i - 1);
}

void CAppListEditDlg::OnMoveDown()
{
    const int i = CurSel();
    // With three entries row 2 is refused, and with a single entry row 0 is, so the target i + 1
    // stays a valid row.
    if (i < 0 || i >= m_pList->count() - 1) {
        MessageBeep(MB_OK);
        return;
    }
    MoveEntry(i, i + 1);
}
