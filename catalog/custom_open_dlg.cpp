/*
 * Lets the user gather files from an embedded Qt file browser into a list and hands that list on
 * when the import starts. DoModal sets the dialog up, runs it and reports whether Start was used.
 * Names from the browser, a whole folder and dropped files end up in AddFileToList, which refuses
 * folders, missing files and doubles. The check for doubles relies on m_listedFiles, an index that
 * follows the signals of the list's model. OnStartImport turns the rows into m_lstFiles and closes
 * the dialog through the same reject() as Cancel.
 */
#include "catalog/custom_open_dlg.h"

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/drop_list_ctrl.h"
#include "app/frame_relay_static.h"
#include "app/help_page.h"
#include "app/res_images.h"
#include "app/settings/settings_globals.h"
#include "app/file_dialog_filters.h"
#include "data/field_items.h"
#include "data/register_prepare.h"
#include "fileview/paths/path_names.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/win_app.h"
#include "platform/core/msgbox.h"
#include "platform/core/winstyles.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/strings.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTimerMs = 300;
constexpr int kIconSize = 16;

// Column order of the chosen-files list.
enum Column { ColName = 0, ColFolder, ColSize, ColKind, ColModified, ColumnCount };

// "folder/name", with one "/" between them.
QString JoinPath(const QString& strFolder, const QString& strName)
{
    return strFolder.endsWith(QLatin1Char('/')) ? strFolder + strName : strFolder + QLatin1Char('/') + strName;
}

// A name from the name box as a path: taken as it stands when absolute,
// else inside strFolder.
QString PathOfName(const QString& strFolder, const QString& strName)
{
    return QDir::isAbsolutePath(strName) ? strName : JoinPath(strFolder, strName);
}

// The names in the browser's name box: several selected names stand there
// each in double quotes; anything else is one name. One chosen name is
// written as it stands, so a text that names an existing entry of strFolder
// is that name, double quotes and all.
QStringList NamesInNameBox(const QString& strText, const QString& strFolder)
{
    if (!strText.contains(QLatin1Char('"')) || QFileInfo::exists(PathOfName(strFolder, strText)))
        return {strText};
    QStringList names;
    const QStringList pieces = strText.split(QLatin1Char('"'));
    // Cut at the quotes, the odd pieces are the ones that stood inside them. "a.txt" "b.txt"
    // splits into an empty piece, a.txt, a blank, b.txt and an empty piece, so indexes 1 and 3 are
    // taken. A pair of quotes with nothing between gives no name, so the list can be empty.
    for (qsizetype i = 1; i < pieces.size(); i += 2) {
        if (!pieces.at(i).isEmpty())
            names << pieces.at(i);
    }
    return names;
}

QPushButton* MakeButton(const QString& strText, UINT nID, QWidget* pParent)
{
    auto* pButton = new QPushButton(strText, pParent);
    pButton->setObjectName(ControlName("button", nID));
    pButton->setAutoDefault(false);
    return pButton;
}

} // namespace

// Qt's file dialog as the browser part: it lives inside our dialog, and its
// open and cancel actions come to us instead of closing it. A typed folder
// is still entered, as the browser does on its own.
class CCustomOpenDlg::CExplorerPart : public QFileDialog {
public:
    CExplorerPart(CCustomOpenDlg* pOwner, const QStringList& nameFilters)
        : QFileDialog(pOwner)
        , m_pOwner(pOwner)
    {
        setObjectName(ControlName("static", IDC_OPEN_EXPLORER));
        // A native dialog could not be embedded and has no child widgets to find. Qt::Widget then
        // makes this dialog, otherwise a window of its own, a plain child that the layout can
        // place.
        setOption(QFileDialog::DontUseNativeDialog);
        setWindowFlags(Qt::Widget);
        setFileMode(QFileDialog::ExistingFiles);
        setAcceptMode(QFileDialog::AcceptOpen);
        setSizeGripEnabled(false);
        setNameFilters(nameFilters);
        // The browser's own Open and Cancel buttons: Start and our Cancel
        // take their places.
        if (auto* pButtons = findChild<QWidget*>(QStringLiteral("buttonBox")))
            pButtons->hide();
        if (QLineEdit* pName = NameBox())
            pName->installEventFilter(this);
    }

