// The search dialog: its controls, the condition list and its buttons, the
// field tree and the panels, and its endings.

#include "catalog/search_dlg.h"

#include "app/draw_3d.h"
#include "app/res_images.h"
#include "catalog/condition_panels.h"
#include "catalog/header_bar_look.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "data/query_store.h"
#include "platform/core/msgbox.h"
#include "platform/core/syscolors.h"
#include "platform/core/winstyles.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// Where the item data and the kind of a condition row live in list 1149.
constexpr int kItemDataRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
// Where a field tree item keeps its field's id (0 on the two roots).
constexpr int kFieldRole = Qt::UserRole;

constexpr BarButton kQueryButtons[] = {{ID_QUERY_NEW, 0}, {ID_QUERY_DELETE, 1}};

// The raised panel behind the field tree, in client pixels.
const QRect kFieldPanel(5, 5, 162, 417);

// Auto-default is switched off because a push button in a QDialog has it on by default, and Enter
// would then press whichever button has the focus. With it off, Enter goes to the one button made
// the default in CreateControls. The text is read as UTF-8.
QPushButton* MakeButton(QWidget* pParent, UINT nID, const char* text, const QRect& rect)
{
    auto* pButton = new QPushButton(QString::fromUtf8(text), pParent);
    pButton->setObjectName(ControlName("button", nID));
    pButton->setGeometry(rect);
    pButton->setAutoDefault(false);
    return pButton;
}

// An index outside the list gives an empty icon, so an image list that is short or empty costs
// only the picture. The test for a negative index must come first, because the cast to size_t
// would turn -1 into a huge number.
QIcon ImageOf(const std::vector<QPixmap>& images, int nIndex)
{
    return nIndex >= 0 && size_t(nIndex) < images.size() ? QIcon(images[size_t(nIndex)]) : QIcon();
}

} // namespace

CSearchDlg::CSearchDlg(QWidget* pParent) : QDialog(pParent)
{
    setObjectName(ControlName("dialog", IDD_SEARCH));
    setWindowTitle(QStringLiteral("Search Condition"));
    setFixedSize(898, 432);
    CreateControls();
}

CSearchDlg::~CSearchDlg() = default;

