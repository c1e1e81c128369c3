/*
 * Typing is copied at once into a pending string and reported to the frame as a modification,
 * while text put in by a load is not. Saving hands over only that string, which stays pending
 * until ClearChanges or the next load.
 */
#include "detail/detail_comment_view.h"

#include "app/ui_font.h"
#include "data/main_set.h"
#include "detail/detail_record.h"
#include "detail/field_keys.h"
#include "platform/cmd/frame_wnd.h"
#include "res/messages.h"

CDetailCommentView::CDetailCommentView(QWidget* pParent) : QPlainTextEdit(pParent)
{
    setObjectName(QStringLiteral("detail_comment_view"));
    const QFont font = UiFont(12);
    setFont(font);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { OnTextChanged(); });
    InstallFieldEditKeys(this, this);
}

void CDetailCommentView::OnInitialUpdate()
{
    m_pRecord = reinterpret_cast<const DetailRecord*>(
        SendMessageTo(CFrameWnd::FromWidget(this), UM_GET_DETAIL_RECORD));
    LoadRecord();
}

void CDetailCommentView::LoadRecord()
{
    // setPlainText emits textChanged before it returns; without this flag a load would count as an
    // edit.
    m_bLoading = true;
    setPlainText(m_pRecord ? m_pRecord->Comment : QString());
    m_bLoading = false;
    ClearChanges();
    SendMessageTo(CFrameWnd::FromWidget(this), UM_SET_RECORD_MODIFIED, 0, 0);
}

void CDetailCommentView::OnTextChanged()
{
    if (m_bLoading)
        return;
    m_bModified = TRUE;
    m_strPending = toPlainText();
    SendMessageTo(CFrameWnd::FromWidget(this), UM_SET_RECORD_MODIFIED, 1, 0);
}

BOOL CDetailCommentView::SaveChanges(CMainSet* pSet)
{
    if (!m_bModified)
        return FALSE;
    pSet->m_Comment = m_strPending;
    if (m_strPending.isEmpty())
        pSet->SetFieldNull(&pSet->m_Comment, TRUE);
    // The modified flag stays set here, because the caller's Update can still fail.
    return TRUE;
}

void CDetailCommentView::ClearChanges()
{
    m_bModified = FALSE;
    m_strPending.clear();
}