    // Found on each call by the object name that Qt gives it inside its dialog. The result can be
    // null, and the callers test for that.
    QLineEdit* NameBox() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    void accept() override
    {
        const QString strFolder = directory().absolutePath();
        const QStringList names = NamesInNameBox(NameBox() ? NameBox()->text() : QString(), strFolder);
        // An empty name is left out of the folder test, because joined to strFolder it names the
        // folder itself: "/pics" and "" give "/pics/". Several names, or none, go on to
        // OnFileNameOK.
        if (names.size() == 1 && !names.first().isEmpty()) {
            const QString strPath = PathOfName(strFolder, names.first());
            if (QFileInfo(strPath).isDir()) {
                QFileDialog::accept(); // enters the folder and stays open
                return;
            }
        }
        m_pOwner->OnFileNameOK();
    }
    void reject() override { m_pOwner->reject(); }

protected:
    // Enter in the name box is the browser's open action, never the
    // dialog's default button.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == NameBox() && pEvent->type() == QEvent::KeyPress) {
            const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
            if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
                accept();
                return true;
            }
        }
        return QFileDialog::eventFilter(pWatched, pEvent);
    }

private:
    CCustomOpenDlg* m_pOwner;
};

// m_wndGroupSource has no parent and belongs to the unique_ptr. It is a hidden store: what it
// holds when DoModal runs is copied into the visible group combo by OnInitDone.
CCustomOpenDlg::CCustomOpenDlg(const QStringList& nameFilters, QWidget* pParentWnd)
    : QDialog(pParentWnd)
    , m_wndGroupSource(std::make_unique<QComboBox>())
{
    m_wndGroupSource->setObjectName(ControlName("combo", IDC_GROUP_SOURCE));
    m_wndGroupSource->hide();
    CreateControls(nameFilters);
}

// m_listedFiles is destroyed before the base class deletes the child widgets. A model signal
// raised during that deletion would reach the lambdas of TrackListedFiles with the index gone, so
// they are cut off first.
CCustomOpenDlg::~CCustomOpenDlg()
{
    m_timer.stop();
    // The list goes with the dialog's children, after the index of its rows.
    if (m_wndList)
        m_wndList->model()->disconnect(this);
}

