#pragma once
// The file selection dialog of the add-files command ("ﾌｧｲﾙ選択"): a folder
// browser (Qt's own file dialog, embedded) above a list of the files chosen
// so far, from any number of folders. Files come into the list with Add
// (the names in the browser's name box), Add all (every file of the
// browser's folder that the chosen file type accepts), the browser's own
// open action (Enter in the name box, a double click on a file) and by
// dropping them on the list. Start hands the list and the chosen group to
// the registration run and closes the dialog.
//
// Rules of the list: a row is a file, known by its name and folder, listed
// once; a file whose status cannot be read, and a folder, is refused with a
// beep. Names and folders are split at the last "/" only.
//
// Enable states (UpdateControls, every 300 ms and after each change):
// Start and Remove all while the list has rows, Remove while a row is
// selected, Add while the name box holds text, Add all always, the
// directory button never.
//
// Controls by object name: "button_1010" Start, "button_2" Cancel,
// "button_1131" directory, "button_1129" filter, "button_1130" Add,
// "button_4" Add all, "combo_1000" group, "static_1034" toolbar holder with
// "toolbar_101", "list_1127" the chosen files, "button_1128" Remove,
// "button_1041" Remove all, "button_1038" help, "status_149" the status bar
// (parts "status_149_0" .. "status_149_2"); the browser is "static_1119".
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class CCmdUIToolBarCtrl;
class CDropListCtrl;
class CMainFrameRelayStatic;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class CCustomOpenDlg : public QDialog, public CWnd {
public:
    // nameFilters: the file types the browser offers (Qt name filters,
    // "名前 (*.JPG *.BMP)"); pParentWnd: the catalogue window.
    CCustomOpenDlg(const QStringList& nameFilters, QWidget* pParentWnd);
    ~CCustomOpenDlg() override;

    // Runs the dialog. The caller looks at m_bStartImport, not at the result.
    int DoModal();

    // Before DoModal: the file type chosen first (1 is the first), the folder
    // the browser opens in, the title.
    int m_nFilterIndex = 1;
    QString m_strInitialFolder;
    QString m_strTitle;

    // Filled with the groups by the catalogue window before the dialog runs
    // (text: the group's name, item data: its GID); never shown.
    std::unique_ptr<QComboBox> m_wndGroupSource;
    // The chosen group's GID, 0 (no group) until one is chosen.
    long m_nGroupID = 0;
    // The chosen files' full paths, filled by Start: the rows in reverse order.
    QStringList m_lstFiles;
    BOOL m_bStartImport = FALSE;
    // The catalogue's record count, shown in the status bar.
    int m_nRecordCount = 0;
    // The browser's folder, always ending in "/".
    QString m_strFolder;

    // The two commands of the view toolbar (relayed through the main window
    // to the catalogue window, which calls these).
    void SetListReport();
    void SetListSmallIcons();

    // UM_ADD_FILES from the list (files dropped on it).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Helpers, public for the catalogue window and tests.
    BOOL AddFileToList(const QString& strPath);
    BOOL IsInList(const QString& strName, const QString& strFolder) const;
    // The list's image of a file: 0 picture, 1 sound, 2 video, 3 program,
    // 4 anything else.
    static int GetFileKind(const QString& strPath);
    // The chosen file type's patterns as "*.JPG;*.BMP;", "" (every file) for
    // a type that takes "*.*".
    QString GetFilterPattern() const;

    // The browser, its name box and the chosen-files list.
    QFileDialog* GetExplorer() const;
    QLineEdit* GetFileNameBox() const;
    CDropListCtrl* GetList() const { return m_wndList; }
    // Computes every enable state from the dialog's state now.
    void UpdateControls();

    // The handlers, by what they answer.
    BOOL OnFileNameOK();  // the browser's open action
    void OnStartImport(); // button 1010
    void OnAdd();         // button 1130
    void OnAddAll();      // button 4
    void OnRemove();      // button 1128
    void OnRemoveAll();   // button 1041
    void OnFilter();      // button 1129
    void OnGroupSelEndOk();
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);

protected:
    BOOL OnInitDialog();
    void OnInitDone();
    void OnFolderChange();
    void OnTimer();

public:
    // The Cancel button (and the browser's own cancel, and Escape).
    void reject() override;

private:
    class CExplorerPart;

    void CreateControls(const QStringList& nameFilters);
    void SetUpList();
    void CreateStatusBar();
    void RefreshFileCount();
    // Keeps m_listedFiles with the list's rows.
    void TrackListedFiles();

    CExplorerPart* m_pExplorer = nullptr;
    CMainFrameRelayStatic* m_wndToolbarHolder = nullptr;
    CCmdUIToolBarCtrl* m_wndToolbar = nullptr;
    QWidget* m_wndStatus = nullptr;
    QLabel* m_statusParts[3] = {};
    QTimer m_timer;
    QPixmap m_imageList; // the kinds' 16 x 16 images side by side
    CDropListCtrl* m_wndList = nullptr;
    // The list's files (folder and name) and how many rows show each.
    QHash<QString, int> m_listedFiles;
    QComboBox* m_pGroupCombo = nullptr;
    QPushButton* m_pStart = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pDirectory = nullptr;
    QPushButton* m_pFilter = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pAddAll = nullptr;
    QPushButton* m_pRemove = nullptr;
    QPushButton* m_pRemoveAll = nullptr;
    QPushButton* m_pHelp = nullptr;
};
