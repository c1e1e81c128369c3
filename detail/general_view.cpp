/*
 * Edits a record's title, group and related application, and paints a block of facts about its
 * file. A change in a control is copied to a pending member and flagged; SaveChanges puts the
 * flagged values into the recordset, and ClearChanges then drops them, so saving has to come
 * first. LoadRecord fills the controls under m_bLoading, which keeps the filling from counting as
 * an edit. LayoutFields places the controls and also sets m_rcFacts, by which PaintBoxContents
 * recognises the box it has to fill.
 */
#include "detail/general_view.h"

#include "app/file_dialog_filters.h"
#include "app/ui_font.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "detail/bitmap_push_button.h"
#include "detail/detail_record.h"
#include "detail/file_facts.h"
#include "detail/related_app.h"
#include "platform/core/msgbox.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/strings.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>

namespace {

// The "..." and "R" buttons are 18 x 18.
constexpr int kButtonSide = 18;

// The file facts: rows 17 pixels apart, the value 12 pixels after its tab;
// no labels in a block this narrow or narrower.
constexpr int kFactRowPitch = 17;
constexpr int kFactValueGap = 12;
// The test is "wider than": a block of 120 pixels has no labels, one of 121 has them.
constexpr int kNarrowFacts = 120;

} // namespace

CGeneralView::CGeneralView(QWidget* pParent)
    : CRecordPage(IDD_GENERAL_PAGE, pParent)
    , m_pTitle(new QLineEdit(Canvas()))
    , m_pGroup(new QComboBox(Canvas()))
    , m_pAppPath(new QLineEdit(Canvas()))
    , m_pAppName(new QLineEdit(Canvas()))
    , m_pChoose(new CBitmapPushButton(IDB_APP_CHOOSE, Canvas()))
    , m_pRun(new CBitmapPushButton(IDB_APP_RUN, Canvas()))
{
    m_pTitle->setObjectName(ControlName("edit", IDC_GENERAL_TITLE));
    m_pGroup->setObjectName(ControlName("combo", IDC_GENERAL_GROUP));
    m_pAppPath->setObjectName(ControlName("edit", IDC_GENERAL_APP_PATH));
    m_pAppName->setObjectName(ControlName("edit", IDC_GENERAL_APP_NAME));
    m_pChoose->setObjectName(ControlName("button", IDC_GENERAL_APP_CHOOSE));
    m_pRun->setObjectName(ControlName("button", IDC_GENERAL_APP_RUN));
    m_pGroup->setEditable(false);
    m_pGroup->setMaxVisibleItems(5);

    // textChanged is also emitted for setText from code, hence the m_bLoading test here and in the
    // next two handlers. Text set outside a load, as by SetChosenApplication, does count as a
    // change.
    connect(m_pTitle, &QLineEdit::textChanged, this, [this](const QString& str) {
        if (m_bLoading)
            return;
        m_strTitle = str;
        m_bTitleChanged = TRUE;
        NotifyModified();
    });
    connect(m_pAppPath, &QLineEdit::textChanged, this, [this](const QString& str) {
        if (m_bLoading)
            return;
        m_strAppPath = str;
        m_bAppPathChanged = TRUE;
        NotifyModified();
    });
    connect(m_pAppName, &QLineEdit::textChanged, this, [this](const QString& str) {
        if (m_bLoading)
            return;
        m_strAppName = str;
        m_bAppNameChanged = TRUE;
        NotifyModified();
    });
    // activated comes only from a choice by the user, not from setCurrentIndex, so SelectGroup
    // doesn't mark the group as changed and no m_bLoading test is needed.
    connect(m_pGroup, &QComboBox::activated, this, [this](int nIndex) {
        m_nGroupID = long(m_pGroup->itemData(nIndex).toLongLong());
        m_bGroupChanged = TRUE;
        NotifyModified();
    });
    connect(m_pChoose, &QAbstractButton::clicked, this, [this] { OnChooseApplication(); });
    connect(m_pRun, &QAbstractButton::clicked, this, [this] { OnRunApplication(); });
    InstallFieldKeys();
}