void CCustomOpenDlg::CreateControls(const QStringList& nameFilters)
{
    m_pExplorer = new CExplorerPart(this, nameFilters);
    // The browser enters folders by many ways (a double-click, a typed path,
    // back, the address list), and only some of them announce it; its model
    // moving to another root is the one sign that every way gives.
    connect(m_pExplorer, &QFileDialog::directoryEntered, this, [this] { OnFolderChange(); });
    if (auto* pModel = m_pExplorer->findChild<QFileSystemModel*>())
        connect(pModel, &QFileSystemModel::rootPathChanged, this, [this] { OnFolderChange(); });
    // UpdateControls uses the buttons and the list created further down, so the name box text must
    // not change before they exist.
    if (QLineEdit* pName = m_pExplorer->NameBox())
        connect(pName, &QLineEdit::textChanged, this, [this] { UpdateControls(); });

    m_pStart = MakeButton(QStringLiteral("取込開始"), IDC_START_IMPORT, this);
    m_pStart->setDefault(true);
    m_pCancel = MakeButton(QStringLiteral("ｷｬﾝｾﾙ"), IDCANCEL, this);
    m_pDirectory = MakeButton(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ..."), IDC_OPEN_DIRECTORY, this);
    m_pDirectory->setEnabled(false);
    m_pFilter = MakeButton(QStringLiteral("ﾌｨﾙﾀ..."), IDC_OPEN_FILTER, this);
    m_pAdd = MakeButton(QStringLiteral("追加"), IDC_ADD_FILE, this);
    m_pAddAll = MakeButton(QStringLiteral("すべてを追加"), IDC_ADD_ALL, this);
    m_pRemove = MakeButton(QStringLiteral("削除"), IDC_REMOVE_FILE, this);
    m_pRemoveAll = MakeButton(QStringLiteral("すべてを削除"), IDC_REMOVE_ALL, this);
    m_pHelp = MakeButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), IDC_OPEN_HELP, this);
    connect(m_pStart, &QPushButton::clicked, this, [this] { OnStartImport(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_pFilter, &QPushButton::clicked, this, [this] { OnFilter(); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pAddAll, &QPushButton::clicked, this, [this] { OnAddAll(); });
    connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_pRemoveAll, &QPushButton::clicked, this, [this] { OnRemoveAll(); });
    connect(m_pHelp, &QPushButton::clicked, this, [this] { OpenHelpPage(this); });

    m_pGroupCombo = new QComboBox(this);
    m_pGroupCombo->setObjectName(ControlName("combo", IDC_IMPORT_GROUP));
    m_pGroupCombo->setMinimumWidth(160);
    connect(m_pGroupCombo, &QComboBox::activated, this, [this] { OnGroupSelEndOk(); });

    m_wndToolbarHolder = new CMainFrameRelayStatic(this);
    m_wndToolbarHolder->setObjectName(ControlName("static", IDC_OPEN_TOOLBAR_HOLDER));
    m_wndToolbarHolder->SetDlgCtrlID(IDC_OPEN_TOOLBAR_HOLDER);
    // Room for both buttons, so that the toolbar never folds one away.
    m_wndToolbarHolder->setFixedSize(2 * (kIconSize + 16), kIconSize + 12);

    m_wndList = new CDropListCtrl(this);
    m_wndList->setObjectName(ControlName("list", IDC_IMPORT_LIST));

    auto* pSideButtons = new QVBoxLayout;
    for (QPushButton* pButton : {m_pStart, m_pCancel, m_pDirectory, m_pFilter})
        pSideButtons->addWidget(pButton);
    pSideButtons->addStretch();
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(m_pExplorer, 1);
    pTop->addLayout(pSideButtons);

    auto* pAddRow = new QHBoxLayout;
    pAddRow->addWidget(m_pAdd);
    pAddRow->addWidget(m_pAddAll);
    pAddRow->addSpacing(12);
    pAddRow->addWidget(new QLabel(QStringLiteral("追加するｸﾞﾙｰﾌﾟ:"), this));
    pAddRow->addWidget(m_pGroupCombo);
    pAddRow->addStretch();
    pAddRow->addWidget(m_wndToolbarHolder);

    auto* pListButtons = new QVBoxLayout;
    for (QPushButton* pButton : {m_pRemove, m_pRemoveAll, m_pHelp})
        pListButtons->addWidget(pButton);
    pListButtons->addStretch();
    auto* pListRow = new QHBoxLayout;
    pListRow->addWidget(m_wndList, 1);
    pListRow->addLayout(pListButtons);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop, 3);
    pLayout->addLayout(pAddRow);
    pLayout->addLayout(pListRow, 2);
    CreateStatusBar();
    pLayout->addWidget(m_wndStatus);
    resize(720, 620);
}

// Start closes the dialog through reject() like Cancel, so exec() gives the same result for both
// and m_bStartImport decides instead. Call it once per object: OnInitDialog creates a toolbar and
// makes connections on each run.
int CCustomOpenDlg::DoModal()
{
    OnInitDialog();
    OnInitDone();
    exec();
    m_timer.stop();
    return m_bStartImport ? IDOK : IDCANCEL;
}

