#pragma once
// The file information view: in file-viewer mode the facts of the file
// selected in the file list, read from disk each time a file is shown. Two
// pairs of a header and a one-row report list: the general row, and the
// kind row whose columns depend on the file's kind (picture, sound, video,
// program, shortcut, other). Each kind's column set, with the widths the
// user gives its columns, lives in a CListColumnLayout for as long as the
// view; the general widths are not remembered.
//
// States: empty (controls hidden, nothing drawn) after a clear; the
// not-found message drawn in place of the lists for a file whose status
// cannot be read; otherwise both rows. The kind columns are rebuilt only
// when the kind changes, and every file starts from an empty kind row.
//
// The view scrolls vertically only when it is lower than its four controls
// (60 pixels); the position reached is carried to the next file shown.
//
// Interface thread only; every read is synchronous.

#include "app/info_list_ctrl.h"
#include "app/list_column_layout.h"
#include "app/paired_header_ctrl.h"
#include "platform/docview/docview.h"

#include <QScrollArea>
#include <QString>

struct SelectedFileInfo;

class CFileInfoView : public QScrollArea, public CView {
public:
    explicit CFileInfoView(QWidget* parent = nullptr);
    ~CFileInfoView() override;

    // Shows the file (the caller keeps the block), or clears the view (null).
    void ShowFileInfo(const SelectedFileInfo* pInfo);

    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Kind codes as file_kinds.h: 1 picture, 2 sound, 3 video, 4 program,
    // -4 shortcut, 5 other.
    static int GetFileKind(const QString& strPath);

    CListColumnLayout m_layoutImage;
    CListColumnLayout m_layoutSound;
    CListColumnLayout m_layoutVideo;
    CListColumnLayout m_layoutProgram;
    CListColumnLayout m_layoutShortcut;
    CListColumnLayout m_layoutOther;
    CInfoListCtrl m_listGeneral;
    CInfoListCtrl m_listKind;
    CPairedHeaderCtrl m_hdrGeneral;
    CPairedHeaderCtrl m_hdrKind;
    QString m_strMessage;
    int m_nShownKind = 1;
    int m_nSavedScrollPos = 0;
    QString m_strName;
    QString m_strPath;
    QString m_strExt;
    int m_nKind = 5;

protected:
    int OnCreate();
    void FillFileInfo(const SelectedFileInfo* pInfo);
    void InitGeneralList();
    void InitKindList();
    void SetupKindColumns(int nKind);
    void ShowKindPanel();
    void ShowPanels(BOOL bShow);
    void UpdateScrollSizes();
    void LayoutControls(int cx, int cy);
    // UM_HEADER_WIDTH_CHANGED
    LRESULT OnHeaderItemChanged(const NMHEADER* pNotify);
    void OnDraw(QPainter* pDC);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CListColumnLayout* LayoutOf(int nKind);
    // Remembers the vertical position (a position of 0 keeps the one stored).
    void RememberPosition();
    // The view's empty state: no scroll range, at the origin, controls hidden.
    void ShowNothing();
    void SetScrollHeight(int nHeight);
    // Puts texts into the one row of a list, aligned by the column formats.
    static void SetRow(CInfoListCtrl& list, const QStringList& texts, const std::vector<WORD>& formats);

    QWidget* m_pCanvas;
};