void CSearchDlg::CreateControls()
{
    m_pFieldTree = new QTreeWidget(this);
    m_pFieldTree->setObjectName(ControlName("tree", IDC_SEARCH_FIELD_TREE));
    // The tree is 6 pixels smaller than the panel on each side: 5,5 with size 162 x 417 becomes
    // 11,11 with size 150 x 405. The rim left free is where paintEvent's edges show.
    m_pFieldTree->setGeometry(kFieldPanel.adjusted(6, 6, -6, -6));
    m_pFieldTree->setHeaderHidden(true);
    m_pFieldTree->setColumnCount(1);

    m_pKindTab = new QTabBar(this);
    m_pKindTab->setObjectName(ControlName("tab", IDC_SEARCH_KIND_TAB));
    m_pKindTab->setGeometry(175, 5, 570, 26);
    m_pKindTab->setExpanding(false);
    const std::vector<QPixmap> kinds = LoadResImageList(IDB_CONDITION_KINDS, 16);
    // The tab order must follow the values of ConditionType, because ShowPanel uses the type as a
    // tab index and OnTabChanged turns the index back into a type. count() is read before the tab
    // is added, so the three tabs take images 0, 1 and 2.
    for (UINT nText : {IDS_KIND_TEXT, IDS_KIND_NUMBER, IDS_KIND_DATE})
        m_pKindTab->addTab(ImageOf(kinds, m_pKindTab->count()), LoadResString(nText));
    // The page under the tabs, where the panels show.
    auto* pPage = new QFrame(this);
    // The frame is created before the panels, so as an earlier sibling it lies beneath them.
    pPage->setFrameShape(QFrame::StyledPanel);
    pPage->setGeometry(175, 30, 570, 196);

    m_pTextPanel = new CTextConditionPanel(this);
    m_pNumPanel = new CNumConditionPanel(this);
    m_pDatePanel = new CDateConditionPanel(this);
    // The three panels share one place and only one is visible at a time. The text panel is the
    // first, in step with tab 0. The casts give the braced list a single element type.
    for (CConditionPanel* pPanel : {static_cast<CConditionPanel*>(m_pTextPanel),
                                    static_cast<CConditionPanel*>(m_pNumPanel),
                                    static_cast<CConditionPanel*>(m_pDatePanel)}) {
        pPanel->setGeometry(177, 32, 566, 192);
        pPanel->setVisible(pPanel == m_pTextPanel);
    }

    m_wndList = new QTreeWidget(this);
    m_wndList->setObjectName(ControlName("list", IDC_SEARCH_LIST));
    m_wndList->setGeometry(175, 232, 570, 140);
    m_wndList->setRootIsDecorated(false);
    // Several rows may be selected for deleting or for a new conjunction. Updating and loading
    // into a panel work only with exactly one.
    m_wndList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_wndList->setColumnCount(4);
    m_wndList->setHeaderLabels({LoadResString(IDS_COLUMN_FIELD), LoadResString(IDS_COLUMN_OPERATION),
                                LoadResString(IDS_COLUMN_VALUE), LoadResString(IDS_COLUMN_CONDITION)});
    const int widths[] = {120, 64, 230, 64};
    for (int i = 0; i < 4; ++i)
        m_wndList->setColumnWidth(i, widths[i]);
    m_wndList->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    m_wndList->headerItem()->setTextAlignment(3, Qt::AlignCenter);

    m_pConjunctions = new QButtonGroup(this);
    const char* const conjunctions[] = {"AND", "OR", "AND NOT", "OR NOT"};
    const int xRadio[] = {175, 245, 310, 400};
    // The index i serves three purposes: it is the offset from IDC_SEARCH_AND, the button's id in
    // the group, and the index into ConditionConjunctions(). The order here must agree with that
    // list, for example 2 for AND NOT.
    for (int i = 0; i < 4; ++i) {
        auto* pRadio = new QRadioButton(QString::fromLatin1(conjunctions[i]), this);
        pRadio->setObjectName(ControlName("button", IDC_SEARCH_AND + UINT(i)));
        pRadio->setGeometry(xRadio[i], 378, 88, 22);
        m_pConjunctions->addButton(pRadio, i);
    }
    m_pAdd = MakeButton(this, IDC_SEARCH_ADD, "追加", QRect(175, 404, 90, 24));
    m_pUpdate = MakeButton(this, IDC_SEARCH_UPDATE, "更新", QRect(270, 404, 90, 24));
    m_pDelete = MakeButton(this, IDC_SEARCH_DELETE, "削除", QRect(365, 404, 90, 24));
    m_pDeleteAll = MakeButton(this, IDC_SEARCH_DELETE_ALL, "すべてを削除", QRect(460, 404, 110, 24));

    m_pOK = MakeButton(this, IDOK, "検索", QRect(755, 5, 135, 26));
    m_pOK->setDefault(true);
    m_pWithin = MakeButton(this, IDC_SEARCH_WITHIN, "絞込検索", QRect(755, 36, 135, 26));
    m_pCancel = MakeButton(this, IDCANCEL, "ｷｬﾝｾﾙ", QRect(755, 67, 135, 26));
    // The help button has no function.
    m_pHelp = MakeButton(this, IDC_SEARCH_HELP, "ﾍﾙﾌﾟ(&H)", QRect(755, 98, 135, 26));

    auto* pQueriesLabel = new QLabel(QStringLiteral("登録済ｸｴﾘｰ"), this);
    pQueriesLabel->setGeometry(755, 136, 80, 22);
    // The host is a member and a child of the dialog at once. Members are destroyed before the
    // QDialog base, so the host has left the list of children by the time the base deletes what
    // remains there.
    m_wndToolbarHost.setParent(this);
    m_wndToolbarHost.setObjectName(ControlName("static", IDC_SEARCH_TOOLBAR_HOST));
    m_wndToolbarHost.Create(WS_CHILD | WS_VISIBLE, QRect(838, 132, 52, 26), this, IDC_SEARCH_TOOLBAR_HOST);
    CreateBarToolBar(m_wndToolbar, &m_wndToolbarHost, IDC_SEARCH_TOOLBAR, IDB_QUERY_BAR, 2, kQueryButtons);
    m_pQueryList = new QListWidget(this);
    m_pQueryList->setObjectName(ControlName("list", IDC_SEARCH_QUERY_LIST));
    m_pQueryList->setGeometry(755, 160, 135, 146);
    // Long names are cut at the edge, as a list box does.
    m_pQueryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pNameLabel = new QLabel(QStringLiteral("ｸｴﾘ名："), this);
    pNameLabel->setGeometry(755, 310, 135, 20);
    m_pQueryName = new QLineEdit(this);
    m_pQueryName->setObjectName(ControlName("edit", IDC_SEARCH_QUERY_NAME));
    m_pQueryName->setGeometry(755, 330, 135, 24);
    m_pQueryName->setMaxLength(255);
    m_pSave = MakeButton(this, IDC_SEARCH_QUERY_SAVE, "ｸｴﾘ保存", QRect(755, 360, 135, 26));
    m_pAutoSave = new QCheckBox(QStringLiteral("ｸｴﾘ自動保存"), this);
    m_pAutoSave->setObjectName(ControlName("button", IDC_SEARCH_AUTO_SAVE));
    m_pAutoSave->setGeometry(755, 394, 135, 24);

    // The signals are connected last, so nothing set on the controls above runs a handler before
    // every control exists. The field tree and the tab drive each other: each handler moves the
    // other control with its signals blocked, which stops the change from coming back.
    connect(m_pFieldTree, &QTreeWidget::currentItemChanged, this, [this] { OnTreeSelChanged(); });
    connect(m_pFieldTree, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* pItem) { pItem->setIcon(0, ImageOf(LoadResImageList(IDB_FIELD_TREE, 16), 1)); });
    connect(m_pFieldTree, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* pItem) { pItem->setIcon(0, ImageOf(LoadResImageList(IDB_FIELD_TREE, 16), 0)); });
    connect(m_pKindTab, &QTabBar::currentChanged, this, [this](int nTab) { OnTabChanged(nTab); });
    connect(m_wndList, &QTreeWidget::itemSelectionChanged, this, [this] { OnListSelChanged(); });
    // idClicked comes only from a click and not from setChecked(), so code that checks a radio
    // button must set m_nConjunction itself, as OnInitDialog does.
    connect(m_pConjunctions, &QButtonGroup::idClicked, this, [this](int nID) { OnConjunction(nID); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pUpdate, &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_pDeleteAll, &QPushButton::clicked, this, [this] { OnDeleteAll(); });
    connect(m_pOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pWithin, &QPushButton::clicked, this, [this] { OnSearchWithin(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_pQueryList, &QListWidget::currentRowChanged, this, [this] { OnQueryListSelChange(); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { SaveQuery(); });
    // This also runs when code sets a different name, not only when the user types.
    connect(m_pQueryName, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
}

QWidget* CSearchDlg::GetControl(UINT nID) const
{
    switch (nID) {
    case IDC_SEARCH_FIELD_TREE: return m_pFieldTree;
    case IDC_SEARCH_KIND_TAB: return m_pKindTab;
    case IDC_SEARCH_LIST: return m_wndList;
    case IDC_SEARCH_ADD: return m_pAdd;
    case IDC_SEARCH_UPDATE: return m_pUpdate;
    case IDC_SEARCH_DELETE: return m_pDelete;
    case IDC_SEARCH_DELETE_ALL: return m_pDeleteAll;
    case IDC_SEARCH_QUERY_LIST: return m_pQueryList;
    case IDC_SEARCH_QUERY_NAME: return m_pQueryName;
    case IDC_SEARCH_QUERY_SAVE: return m_pSave;
    case IDC_SEARCH_AUTO_SAVE: return m_pAutoSave;
    case IDC_SEARCH_WITHIN: return m_pWithin;
    case IDC_SEARCH_HELP: return m_pHelp;
    case IDOK: return m_pOK;
    case IDCANCEL: return m_pCancel;
    default: break;
    }
    // The radio buttons are found by their offset: IDC_SEARCH_AND + 1 gives button 1, which is OR.
    if (nID >= IDC_SEARCH_AND && nID <= IDC_SEARCH_OR_NOT)
        return m_pConjunctions->button(int(nID - IDC_SEARCH_AND));
    return nullptr;
}

int CSearchDlg::DoModal()
{
    // The same object serves many runs. Were the flag left from the last one, done() would go
    // straight to the base class and skip saving the query, keeping the rows and storing the
    // check.
    m_bEnded = false;
    OnInitDialog();
    const int nResult = exec();
    // A result other than the two searches is reported as Cancel.
    return nResult == IDOK || nResult == int(IDC_SEARCH_WITHIN) ? nResult : IDCANCEL;
}

BOOL CSearchDlg::OnInitDialog()
{
    // Rows of the previous run are dropped here. What the list then shows is decided by
    // FillQueryList below: the rows of query m_nQueryID when it is found, otherwise none.
    m_wndList->clear();
    m_pConjunctions->button(0)->setChecked(true);
    m_nConjunction = 0;
    if (m_pDoc) {
        // The fields are filled before the first panel is shown and before the tree or a saved
        // query can ask for a field. Without a catalogue the panels are left as they are.
        for (CConditionPanel* pPanel : {static_cast<CConditionPanel*>(m_pTextPanel),
                                        static_cast<CConditionPanel*>(m_pNumPanel),
                                        static_cast<CConditionPanel*>(m_pDatePanel)})
            pPanel->FillFields(*m_pDoc);
    }
    ShowPanel(CONDITION_TEXT);
    FillFieldTree();
    FillQueryList();
    m_pAutoSave->setChecked(m_pDoc && m_pDoc->m_bQueryAutoSave != 0);
    // Needed at the end, because the steps above change the tab and the tree with their signals
    // blocked and so do not refresh the buttons in every case.
    UpdateButtons();
    return TRUE;
}

void CSearchDlg::FillFieldTree()
{
    // Clearing and refilling the tree would otherwise report changes of the current item, and
    // OnTreeSelChanged would switch the panel while the tree is half built.
    const QSignalBlocker block(m_pFieldTree);
    m_pFieldTree->clear();
    const std::vector<QPixmap> images = LoadResImageList(IDB_FIELD_TREE, 16);
    auto* pShown = new QTreeWidgetItem(m_pFieldTree, {LoadResString(IDS_SHOWN_FIELDS)});
    auto* pHidden = new QTreeWidgetItem(m_pFieldTree, {LoadResString(IDS_HIDDEN_FIELDS)});
    for (QTreeWidgetItem* pRoot : {pShown, pHidden}) {
        // Id 0 marks a root; OnTreeSelChanged ignores such items, so a click on a root leaves the
        // panel alone.
        pRoot->setData(0, kFieldRole, 0);
        pRoot->setIcon(0, ImageOf(images, 0));
    }
    if (m_pDoc) {
        // Both lists go through the same loop: the shown fields go under the first root with image
        // 2, the hidden ones under the second with image 3.
        for (const auto& [pList, pRoot, nImage] : {std::tuple{&m_pDoc->m_lstShownItems, pShown, 2},
                                                   std::tuple{&m_pDoc->m_lstHiddenItems, pHidden, 3}}) {
            for (const auto& pSortItem : *pList) {
                auto* pItem = new QTreeWidgetItem(pRoot, {pSortItem->strItemName});
                pItem->setData(0, kFieldRole, qlonglong(pSortItem->nItemID));
                pItem->setIcon(0, ImageOf(images, nImage));
            }
        }
    }
    pShown->setExpanded(true);
    // The icon is set by hand, because the blocked signals keep the itemExpanded handler from
    // changing it to the open image.
    pShown->setIcon(0, ImageOf(images, 1));
    SelectTreeField(ITEM_ORIGINAL_NAME);
}

// Moves the tree only, never the panel: signals are blocked, since the callers already have the
// field elsewhere and an echo through OnTreeSelChanged would set the panel again. The first match
// wins, with the shown fields searched before the hidden ones. An id that is not in the tree
// leaves the selection as it was.
void CSearchDlg::SelectTreeField(long nItemID)
{
    const QSignalBlocker block(m_pFieldTree);
    for (int r = 0; r < m_pFieldTree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* pRoot = m_pFieldTree->topLevelItem(r);
        for (int i = 0; i < pRoot->childCount(); ++i) {
            QTreeWidgetItem* pItem = pRoot->child(i);
            if (pItem->data(0, kFieldRole).toLongLong() == nItemID) {
                m_pFieldTree->setCurrentItem(pItem);
                m_pFieldTree->scrollToItem(pItem);
                return;
            }
        }
    }
}

// The tab index alone decides, not the panels' own visibility, so the tab must be switched before
// this is asked. The default also covers -1, a tab bar without a current tab.
CConditionPanel* CSearchDlg::GetVisiblePanel() const
{
    switch (m_pKindTab->currentIndex()) {
    case CONDITION_NUMBER: return m_pNumPanel;
    case CONDITION_DATE: return m_pDatePanel;
    default: return m_pTextPanel;
    }
}

void CSearchDlg::ShowPanel(ConditionType nType)
{
    {
        // Without the block, clicking a date field while the text tab is open would run
        // OnTabChanged, which would move the tree to the field last chosen in the date panel and
        // away from the one just clicked.
        const QSignalBlocker block(m_pKindTab);
        m_pKindTab->setCurrentIndex(nType);
    }
    m_pTextPanel->setVisible(nType == CONDITION_TEXT);
    m_pNumPanel->setVisible(nType == CONDITION_NUMBER);
    m_pDatePanel->setVisible(nType == CONDITION_DATE);
}

void CSearchDlg::OnTabChanged(int nTab)
{
    // The user changed the tab, so here the tree follows the panel: the field the newly shown
    // panel already has becomes the tree's current item. OnTreeSelChanged works in the opposite
    // direction.
    ShowPanel(ConditionType(nTab));
    SelectTreeField(GetVisiblePanel()->GetSelectedField());
    UpdateButtons();
}

void CSearchDlg::OnTreeSelChanged()
{
    const QTreeWidgetItem* pItem = m_pFieldTree->currentItem();
    const long nItemID = pItem ? long(pItem->data(0, kFieldRole).toLongLong()) : 0;
    if (nItemID == 0)
        return; // a root
    // The global function is named explicitly, because the class has a static member of the same
    // name that returns int, which does not convert to ConditionType by itself.
    const ConditionType nType = ::GetConditionType(nItemID);
    // ShowPanel must come first: GetVisiblePanel goes by the tab and would otherwise hand the
    // field to the panel of the old type.
    ShowPanel(nType);
    GetVisiblePanel()->SelectField(nItemID);
    UpdateButtons();
}

LRESULT CSearchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // In this window UM_SEARCH_ID_NOTIFY carries a field id in lParam, and the tree follows it.
    // DeleteQuery sends the same message to the main window with a query id in wParam, so the two
    // uses must be kept apart.
    switch (message) {
    case UM_CONDITION_EDITED: UpdateButtons(); return 0;
    case UM_SEARCH_ID_NOTIFY: SelectTreeField(long(lParam)); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CSearchDlg::UpdateButtons()
{
    // The panels report their first values while the dialog is still
    // being built.
    if (!m_pSave)
        return;
    // m_pSave, tested above, is created after the other controls used below, so once it exists
    // they do too. A control newly used here must be created before it in CreateControls.
    const bool bValue = !GetVisiblePanel()->IsValueEmpty();
    const int nSelected = int(m_wndList->selectedItems().size());
    const bool bRows = m_wndList->topLevelItemCount() > 0;
    m_pAdd->setEnabled(bValue);
    // Update needs a value to write and one clear target, so two selected rows disable it while
    // Delete stays enabled.
    m_pUpdate->setEnabled(bValue && nSelected == 1);
    m_pDelete->setEnabled(nSelected > 0);
    m_pDeleteAll->setEnabled(bRows);
    m_pOK->setEnabled(bRows);
    m_pWithin->setEnabled(bRows);
    m_pSave->setEnabled(bRows && !m_pQueryName->text().isEmpty());
}

// --- the condition list --------------------------------------------------

void CSearchDlg::SetListRow(QTreeWidgetItem* pItem, const ConditionRow& row)
{
    pItem->setText(0, row.strLabel);
    pItem->setText(1, row.strOperation);
    pItem->setText(2, row.strValue);
    pItem->setText(3, row.strConjunction);
    pItem->setTextAlignment(1, Qt::AlignCenter);
    pItem->setTextAlignment(3, Qt::AlignCenter);
    // The item itself holds the whole row: four texts, the item data and the kind. No second list
    // runs beside it, so whatever is written here must be read back in ListRow, or it is lost when
    // the rows are saved or searched.
    pItem->setData(0, kItemDataRole, qulonglong(row.dwItemData));
    pItem->setData(0, kKindRole, row.nImage);
    pItem->setIcon(0, ImageOf(LoadResImageList(IDB_CONDITION_KINDS, 16), row.nImage));
}

ConditionRow CSearchDlg::ListRow(const QTreeWidgetItem* pItem) const
{
    ConditionRow row;
    row.strLabel = pItem->text(0);
    row.strOperation = pItem->text(1);
    row.strValue = pItem->text(2);
    row.strConjunction = pItem->text(3);
    row.dwItemData = DWORD(pItem->data(0, kItemDataRole).toULongLong());
    row.nImage = pItem->data(0, kKindRole).toInt();
    return row;
}

ConditionList CSearchDlg::GetListRows() const
{
    ConditionList rows;
    for (int i = 0; i < m_wndList->topLevelItemCount(); ++i)
        rows.push_back(ListRow(m_wndList->topLevelItem(i)));
    return rows;
}

void CSearchDlg::AppendListRow(const ConditionRow& row)
{
    // Creating the item with the tree as its parent appends it and makes the tree its owner.
    SetListRow(new QTreeWidgetItem(m_wndList), row);
}

// Reads the controls of the visible panel first and then asks for the value in its stored form.
// The conjunction is left empty, because it belongs to the row's place in the list and is set by
// the callers.
std::optional<ConditionRow> CSearchDlg::BuildRowFromPanel()
{
    CConditionPanel* pPanel = GetVisiblePanel();
    pPanel->UpdateData(TRUE);
    const std::optional<QString> value = pPanel->GetStoredValue();
    const long nItemID = pPanel->GetSelectedField();
    if (!value || nItemID < 0) {
        // A number beyond 32 bits, or text that is no number of the radix.
        MessageBeep(MB_SIMPLEBEEP);
        return std::nullopt;
    }
    ConditionRow row;
    row.strLabel = pPanel->GetFieldText();
    row.nImage = pPanel->GetType();
    row.dwItemData = MakeConditionItemData(nItemID, pPanel->IsCaseSensitive());
    row.strOperation = pPanel->GetOperationText();
    row.strValue = *value;
    return row;
}

// The conjunction plays no part: a condition already listed with OR is still a duplicate when it
// is offered with AND.
bool CSearchDlg::IsDuplicate(const ConditionRow& row) const
{
    for (const ConditionRow& other : GetListRows()) {
        if (other.strLabel == row.strLabel && other.strOperation == row.strOperation &&
            other.strValue == row.strValue)
            return true;
    }
    return false;
}

void CSearchDlg::OnAdd()
{
    // A row's conjunction joins it to the row after it, and the last row has none. Adding B with
    // OR chosen to a list that holds only A writes OR into A and leaves B empty. A duplicate is
    // passed over without a message, and then the old last row must not be touched either.
    m_nConjunction = m_pConjunctions->checkedId();
    const std::optional<ConditionRow> row = BuildRowFromPanel();
    if (row && !IsDuplicate(*row)) {
        const int nCount = m_wndList->topLevelItemCount();
        if (nCount > 0)
            m_wndList->topLevelItem(nCount - 1)->setText(3, ConditionConjunctions().value(m_nConjunction));
        AppendListRow(*row);
    }
    UpdateButtons();
}

void CSearchDlg::OnUpdate()
{
    const QList<QTreeWidgetItem*> selected = m_wndList->selectedItems();
    if (selected.size() == 1) {
        const std::optional<ConditionRow> row = BuildRowFromPanel();
        if (row && !IsDuplicate(*row)) {
            ConditionRow updated = *row;
            // The row keeps its place, so it keeps the link to the row after it; the panel's row
            // has no conjunction and would erase it.
            updated.strConjunction = selected.front()->text(3);
            const QSignalBlocker block(m_wndList);
            SetListRow(selected.front(), updated);
        }
    }
    UpdateButtons();
}

void CSearchDlg::OnDelete()
{
    // Index and count are read anew for each item, because every removal shifts the rows. With A,
    // B, C and both B and C selected, taking B changes no text; C is then at index 1 of 2, so A
    // becomes the last row and loses its conjunction. The other order ends the same way.
    // takeTopLevelItem gives up ownership, hence the unique_ptr.
    for (QTreeWidgetItem* pItem : m_wndList->selectedItems()) {
        const int nIndex = m_wndList->indexOfTopLevelItem(pItem);
        const int nCount = m_wndList->topLevelItemCount();
        std::unique_ptr<QTreeWidgetItem> pTaken(m_wndList->takeTopLevelItem(nIndex));
        // The row before the deleted last one becomes the last: no conjunction.
        if (nIndex == nCount - 1 && nCount >= 2)
            m_wndList->topLevelItem(nIndex - 1)->setText(3, QString());
    }
    UpdateButtons();
}

void CSearchDlg::OnDeleteAll()
{
    m_wndList->clear();
    UpdateButtons();
}

// A click does two things: it sets the conjunction for the next row added and rewrites that of the
// selected rows. The last row is skipped, since nothing follows it to be joined.
void CSearchDlg::OnConjunction(int nConjunction)
{
    m_nConjunction = nConjunction;
    const int nLast = m_wndList->topLevelItemCount() - 1;
    for (QTreeWidgetItem* pItem : m_wndList->selectedItems()) {
        if (m_wndList->indexOfTopLevelItem(pItem) != nLast)
            pItem->setText(3, ConditionConjunctions().value(nConjunction));
    }
    UpdateButtons();
}

void CSearchDlg::OnListSelChanged()
{
    const QList<QTreeWidgetItem*> selected = m_wndList->selectedItems();
    if (selected.size() == 1) {
        const ConditionRow row = ListRow(selected.front());
        if (row.dwItemData != 0) {
            // The tab is switched first, so that GetVisiblePanel returns the panel that fits the
            // row's field. The cast is needed because the member GetConditionType returns int.
            ShowPanel(ConditionType(GetConditionType(row.ItemID())));
            CConditionPanel* pPanel = GetVisiblePanel();
            pPanel->SelectField(row.ItemID());
            // The part of the item data above the low 16 bits is passed with the value: 0x00010005
            // would pass 1. BuildRowFromPanel packs the field id and the case setting into this
            // one number.
            pPanel->SetValue(row.strValue, int(row.dwItemData >> 16));
            pPanel->SetOperation(row.strOperation);
        }
    }
    UpdateButtons();
}

// --- endings ---------------------------------------------------------------

void CSearchDlg::StoreAutoSave()
{
    // The check is stored in the database, so there is nowhere to put it while none is open. A
    // database error is shown but does not keep the dialog from ending.
    if (!m_pDoc || !m_pDoc->m_bDatabaseOpen)
        return;
    try {
        CQueryStore(*m_pDoc).SetAutoSave(m_pAutoSave->isChecked());
    } catch (const CDaoException& e) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
}

// Both searches end here. The query is saved and the rows are copied while the list still holds
// them. An empty query name or a database error in SaveQuery does not stop the search.
void CSearchDlg::EndWithSearch(int nResult)
{
    if (m_pAutoSave->isChecked())
        SaveQuery();
    m_wndConditionList = GetListRows();
    StoreAutoSave();
    // Set before the base call, so that a further done() goes straight to the base class and does
    // not save a second time. Naming QDialog::done also avoids the override.
    m_bEnded = true;
    QDialog::done(nResult);
}

void CSearchDlg::OnOK()
{
    EndWithSearch(IDOK);
}

void CSearchDlg::OnSearchWithin()
{
    EndWithSearch(int(IDC_SEARCH_WITHIN));
}

void CSearchDlg::OnCancel()
{
    StoreAutoSave();
    m_bEnded = true;
    QDialog::done(IDCANCEL);
}

void CSearchDlg::reject()
{
    // Escape and the window's close button end as Cancel does.
    OnCancel();
}

// Catches endings that do not come from this dialog's buttons, such as QDialog::accept(), and
// sends them through the same steps. Once those steps have run, only the base class is called.
void CSearchDlg::done(int nResult)
{
    if (m_bEnded) {
        QDialog::done(nResult);
        return;
    }
    if (nResult == IDOK || nResult == int(IDC_SEARCH_WITHIN))
        EndWithSearch(nResult);
    else
        OnCancel();
}

void CSearchDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The raised panel behind the field tree.
    QPainter painter(this);
    // Two nested frames make the edge: the outer one on 5,5 with size 162 x 417, the inner one a
    // pixel further in on 6,6 with size 160 x 415. The tree, a child widget, is drawn over the
    // middle afterwards.
    const QRect rc = kFieldPanel;
    painter.fillRect(rc, GetSysQColor(COLOR_BTNFACE));
    Draw3dRect(&painter, rc, GetSysQColor(COLOR_3DLIGHT), GetSysQColor(COLOR_3DDKSHADOW));
    Draw3dRect(&painter, rc.adjusted(1, 1, -1, -1), GetSysQColor(COLOR_3DHILIGHT), GetSysQColor(COLOR_3DSHADOW));
}