BOOL CCustomOpenDlg::OnInitDialog()
{
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_strTitle);
    m_wndList->DragAcceptFiles(TRUE);

    m_wndToolbar = new CCmdUIToolBarCtrl;
    m_wndToolbar->setObjectName(ControlName("toolbar", IDC_OPEN_TOOLBAR));
    m_wndToolbar->Create(WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT,
                         QRect(QPoint(0, 0), m_wndToolbarHolder->size()), m_wndToolbarHolder, IDC_OPEN_TOOLBAR);
    m_wndToolbar->SetBitmapSize(QSize(kIconSize, kIconSize));
    m_wndToolbar->AddBitmap(2, IDB_OPEN_VIEW_BUTTONS);
    // The check group makes the two views exclusive. Details starts checked because SetUpList
    // hides no column. The images stand in the strip the other way round from the buttons, hence
    // iBitmap 1 before 0.
    TBBUTTON buttons[2];
    buttons[0].iBitmap = 1;
    buttons[0].idCommand = int(ID_OPENDLG_VIEW_SMALLICONS);
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[0].fsStyle = TBSTYLE_CHECKGROUP;
    buttons[1].iBitmap = 0;
    buttons[1].idCommand = int(ID_OPENDLG_VIEW_DETAILS);
    buttons[1].fsState = TBSTATE_ENABLED | TBSTATE_CHECKED;
    buttons[1].fsStyle = TBSTYLE_CHECKGROUP;
    m_wndToolbar->AddButtons(2, buttons);

    SetUpList();

    // m_nFilterIndex counts from 1: 3 picks nameFilters()[2], while 0 and 1 both pick the first.
    // Past the end, value() gives an empty string in place of an out-of-range access.
    m_pExplorer->selectNameFilter(m_pExplorer->nameFilters().value(std::max(0, m_nFilterIndex - 1)));
    if (!m_strInitialFolder.isEmpty())
        m_pExplorer->setDirectory(m_strInitialFolder);
    // Called by hand, since a browser already in its starting folder sends no signal, and
    // m_strFolder must hold a folder before files are added.
    OnFolderChange();

    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    m_timer.start(kTimerMs);
    RefreshFileCount();
    UpdateControls();
    return TRUE;
}

void CCustomOpenDlg::SetUpList()
{
    // The kinds' small images, cut from one strip.
    m_imageList = LoadResBitmap(IDB_FILE_KIND_ICONS);
    m_wndList->setIconSize(QSize(kIconSize, kIconSize));
    m_wndList->setRootIsDecorated(false);
    m_wndList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_wndList->setColumnCount(ColumnCount);
    m_wndList->setHeaderLabels({LoadResString(IDS_IMPORT_COLUMN_NAME), LoadResString(IDS_IMPORT_COLUMN_FOLDER),
                                LoadResString(IDS_IMPORT_COLUMN_SIZE), LoadResString(IDS_IMPORT_COLUMN_KIND),
                                LoadResString(IDS_IMPORT_COLUMN_MODIFIED)});
    m_wndList->headerItem()->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
    const int widths[ColumnCount] = {120, 120, 60, 80, 120};
    for (int c = 0; c < ColumnCount; ++c)
        m_wndList->setColumnWidth(c, widths[c]);
    connect(m_wndList, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
    // Must come before the first row: a row inserted earlier would be missing from m_listedFiles
    // and could be added twice.
    TrackListedFiles();
}

namespace {

// A row's file as one key: its folder and name as the row shows them.
QString ListedFileKey(const QString& strFolder, const QString& strName)
{
    // A NUL cannot occur in a path, so it keeps the parts apart: without it, folder "/a" with "bc"
    // and folder "/ab" with "c" would share a key.
    return strFolder + QChar(u'\0') + strName;
}

} // namespace

void CCustomOpenDlg::TrackListedFiles()
{
    // Kept with the rows whoever adds or removes them, so that a folder of
    // many thousand files is added in time that grows with their number
    // only, not with its square.
    const QAbstractItemModel* pModel = m_wndList->model();
    // Reads the key from the row's texts, so folder and name must be set before the row is
    // inserted and left alone afterwards; otherwise the key removed is not the one counted.
    auto keyOf = [this](int nRow) {
        const QTreeWidgetItem* pItem = m_wndList->topLevelItem(nRow);
        return ListedFileKey(pItem->text(ColFolder), pItem->text(ColName));
    };
    connect(pModel, &QAbstractItemModel::rowsInserted, this, [this, keyOf](const QModelIndex& parent, int nFirst, int nLast) {
        if (parent.isValid())
            return;
        // Counts instead of marking presence, so that if a file stands in two rows, removing one
        // keeps it listed.
        for (int nRow = nFirst; nRow <= nLast; ++nRow)
            ++m_listedFiles[keyOf(nRow)];
    });
    // The signal before the removal is used because the texts of the rows can still be read then.
    connect(pModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, keyOf](const QModelIndex& parent, int nFirst, int nLast) {
                if (parent.isValid())
                    return;
                for (int nRow = nFirst; nRow <= nLast; ++nRow) {
                    const auto it = m_listedFiles.find(keyOf(nRow));
                    if (it != m_listedFiles.end() && --it.value() <= 0)
                        m_listedFiles.erase(it);
                }
            });
    // QTreeWidget::clear() resets the model and does not announce single rows, so the index is
    // emptied as a whole. OnRemoveAll and OnStartImport depend on this.
    connect(pModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_listedFiles.clear(); });
}