void CGeneralView::OnInitialUpdate()
{
    // The groups must be in the list before a record is shown, because SelectGroup can only find a
    // [GID] that is already there.
    FillGroupList();
    CRecordPage::OnInitialUpdate();
}

// --- the group list -------------------------------------------------------------

int CGeneralView::InsertSorted(const QString& strName, long nGID)
{
    int nIndex = 0;
    // Passes over equal names too, so a duplicate lands after those already present. With "", "A"
    // and "C" in the list, "B" stops at "C" and gets index 2.
    while (nIndex < m_pGroup->count() && QString::localeAwareCompare(m_pGroup->itemText(nIndex), strName) <= 0)
        ++nIndex;
    m_pGroup->insertItem(nIndex, strName, qlonglong(nGID));
    return nIndex;
}

void CGeneralView::FillGroupList()
{
    m_pGroup->clear();
    CLumarionDoc* pDoc = Document();
    if (!pDoc || !pDoc->m_groupSet.IsOpen())
        return;
    // The entry for "no group": its data 0 is what SelectGroup looks for when a record's group is
    // 0.
    InsertSorted(QString(), 0);
    CGroupSet& set = pDoc->m_groupSet;
    try {
        set.m_strFilter.clear();
        set.m_strSort = QStringLiteral("[GID]");
        set.Requery();
        for (; !set.IsEOF(); set.MoveNext())
            InsertSorted(set.m_GroupName, set.m_GID);
        // The loop leaves the recordset past its last row, and the document shares it, so it is
        // put back on the first. An empty set is at BOF as well as EOF and has no first row to
        // move to.
        if (!set.IsBOF())
            set.MoveFirst();
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
}

void CGeneralView::SelectGroup(long nGID)
{
    // An unknown [GID] makes findData return -1, and index -1 leaves the list with nothing
    // selected.
    m_pGroup->setCurrentIndex(m_pGroup->findData(qlonglong(nGID)));
}

void CGeneralView::AddGroup(const QString& strName, const QString&)
{
    // The entry goes in with 0 because its [GID] isn't known yet; the loop below finds the row by
    // its exact name and fills the number in. The group must therefore already be in the table
    // when this is called. nIndex stays valid, as nothing is inserted or removed in between.
    const int nIndex = InsertSorted(strName, 0);
    CLumarionDoc* pDoc = Document();
    if (!pDoc || !pDoc->m_groupSet.IsOpen())
        return;
    CGroupSet& set = pDoc->m_groupSet;
    try {
        set.m_strFilter.clear();
        set.m_strSort = QStringLiteral("[GID]");
        set.Requery();
        for (; !set.IsEOF(); set.MoveNext()) {
            if (set.m_GroupName == strName) {
                m_pGroup->setItemData(nIndex, qlonglong(set.m_GID));
                break;
            }
        }
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
}

void CGeneralView::DeleteGroup(const QString& strName, const QString&)
{
    const int nIndex = m_pGroup->findText(strName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (nIndex >= 0)
        m_pGroup->removeItem(nIndex);
}

void CGeneralView::RenameGroup(const QString& strNewName, const QString& strOldName)
{
    // Only the text is replaced. The [GID] in the item data stays, so a pending choice of this
    // group still holds.
    const int nIndex = m_pGroup->findText(strOldName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (nIndex >= 0)
        m_pGroup->setItemText(nIndex, strNewName);
}

// --- the record --------------------------------------------------------------------

void CGeneralView::LoadRecord()
{
    m_bLoading = true;
    m_pTitle->setText(m_pRecord ? m_pRecord->Title : QString());
    m_pAppPath->setText(m_pRecord ? m_pRecord->RelatedAppExePath : QString());
    m_pAppName->setText(m_pRecord ? m_pRecord->RelatedAppName : QString());
    long nGID = 0;
    if (m_pRecord) {
        nGID = m_pRecord->GroupID;
        // A group saved since the record was read takes precedence over the record's own. If the
        // record says 3 and the map holds 7, 7 is selected; without a map entry it stays 3.
        if (const CLumarionDoc* pDoc = Document())
            nGID = pDoc->m_mapRecordGroup.value(m_pRecord->ID, nGID);
    }
    SelectGroup(nGID);
    ClearChanges();
    LoadDone();
}

void CGeneralView::SaveChanges(CMainSet* pSet)
{
    // column must be a member of pSet itself, not a copy, since SetFieldNull identifies the field
    // by its address. Empty text is stored as Null rather than as an empty string.
    auto writeText = [pSet](QString& column, const QString& strValue) {
        column = strValue;
        if (strValue.isEmpty())
            pSet->SetFieldNull(&column, TRUE);
    };
    // Unflagged columns are left alone, so their stored values survive. Only members are set here;
    // opening the row for editing and writing it are up to the caller.
    if (m_bTitleChanged)
        writeText(pSet->m_Title, m_strTitle);
    if (m_bGroupChanged)
        pSet->m_GroupID = m_nGroupID;
    if (m_bAppPathChanged)
        writeText(pSet->m_RelatedAppExePath, m_strAppPath);
    if (m_bAppNameChanged)
        writeText(pSet->m_RelatedAppName, m_strAppName);
}

void CGeneralView::ClearChanges()
{
    // A group change that was written shows in the record views at once.
    if (m_bGroupChanged && m_pRecord) {
        // Has to happen before the reset below, which sets m_nGroupID to 0 and lowers the flag.
        if (CLumarionDoc* pDoc = Document())
            pDoc->m_mapRecordGroup.insert(m_pRecord->ID, m_nGroupID);
    }
    m_bTitleChanged = m_bGroupChanged = m_bAppPathChanged = m_bAppNameChanged = FALSE;
    m_strTitle.clear();
    m_strAppPath.clear();
    m_strAppName.clear();
    m_nGroupID = 0;
}

bool CGeneralView::HasChanges() const
{
    return m_bTitleChanged || m_bGroupChanged || m_bAppPathChanged || m_bAppNameChanged;
}

// --- the related application ------------------------------------------------------

void CGeneralView::SetChosenApplication(const QString& strPath)
{
    // Both setText calls go through the textChanged handlers, which make the new values pending
    // changes. completeBaseName cuts only the last suffix: "view.2.exe" becomes "view.2".
    m_pAppPath->setText(strPath);
    m_pAppName->setText(QFileInfo(strPath).completeBaseName());
}

void CGeneralView::OnChooseApplication()
{
    QFileDialog dlg(this, LoadResString(IDS_RELATED_APP_TITLE));
    dlg.setObjectName(QStringLiteral("related_app_dialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters(NameFiltersFromText(LoadResString(IDS_RELATED_APP_FILTER)));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    SetChosenApplication(dlg.selectedFiles().first());
}

void CGeneralView::OnRunApplication()
{
    // Takes the path from the edit and not from the record, so a path just chosen can be started
    // before it is saved.
    if (m_pRecord)
        LaunchRelatedApplication(m_pAppPath->text(), *m_pRecord);
}

// --- layout and the file facts ---------------------------------------------------------

std::vector<CRecordPage::FieldBox> CGeneralView::LayoutFields(int W)
{
    std::vector<FieldBox> boxes = StackFieldBoxes({m_pTitle}, ITEM_TITLE, W);
    // QRect::bottom() is the last row inside the box, so one more is the first free row: a box at
    // 10 with height 50 has bottom 59, and the next starts at 60.
    int nTop = boxes.back().rc.bottom() + 1;
    const int cxBox = std::max(0, W - 2 * m);

    // The group: the list's closed height, dropping five times as far.
    const int hList = m_pGroup->sizeHint().height();
    m_pGroup->setGeometry(m + 4, nTop + L + 19, std::max(0, W - 2 * m - 8), hList);
    boxes.push_back(FieldBox{QRect(m, nTop, cxBox, L + hList + 23), ITEM_GROUP_NAME, QString()});
    nTop += L + hList + 23;

    // The related application: two edits, each with its button.
    const int h = m_pAppPath->sizeHint().height();
    // The 29 pixels are 4 before the edit, 2 between edit and button, 18 for the button and 5
    // after it. With h = 20 the edits start at L + 19 and L + 43, and the box, L + 67 high, ends 4
    // pixels below the second.
    const int cxEdit = std::max(0, W - 2 * m - 29);
    m_pAppPath->setGeometry(m + 4, nTop + L + 19, cxEdit, h);
    m_pAppName->setGeometry(m + 4, nTop + L + h + 23, cxEdit, h);
    m_pChoose->setGeometry(W - m - 23, nTop + L + 19, kButtonSide, kButtonSide);
    m_pRun->setGeometry(W - m - 23, nTop + L + h + 23, kButtonSide, kButtonSide);
    boxes.push_back(FieldBox{QRect(m, nTop, cxBox, L + 2 * h + 27), ITEM_RELATED_APP_NAME, QString()});
    nTop += L + 2 * h + 27;

    // Sized for the eleven rows of FileFactRows: painting starts 2 * L + 19 down and 11 * 17 = 187
    // pixels follow, which leaves 7 at the bottom.
    m_rcFacts = QRect(m, nTop, cxBox, 2 * L + 213);
    boxes.push_back(FieldBox{m_rcFacts, 0, LoadResString(IDS_FILE_FACTS)});
    return boxes;
}

void CGeneralView::PaintBoxContents(QPainter& painter, const FieldBox& box)
{
    // Boxes are told apart by their rectangle, so m_rcFacts must be the very one that LayoutFields
    // put in the list.
    if (box.rc != m_rcFacts || !m_pRecord)
        return;
    painter.save();
    const QFont font = UiFont(12);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    const std::vector<FileFactRow> rows = FileFactRows(*m_pRecord);
    const bool bLabels = box.rc.width() > kNarrowFacts;
    int nTab = 0;
    if (bLabels) {
        // The widest label sets the width of all tabs, so that the values line up in one column.
        for (const FileFactRow& row : rows)
            nTab = std::max(nTab, CaptionTabWidth(ItemLabel(row.nItemID), box.rc.width()));
    }
    // Room for the colour bar when there are no labels.
    nTab = std::max(nTab, 8);
    const int x = box.rc.left() + 2 * m + 4;
    const int xRight = box.rc.right() - (2 * m + 4);
    int y = box.rc.top() + 2 * L + 19;
    for (const FileFactRow& row : rows) {
        PaintCaptionTab(painter, QRect(x, y, nTab, CRecordPage::kCaptionHeight),
                        bLabels ? ItemLabel(row.nItemID) : QString(), false);
        // The item's colour: a line with every channel halved beside one
        // in the colour itself.
        const QColor color = ItemColor(row.nItemID);
        const QColor half(color.red() / 2, color.green() / 2, color.blue() / 2);
        painter.fillRect(QRect(x + 3, y + 2, 2, CRecordPage::kCaptionHeight - 4), half);
        painter.fillRect(QRect(x + 5, y + 2, 1, CRecordPage::kCaptionHeight - 4), color);
        const QRect rcValue(x + nTab + kFactValueGap, y, std::max(0, xRight - (x + nTab + kFactValueGap)),
                            CRecordPage::kCaptionHeight);
        // PaintCaptionTab is handed the same painter, so the font is set again for each value.
        painter.setFont(font);
        // Drawn twice: black first, then white one pixel further right and down, which leaves a
        // dark edge at the upper left of the letters.
        painter.setPen(Qt::black);
        painter.drawText(rcValue, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, row.strValue);
        painter.setPen(Qt::white);
        painter.drawText(rcValue.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         row.strValue);
        y += kFactRowPitch;
    }
    painter.restore();
}
