#pragma once
// Menus with toolbar images and generated key texts.
//
// A frame owns one manager. Installed on the frame, it hears of every popup
// of the frame just before it opens (after the frame's own update handlers)
// and when the whole menu closes:
//   - every item whose command has a button on one of the loaded toolbars
//     shows that button's image (Qt's menu draws it: checked items get a
//     sunken frame, disabled ones a greyed image);
//   - every item shows the keys of its command, generated from the frame's
//     current accelerator table (GetDefaultAccelerator): the item's text is
//     cut at its first tab (unless the tab comes first) and, when the
//     command has entries, "\t" and the keys are appended, the last entry of
//     the table first, joined by ", " ("Ctrl+Insert, Ctrl+C"). Qt shows the
//     part after the tab right-aligned.
// When the menu closes, the items are plain again: no images, texts with
// their keys regenerated. The images are transparent PNGs, so they follow
// any change of the menu colours by themselves.
// Mnemonics ("&N") are answered by Qt's menu: a letter that one item has
// runs it, a letter that several share moves to the next of them.

#include "platform/cmd/accel_table.h"
#include "platform/core/wintypes.h"

#include <QPixmap>
#include <QSize>
#include <QString>

#include <map>
#include <vector>

class CFrameWnd;
class CMenu;

class CCoolMenuManager {
public:
    CCoolMenuManager();
    virtual ~CCoolMenuManager();
    CCoolMenuManager(const CCoolMenuManager&) = delete;
    CCoolMenuManager& operator=(const CCoolMenuManager&) = delete;

    BOOL m_bDrawImages = TRUE;    // show toolbar images in menus
    BOOL m_bShowAccelText = TRUE; // generate key texts

    // Serves the popups of pFrame from now on; null stops serving.
    void Install(CFrameWnd* pFrame);
    CFrameWnd* GetOwnerFrame() const { return m_pOwnerFrame; }

    // LoadToolbar for each id in order.
    void LoadToolbars(const UINT* pIDs, int nCount);
    // The images of toolbar resource nID, one per button that is no
    // separator; a command already having an image keeps it. FALSE (nothing
    // loaded) when the resource is missing or its image size differs from
    // that of the first toolbar loaded.
    BOOL LoadToolbar(UINT nID);

    // Drops images, toolbars and the accelerator copy.
    virtual void Destroy();
    // Loads the same toolbars again (after a change of the colours).
    virtual void Refresh();

    // The popup is about to open: takes a fresh copy of the frame's
    // accelerator table when it changed, then converts the popup.
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // Menu selection changes; nFlags 0xFFFF with no menu means the whole
    // menu closed: every converted popup gets its plain texts back (keys
    // regenerated) and shows no images.
    virtual void OnMenuSelect(UINT nItemID, UINT nFlags, CMenu* pMenu);

    // Gives the items of the popup their images (bConvert) and their key
    // texts.
    void ConvertMenu(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu, BOOL bConvert);
    // Cuts strText at its first tab and appends the keys of nID; FALSE when
    // the command has no entry (the text stays cut).
    BOOL FormatAccelerator(QString& strText, UINT nID) const;
    // Copies pAccel's entries for FormatAccelerator (null drops the copy).
    void LoadAccelerators(const CAccelTable* pAccel);

    // Image index of a command, -1 for none; the image itself.
    int GetImageIndex(UINT nID) const;
    QPixmap GetImage(int nIndex) const;
    const std::vector<UINT>& GetToolbarIds() const { return m_arrToolbarIds; }
    QSize GetImageSize() const { return m_sizeImage; }

private:
    friend class CFrameWnd; // forgets the frame when the frame goes first

    CFrameWnd* m_pOwnerFrame = nullptr;
    std::vector<UINT> m_arrToolbarIds;
    std::vector<QPixmap> m_imlImages;
    std::map<UINT, int> m_mapCmdToImage;
    // The accelerator copy: entries in table order, each entry's cmd field
    // replaced by the distance back to the previous entry of the same
    // command (0 for the first); the map holds each command's last entry.
    std::vector<ACCEL> m_pAccelCopy;
    std::map<UINT, int> m_mapCmdToAccel;
    const CAccelTable* m_hAccelLoaded = nullptr;
    std::vector<ACCEL> m_accelSource; // the entries the copy was made from
    std::vector<CMenu*> m_lstConvertedMenus;
    QSize m_sizeImage;  // fixed by the first toolbar loaded
    QSize m_sizeButton; // image size + 4 each way
};