void CCustomOpenDlg::OnInitDone()
{
    // The groups, as the catalogue window gave them, none chosen.
    m_pGroupCombo->clear();
    for (int i = 0; i < m_wndGroupSource->count(); ++i)
        m_pGroupCombo->addItem(m_wndGroupSource->itemText(i), m_wndGroupSource->itemData(i));
    // Adding the first item to an empty QComboBox makes it current, so the choice is taken back.
    // Changes made here do not fire activated, and m_nGroupID keeps its value until the user picks
    // a group.
    m_pGroupCombo->setCurrentIndex(-1);
}

void CCustomOpenDlg::CreateStatusBar()
{
    m_wndStatus = new QWidget(this);
    m_wndStatus->setObjectName(ControlName("status", IDC_OPEN_STATUS));
    auto* pParts = new QHBoxLayout(m_wndStatus);
    pParts->setContentsMargins(0, 0, 0, 0);
    pParts->setSpacing(2);
    // Parts ending at a quarter, a half and the whole width.
    const int stretch[3] = {1, 1, 2};
    for (int i = 0; i < 3; ++i) {
        m_statusParts[i] = new QLabel(m_wndStatus);
        m_statusParts[i]->setObjectName(ControlName("status", IDC_OPEN_STATUS) + QStringLiteral("_%1").arg(i));
        m_statusParts[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_statusParts[i]->setTextFormat(Qt::PlainText);
        // Lets a part shrink below the width of its text. Otherwise a long database path would
        // force the part wider than its share.
        m_statusParts[i]->setMinimumWidth(1);
        pParts->addWidget(m_statusParts[i], stretch[i]);
    }
    m_statusParts[0]->setText(LoadResString(IDS_IMPORT_COUNT).replace(QLatin1String("%d"), QStringLiteral("0")));
}

void CCustomOpenDlg::RefreshFileCount()
{
    m_statusParts[0]->setText(LoadResString(IDS_IMPORT_COUNT)
                                  .replace(QLatin1String("%d"), QString::number(m_wndList->topLevelItemCount())));
    m_statusParts[1]->setText(
        LoadResString(IDS_TOTAL_RECORD_COUNT).replace(QLatin1String("%d"), QString::number(m_nRecordCount)));
    m_statusParts[2]->setText(LoadResString(IDS_IMPORT_DATABASE_NAME).replace(QLatin1String("%s"), g_strDatabasePath));
    UpdateControls();
}

void CCustomOpenDlg::OnFolderChange()
{
    // absolutePath() ends with a slash only for a root folder, so "/pics" becomes "/pics/" and "/"
    // stays.
    m_strFolder = m_pExplorer->directory().absolutePath();
    if (!m_strFolder.endsWith(QLatin1Char('/')))
        m_strFolder += QLatin1Char('/');
}

QFileDialog* CCustomOpenDlg::GetExplorer() const
{
    return m_pExplorer;
}

QLineEdit* CCustomOpenDlg::GetFileNameBox() const
{
    return m_pExplorer->NameBox();
}

void CCustomOpenDlg::UpdateControls()
{
    const int nRows = m_wndList->topLevelItemCount();
    const QLineEdit* pName = GetFileNameBox();
    m_pStart->setEnabled(nRows > 0);
    m_pRemoveAll->setEnabled(nRows > 0);
    m_pRemove->setEnabled(!m_wndList->selectedItems().isEmpty());
    m_pAdd->setEnabled(pName && !pName->text().isEmpty());
    m_pAddAll->setEnabled(true);
    m_pDirectory->setEnabled(false);
}

// No signal of row insertion or removal leads to UpdateControls. The tick picks up rows that came
// or went without RefreshFileCount, about 300 ms late at most while the interface is idle.
void CCustomOpenDlg::OnTimer()
{
    UpdateControls();
}

BOOL CCustomOpenDlg::OnFileNameOK()
{
    OnAdd();
    return TRUE; // the dialog stays open
}

void CCustomOpenDlg::OnAdd()
{
    const QLineEdit* pName = GetFileNameBox();
    const QString strText = pName ? pName->text() : QString();
    if (strText.isEmpty())
        return;
    for (const QString& strName : NamesInNameBox(strText, m_strFolder))
        AddFileToList(PathOfName(m_strFolder, strName));
    RefreshFileCount();
}

void CCustomOpenDlg::OnAddAll()
{
    if (m_strFolder.isEmpty())
        return;
    const QString strPattern = GetFilterPattern();
    // Reads the folder itself, hidden files included and subfolders left out, whatever is selected
    // in the browser. AddFileToList skips files already listed, so a second press adds just the
    // new ones.
    const QFileInfoList entries = QDir(m_strFolder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir() && MatchExtensionFilter(entry.fileName(), strPattern))
            AddFileToList(JoinPath(m_strFolder, entry.fileName()));
    }
    RefreshFileCount();
}

