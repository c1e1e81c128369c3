#pragma once
// What the four record pages of the data pane share (General, Text,
// Number, Date): a scrolled page drawn in one style (a textured background
// and a framed box under a caption tab for every field, the tab carrying
// the field's label as the user named it in the catalogue), the frame's
// record, and the pending edits.
//
// A page shows the frame's DetailRecord (LoadRecord) and keeps every edit
// as a pending value with a change flag; each edit tells the frame that the
// record changed (UM_SET_RECORD_MODIFIED 1), and a load ends with 0.
// SaveChanges writes the changed fields into the Main set's row being
// edited; the flags are cleared by ClearChanges only after the update has
// succeeded, so a failed save keeps every edit for the next attempt.
//
// Pages with text fields translate the keys of table 285 themselves:
// Delete cuts the selection (nothing without one), Ctrl+C copies, Ctrl+V
// pastes, in the field that has the focus.
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QColor>
#include <QRect>
#include <QScrollArea>
#include <QString>

#include <vector>

class CLumarionDoc;
class CMainSet;
class QPainter;
struct DetailRecord;

class CRecordPage : public QScrollArea, public CView {
public:
    // Margin and label allowance of the layout, in pixels.
    static constexpr int m = 5;
    static constexpr int L = 5;
    // The caption tab over each box.
    static constexpr int kCaptionHeight = 15;

    explicit CRecordPage(UINT nTemplateID, QWidget* pParent = nullptr);
    ~CRecordPage() override;

    // The frame's record, then LoadRecord.
    void OnInitialUpdate() override;

    virtual void LoadRecord() = 0;
    virtual void SaveChanges(CMainSet* pSet) = 0;
    virtual void ClearChanges() = 0;
    // Whether a field of the page holds an edit not yet saved.
    virtual bool HasChanges() const = 0;

    UINT GetTemplateID() const { return m_nTemplateID; }
    const DetailRecord* m_pRecord = nullptr;

    // The label and colour of a field item as the catalogue names it.
    QString ItemLabel(long nItemID) const;
    QColor ItemColor(long nItemID) const;

protected:
    // One framed field: its rectangle on the page and the item it shows.
    struct FieldBox {
        QRect rc;
        long nItemID = 0;  // the field item whose label the tab shows
        QString strLabel;  // the tab's label when nItemID is 0
    };

    // Lays the controls out for a page W pixels wide and returns the boxes
    // from the top; the page's scroll height follows from the last.
    virtual std::vector<FieldBox> LayoutFields(int W) = 0;
    // A box for each control, stacked from the top: the control at
    // (m + 4, box top + L + 19), as wide as the page less 2m + 8 and as high
    // as it wants; the box L + that height + 23 high, or nBoxHeight when
    // given. The boxes show the items from nFirstItem on.
    std::vector<FieldBox> StackFieldBoxes(const std::vector<QWidget*>& controls, long nFirstItem, int W,
                                          int nBoxHeight = 0) const;
    // Paints what a box holds besides its controls (the file facts).
    virtual void PaintBoxContents(QPainter& painter, const FieldBox& box);

    // The widget that holds the controls and is painted.
    QWidget* Canvas() const { return m_pCanvas; }
    // Lays the page out again for its width.
    void Relayout();
    // Loading: the frame hears that the record holds no edits.
    void LoadDone();
    // An edit: the frame hears that the record changed.
    void NotifyModified();
    // Translates table 285 for this page's fields.
    void InstallFieldKeys();
    CLumarionDoc* Document() const;

    void resizeEvent(QResizeEvent* pEvent) override;

    // While a load sets the controls, their change notifications are not
    // edits.
    bool m_bLoading = false;

private:
    class CCanvas;
    friend class CCanvas;
    void PaintCanvas(QPainter& painter, const QRect& rcUpdate);

    UINT m_nTemplateID;
    QWidget* m_pCanvas;
    std::vector<FieldBox> m_boxes;
};

// The width of a caption tab for the label, at most nMaxWidth.
int CaptionTabWidth(const QString& strLabel, int nMaxWidth);
// A caption tab at rcTab, with the label (and the mark before it).
void PaintCaptionTab(QPainter& painter, const QRect& rcTab, const QString& strLabel, bool bMark);
// The caption tab and frame of a field box at rc, labelled strLabel.
void PaintFieldBox(QPainter& painter, const QRect& rc, const QString& strLabel);
// The textured background of a page's client rectangle.
void PaintPageBackground(QPainter& painter, const QRect& rcClient);
