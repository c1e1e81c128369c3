// The command resources as data: toolbars and their images, the images a
// menu manager takes from them, the accelerator tables.

#include "platform/cmd/cool_menu.h"
#include "res/command_ids.h"
#include "res/command_resources.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(CommandResources, ToolbarsHaveOneImagePerButton)
{
    const UINT expected[] = {IDR_TOOLBAR_FILE,          IDR_TOOLBAR_OPERATION,       IDR_TOOLBAR_DATABASE,
                             IDR_TOOLBAR_SETTINGS,      IDR_TOOLBAR_ADD_SELECTED,    IDR_TOOLBAR_VIEWER_SWITCH,
                             IDR_TOOLBAR_DETAIL_RECORD, IDR_TOOLBAR_DETAIL_BOOKMARK, IDR_TOOLBAR_BOOKMARK_LIST,
                             IDR_TOOLBAR_DETAIL_FILE};
    // The total is checked as well as each lookup below, so a toolbar added to the resources must
    // also be added to this list.
    ASSERT_EQ(AllToolbarResources().size(), std::size(expected));
    for (UINT nID : expected) {
        SCOPED_TRACE(nID);
        const ToolbarRes* res = FindToolbarResource(nID);
        ASSERT_NE(res, nullptr);
        // A 0 in the button list is a separator and has no image. The detail file toolbar has
        // eight entries, three of them 0, so it needs five images.
        const auto nButtons = std::count_if(res->buttons.begin(), res->buttons.end(), [](UINT id) { return id != 0; });
        EXPECT_EQ(std::size_t(nButtons), res->images.size());
        for (const char* path : res->images) {
            // A path that cannot be loaded gives a null image, which the next check reports with
            // its path.
            const QImage image(QString::fromUtf8(path));
            EXPECT_FALSE(image.isNull()) << path;
            EXPECT_EQ(image.size(), QSize(res->width, res->height)) << path;
        }
    }
    EXPECT_EQ(FindToolbarResource(137), nullptr);
    const ToolbarRes* file = FindToolbarResource(IDR_TOOLBAR_DETAIL_FILE);
    ASSERT_NE(file, nullptr);
    // Separators take part in the comparison, so the grouping is fixed as well as the order. The
    // braced list lives only until the end of this full expression, so its iterator must not be
    // stored for later use.
    EXPECT_TRUE(std::equal(file->buttons.begin(), file->buttons.end(),
                           std::begin({ID_RECORD_PRINT, 0u, ID_FILE_SAVE, 0u, ID_DETAIL_CLOSE,
                                       ID_RECORD_PRINT_PREVIEW, 0u, ID_IMAGE_SAVE_AS})));
}

TEST(CommandResources, MenuImagesFollowToolbarOrder)
{
    struct Set {
        std::vector<UINT> toolbars;
    };
    const Set sets[] = {{{IDR_TOOLBAR_FILE, IDR_TOOLBAR_OPERATION, IDR_TOOLBAR_DATABASE, IDR_TOOLBAR_SETTINGS,
                          IDR_TOOLBAR_ADD_SELECTED, IDR_TOOLBAR_VIEWER_SWITCH}},
                        {{IDR_TOOLBAR_DETAIL_FILE, IDR_TOOLBAR_DETAIL_RECORD, IDR_TOOLBAR_DETAIL_BOOKMARK}}};
    for (const Set& set : sets) {
        // The toolbars of one window never carry a command twice.
        std::set<UINT> seen;
        for (UINT nToolbar : set.toolbars) {
            for (UINT nID : FindToolbarResource(nToolbar)->buttons) {
                if (nID) {
                    // insert() reports false for an ID already seen. Uniqueness matters because
                    // the loop below expects one image index for each button, and a repeated
                    // command could not have two.
                    EXPECT_TRUE(seen.insert(nID).second) << nID;
                }
            }
        }
        CCoolMenuManager manager;
        manager.LoadToolbars(set.toolbars.data(), int(set.toolbars.size()));
        EXPECT_EQ(manager.GetToolbarIds(), set.toolbars);
        EXPECT_EQ(manager.GetImageSize(), QSize(16, 16));
        // The index runs on across all toolbars of the set and skips separators. In the second set
        // the five file buttons take 0 to 4, so the first record button gets 5.
        int nImage = 0;
        for (UINT nToolbar : set.toolbars) {
            for (UINT nID : FindToolbarResource(nToolbar)->buttons) {
                if (!nID)
                    continue;
                EXPECT_EQ(manager.GetImageIndex(nID), nImage) << nID;
                EXPECT_FALSE(manager.GetImage(nImage).isNull());
                ++nImage;
            }
        }
        // Exit is on none of these toolbars, and -1 is the answer for a command without an image.
        EXPECT_EQ(manager.GetImageIndex(ID_APP_EXIT), -1);
    }

    // Reloading keeps the same toolbars and images; a missing one adds nothing.
    CCoolMenuManager manager;
    const UINT ids[] = {IDR_TOOLBAR_DETAIL_RECORD, IDR_TOOLBAR_DETAIL_BOOKMARK};
    manager.LoadToolbars(ids, 2);
    // The failed load must leave the list untouched, so 999 does not appear among the toolbar IDs
    // checked after Refresh().
    EXPECT_FALSE(manager.LoadToolbar(999));
    manager.Refresh();
    EXPECT_EQ(manager.GetToolbarIds(), (std::vector<UINT>{IDR_TOOLBAR_DETAIL_RECORD, IDR_TOOLBAR_DETAIL_BOOKMARK}));
    // Six images come before this one, counted from 0 over both toolbars in loading order, so
    // Refresh() has to keep that order.
    EXPECT_EQ(manager.GetImageIndex(ID_BOOKMARK_ADD), 6);
    // Destroy() drops the images and the image size, so lookups answer as for a manager with
    // nothing loaded.
    manager.Destroy();
    EXPECT_EQ(manager.GetImageIndex(ID_BOOKMARK_ADD), -1);
    EXPECT_TRUE(manager.GetImageSize().isEmpty());
}

TEST(CommandResources, AcceleratorTables)
{
    struct Case {
        UINT id;
        std::size_t entries;
    };
    // The counts are numbers of key entries, not of commands, since one command may have several
    // keys.
    for (const Case& c : {Case{IDR_MAINFRAME, 22}, Case{IDR_DETAILFRAME, 13}, Case{IDR_FIELDEDIT_ACCEL, 3}}) {
        const AccelRes* res = FindAccelResource(c.id);
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(res->entries.size(), c.entries);
        for (const ACCEL& accel : res->entries)
            EXPECT_TRUE(accel.fVirt & FVIRTKEY);
    }
    // This ID names a menu, and lookups are separate for each kind of resource. IDR_DETAILFRAME,
    // by contrast, exists both as a menu and as a key table.
    EXPECT_EQ(FindAccelResource(IDR_CATALOGTYPE), nullptr);
    // The field-edit table holds exactly the three field commands.
    const AccelRes* field = FindAccelResource(IDR_FIELDEDIT_ACCEL);
    // A set merges repeated commands. Three entries giving three different commands means that
    // each field command has exactly one key.
    std::set<UINT> commands;
    for (const ACCEL& accel : field->entries)
        commands.insert(accel.cmd);
    EXPECT_EQ(commands, (std::set<UINT>{ID_FIELD_CLEAR, ID_FIELD_COPY, ID_FIELD_PASTE}));
}

} // namespace