QString CCustomOpenDlg::GetFilterPattern() const
{
    return FilterPatternOf(m_pExplorer->selectedNameFilter());
}

BOOL CCustomOpenDlg::AddFileToList(const QString& strPath)
{
    const QFileInfo info(strPath);
    // A file whose status cannot be read, and a folder, is not listed.
    if (!info.exists() || info.isDir()) {
        MessageBeep(MB_SIMPLEBEEP);
        return TRUE;
    }
    // Splits at the last slash: "/pics/a.jpg" gives "/pics" and "a.jpg". For "/a.jpg" the left
    // part is empty, so the folder is set to "/" and JoinPath can later rebuild the same path.
    const qsizetype nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    const QString strName = strPath.mid(nSlash + 1);
    QString strFolder = nSlash >= 0 ? strPath.left(nSlash) : QString();
    if (strFolder.isEmpty() && nSlash == 0)
        strFolder = QStringLiteral("/");
    if (IsInList(strName, strFolder))
        return TRUE;

    // The row gets its texts before it joins the list, because the rowsInserted handler reads
    // folder and name at once. addTopLevelItem then makes the list its owner.
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(ColName, strName);
    if (!m_imageList.isNull())
        pItem->setIcon(ColName, QIcon(m_imageList.copy(GetFileKind(strPath) * kIconSize, 0, kIconSize, kIconSize)));
    pItem->setText(ColFolder, strFolder);
    // Whole kilobytes, rounded down but at least 1: 5000 bytes show as 4 KB, 300 bytes or an empty
    // file as 1 KB.
    pItem->setText(ColSize, QStringLiteral("%1 KB").arg(std::max<qint64>(1, info.size() / 1024)));
    pItem->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
    const qsizetype nDot = strName.lastIndexOf(QLatin1Char('.'));
    pItem->setText(ColKind, (nDot >= 0 ? strName.mid(nDot + 1) : strName) + LoadResString(IDS_FILE_KIND_SUFFIX));
    pItem->setText(ColModified, info.lastModified().toString(QStringLiteral("yy/MM/dd HH:mm")));
    m_wndList->addTopLevelItem(pItem);
    return TRUE;
}

BOOL CCustomOpenDlg::IsInList(const QString& strName, const QString& strFolder) const
{
    return m_listedFiles.contains(ListedFileKey(strFolder, strName)) ? TRUE : FALSE;
}

int CCustomOpenDlg::GetFileKind(const QString& strPath)
{
    // Counts the types from RECTYPE_IMAGE, which gives 0. AddFileToList uses the result as an
    // index into the image strip, so the images must follow the order of the types.
    return int(RegistrationType(strPath) - RECTYPE_IMAGE);
}

void CCustomOpenDlg::OnRemove()
{
    // The rows are taken out and the kept ones put back, each in one step:
    // deleting the chosen rows one by one costs the list a pass over its
    // rows for each, which a long list does not survive in time.
    const QList<QTreeWidgetItem*> selected = m_wndList->selectedItems();
    if (!selected.isEmpty()) {
        const QSet<QTreeWidgetItem*> gone(selected.begin(), selected.end());
        QList<QTreeWidgetItem*> kept;
        // takeChildren() hands the items over to this loop, so each one must be deleted or put
        // back. The index follows along: taking the rows out removes their keys, and
        // addTopLevelItems counts the kept ones again, in their old order.
        for (QTreeWidgetItem* pItem : m_wndList->invisibleRootItem()->takeChildren()) {
            if (gone.contains(pItem))
                delete pItem;
            else
                kept.append(pItem);
        }
        m_wndList->addTopLevelItems(kept);
    }
    RefreshFileCount();
}

void CCustomOpenDlg::OnRemoveAll()
{
    m_wndList->clear();
    RefreshFileCount();
}

void CCustomOpenDlg::OnStartImport()
{
    // Counted from 1 like m_nFilterIndex; a filter that is not found gives -1 + 1 = 0.
    g_nImportFilterIndex = int(m_pExplorer->nameFilters().indexOf(m_pExplorer->selectedNameFilter())) + 1;
    for (int i = 0; i < m_wndList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pItem = m_wndList->topLevelItem(i);
        // Prepending reverses the rows: a, b, c end up as c, b, a in m_lstFiles. g_strImportFolder
        // is overwritten on each pass and keeps the folder of the last row.
        m_lstFiles.prepend(JoinPath(pItem->text(ColFolder), pItem->text(ColName)));
        g_strImportFolder = pItem->text(ColFolder);
    }
    m_wndList->clear();
    m_bStartImport = TRUE;
    reject();
}

void CCustomOpenDlg::OnFilter()
{
    // Cleared first, so that the test below sees just a change made by this command. It relies on
    // the command being finished when SendMessageTo returns.
    g_bFiltersChanged = FALSE;
    SendMessageTo(AfxGetMainWnd(), WM_COMMAND, WPARAM(ID_SETTINGS_FILTERS), 0);
    if (g_bFiltersChanged)
        AfxMessageBox(IDS_FILTERS_CHANGED, MB_ICONEXCLAMATION);
}

void CCustomOpenDlg::OnGroupSelEndOk()
{
    m_nGroupID = m_pGroupCombo->currentData().toLongLong();
}

LRESULT CCustomOpenDlg::OnDropFiles(WPARAM wParam, LPARAM)
{
    // wParam carries the address of a QStringList that stays with the sender: it is read here and
    // not deleted. A null pointer adds nothing. Folders are not searched; AddFileToList refuses
    // them with a beep.
    const auto* pFiles = reinterpret_cast<const QStringList*>(wParam);
    if (pFiles) {
        for (const QString& strPath : *pFiles)
            AddFileToList(strPath);
    }
    RefreshFileCount();
    return 0;
}

LRESULT CCustomOpenDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_ADD_FILES)
        return OnDropFiles(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CCustomOpenDlg::SetListReport()
{
    m_wndList->setHeaderHidden(false);
    for (int c = ColFolder; c < ColumnCount; ++c)
        m_wndList->setColumnHidden(c, false);
    m_wndList->viewport()->update();
}

// The columns are hidden, not emptied. OnStartImport and the index go on reading the folder from
// ColFolder.
void CCustomOpenDlg::SetListSmallIcons()
{
    // Names with their kinds' images only.
    m_wndList->setHeaderHidden(true);
    for (int c = ColFolder; c < ColumnCount; ++c)
        m_wndList->setColumnHidden(c, true);
    m_wndList->viewport()->update();
}

void CCustomOpenDlg::reject()
{
    // Cancel, the browser's cancel, Escape, the window's close button and Start come through here,
    // so the tick stops before exec() returns.
    m_timer.stop();
    QDialog::reject();
}
