// Accelerator tables: the keys of each window's table run their commands,
// a text pane's own table is asked first, keys stay inside their window,
// and key names are generated the way the menus show them.

#include "tests/cmd/cmd_fixtures.h"

#include "platform/cmd/accel_table.h"
#include "res/command_ids.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records every command that reaches the frame.
void HandleEverything(TestFrame& frame, CommandLog& log, const char* who)
{
    // The range starts at 1, so 0 is never logged and the tables below can use it for "no
    // command". The handler holds a reference to the log, so each test declares its log before its
    // frames and the log is destroyed after them.
    frame.OnCommandRange(1, 0xFFFF, [&log, who](UINT nID) { log.push_back(LogEntry(who, nID)); });
}

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    UINT command; // 0: the key is not in the table
};

// The keys go to a plain child widget, not to the frame, so each case also needs the frame's table
// to be consulted for keys that its descendants receive.
TEST(Accelerators, MainTableKeysRunTheirCommands)
{
    const KeyCase cases[] = {
        {Qt::Key_N, Qt::ControlModifier, ID_RECORD_ADD_FILES},
        {Qt::Key_S, Qt::ControlModifier, ID_RECORD_ADD_SCAN},
        {Qt::Key_F, Qt::ControlModifier, ID_RECORD_SEARCH},
        {Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE},
        {Qt::Key_P, Qt::ControlModifier, ID_FILE_PRINT},
        {Qt::Key_0, Qt::AltModifier, ID_VIEW_DATABASE_VIEWER},
        {Qt::Key_1, Qt::AltModifier, ID_VIEW_FILE_VIEWER},
        {Qt::Key_3, Qt::AltModifier, ID_VIEW_COMMENT_WINDOW},
        {Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
        {Qt::Key_Delete, Qt::NoModifier, ID_RECORD_DELETE},
        {Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
        {Qt::Key_F1, Qt::NoModifier, ID_HELP},
        {Qt::Key_F1, Qt::ShiftModifier, ID_CONTEXT_HELP},
        {Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
        // Modifiers must match exactly; keys of other windows do nothing here.
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_S, Qt::NoModifier, 0},
    };
    CommandLog log;
    TestFrame frame(log);
    HandleEverything(frame, log, "frame");
    // Without a loaded table none of the keys could reach a handler, so the test stops here rather
    // than fail once per case.
    ASSERT_TRUE(frame.LoadAccelTable(IDR_MAINFRAME));
    auto* pane = new QWidget(&frame);
    frame.setCentralWidget(pane);

    for (const KeyCase& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // The log is emptied for each key, so comparing it with a single entry also catches a
        // command that runs twice.
        log.clear();
        QTest::keyClick(pane, c.key, c.modifiers);
        // Ctrl+N must leave exactly one entry, ID_RECORD_ADD_FILES, while Ctrl+Shift+N must leave
        // the log empty although it differs only by Shift.
        if (c.command)
            EXPECT_EQ(log, CommandLog{LogEntry("frame", c.command)});
        else
            EXPECT_TRUE(log.empty());
    }
}

// Delete is in both tables: pressed in the pane it gives ID_FIELD_CLEAR, pressed in the sibling
// line edit it gives ID_RECORD_DELETE.
TEST(Accelerators, TextPaneTableWinsWhileItHasTheKey)
{
    CommandLog log;
    TestFrame frame(log);
    HandleEverything(frame, log, "frame");
    ASSERT_TRUE(frame.LoadAccelTable(IDR_MAINFRAME));
    auto* central = new QWidget(&frame);
    frame.setCentralWidget(central);
    auto* pane = new TestTextPane(log, central);
    auto* other = new QLineEdit(central);
    ASSERT_TRUE(pane->m_accel.Load(IDR_FIELDEDIT_ACCEL));
    // The table is installed by address and the same pointer is expected back below, so it has to
    // stay in place while installed. Here it is a member of the pane itself.
    InstallAccelerators(pane, &pane->m_accel, pane);
    pane->Handle(ID_FIELD_CLEAR);
    pane->Handle(ID_FIELD_COPY);

    // This key goes to the viewport, a child of the pane, and the next to the pane itself; the
    // pane's table must serve both.
    QTest::keyClick(pane->viewport(), Qt::Key_Delete);
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    // Keys the pane's table lacks go on to the frame's table.
    QTest::keyClick(pane, Qt::Key_N, Qt::ControlModifier);
    // Elsewhere in the frame Delete is the frame's.
    QTest::keyClick(other, Qt::Key_Delete);
    // The log is compared once, after all four keys, so the order of the entries is checked as
    // well as their targets.
    EXPECT_EQ(log, (CommandLog{LogEntry("pane", ID_FIELD_CLEAR), LogEntry("pane", ID_FIELD_COPY),
                               LogEntry("frame", ID_RECORD_ADD_FILES), LogEntry("frame", ID_RECORD_DELETE)}));
    EXPECT_EQ(InstalledAccelerators(pane), &pane->m_accel);
    EXPECT_EQ(InstalledAccelerators(&frame), &frame.GetAccelTable());
}

TEST(Accelerators, SameKeyMeansOtherCommandsInOtherWindows)
{
    // Both frames write to one log, so a key that leaked into the other window would show up as an
    // extra entry.
    CommandLog log;
    TestFrame main(log, "main");
    TestFrame detail(log, "detail");
    HandleEverything(main, log, "main");
    HandleEverything(detail, log, "detail");
    ASSERT_TRUE(main.LoadAccelTable(IDR_MAINFRAME));
    ASSERT_TRUE(detail.LoadAccelTable(IDR_DETAILFRAME));
    auto* mainPane = new QWidget(&main);
    auto* detailPane = new QWidget(&detail);
    main.setCentralWidget(mainPane);
    detail.setCentralWidget(detailPane);

    // A 0 in either column means that window's table lacks the key and must add nothing to the
    // log.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT inMain;
        UINT inDetail;
    };
    const Case cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, ID_RECORD_DELETE, ID_RECORD_DELETE_CURRENT},
        {Qt::Key_S, Qt::ControlModifier, ID_RECORD_ADD_SCAN, ID_RECORD_SAVE_CURRENT},
        {Qt::Key_P, Qt::ControlModifier, ID_FILE_PRINT, ID_RECORD_PRINT},
        {Qt::Key_1, Qt::AltModifier, ID_VIEW_FILE_VIEWER, ID_VIEW_DETAIL_DATA},
        {Qt::Key_Home, Qt::NoModifier, 0, ID_RECORD_FIRST},
        {Qt::Key_PageUp, Qt::NoModifier, 0, ID_RECORD_PREV},
        {Qt::Key_PageDown, Qt::NoModifier, 0, ID_RECORD_NEXT},
        {Qt::Key_End, Qt::NoModifier, 0, ID_RECORD_LAST},
        {Qt::Key_N, Qt::ControlModifier, ID_RECORD_ADD_FILES, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        log.clear();
        QTest::keyClick(mainPane, c.key, c.modifiers);
        QTest::keyClick(detailPane, c.key, c.modifiers);
        // Built in the order the keys were sent, main before detail. For Home, inMain is 0, so
        // only the detail entry for ID_RECORD_FIRST is expected; for Ctrl+N only the main one is.
        CommandLog expected;
        if (c.inMain)
            expected.push_back(LogEntry("main", c.inMain));
        if (c.inDetail)
            expected.push_back(LogEntry("detail", c.inDetail));
        EXPECT_EQ(log, expected);
    }

    // A dialog of the main window is a window of its own: its keys are its own.
    log.clear();
    // The dialog is a child of main but lives on the stack. Being declared later it is destroyed
    // first and leaves main's children, so main does not delete it.
    QDialog dialog(&main);
    auto* edit = new QLineEdit(&dialog);
    // Delete and Ctrl+N are both in main's table, as the cases above show, so an empty log means
    // that the parent's table was not consulted.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(log.empty());
}

TEST(Accelerators, TranslatedKeyGoesNoFurtherEvenWhenDisabled)
{
    CommandLog log;
    TestFrame frame(log);
    frame.Handle(ID_RECORD_DELETE);
    bool bEnabled = true;
    // The flag is captured by reference, so changing it below alters the command's state without
    // registering the handler again.
    frame.OnUpdateCommandUI(ID_RECORD_DELETE, [&bEnabled](CCmdUI* pCmdUI) { pCmdUI->Enable(bEnabled); });
    ASSERT_TRUE(frame.LoadAccelTable(IDR_MAINFRAME));
    auto* edit = new QLineEdit(QStringLiteral("abc"), &frame);
    frame.setCentralWidget(edit);
    // The cursor must stand before the text. At the end, where the constructor leaves it, Delete
    // would remove nothing and the unchanged "abc" would prove nothing.
    edit->setCursorPosition(0);

    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(log, CommandLog{LogEntry("frame", ID_RECORD_DELETE)});
    bEnabled = false;
    QTest::keyClick(edit, Qt::Key_Delete);
    // The log was not cleared, so a size still at 1 means the second Delete ran no command.
    EXPECT_EQ(log.size(), 1u);
    // The edit never saw either Delete; a key no table has reaches it.
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    // With the cursor still at 0 the letter lands in front, giving "xabc", which also shows that
    // the edit does accept keys.
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), QStringLiteral("xabc"));
}

TEST(Accelerators, FirstMatchingEntryWins)
{
    const CAccelTable table({
        {FVIRTKEY | FCONTROL, 'C', 1},
        {FVIRTKEY | FCONTROL, 'C', 2},
        {FVIRTKEY, VK_DELETE, 3},
        {0, 'q', 4}, // a character entry
    });
    // Two entries share Ctrl+C, with commands 1 and 2; the earlier one decides.
    EXPECT_EQ(table.Translate(FVIRTKEY | FCONTROL, 'C'), 1u);
    EXPECT_EQ(table.Translate(FVIRTKEY, VK_DELETE), 3u);
    // 0 is the answer for no match: the plain Delete entry does not serve Shift+Delete.
    EXPECT_EQ(table.Translate(FVIRTKEY | FSHIFT, VK_DELETE), 0u);
    const QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    EXPECT_EQ(table.Translate(q), 4u);
    // The same key with Shift carries the text "Q" and must not match the entry for 'q'.
    const QKeyEvent shiftQ(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
    EXPECT_EQ(table.Translate(shiftQ), 0u);
}

TEST(Accelerators, KeyNamesAsMenusShowThem)
{
    // The command is 0 throughout because only the flags and the key are under test here.
    struct Case {
        ACCEL accel;
        const char* text;
    };
    // Modifiers are named in the fixed order Alt, Ctrl, Shift, since flags joined by OR carry no
    // order. A character entry such as 'q' keeps its lower case, unlike the virtual key 'N'.
    const Case cases[] = {
        {{FVIRTKEY | FCONTROL, 'N', 0}, "Ctrl+N"},
        {{FVIRTKEY | FALT, '0', 0}, "Alt+0"},
        {{FVIRTKEY | FALT, VK_BACK, 0}, "Alt+Backspace"},
        {{FVIRTKEY | FSHIFT, VK_DELETE, 0}, "Shift+Delete"},
        {{FVIRTKEY | FCONTROL, VK_INSERT, 0}, "Ctrl+Insert"},
        {{FVIRTKEY, VK_PRIOR, 0}, "PageUp"},
        {{FVIRTKEY, VK_NEXT, 0}, "PageDown"},
        {{FVIRTKEY, VK_HOME, 0}, "Home"},
        {{FVIRTKEY, VK_END, 0}, "End"},
        {{FVIRTKEY, VK_DELETE, 0}, "Delete"},
        {{FVIRTKEY | FSHIFT, VK_F6, 0}, "Shift+F6"},
        {{FVIRTKEY | FALT | FCONTROL | FSHIFT, 'Z', 0}, "Alt+Ctrl+Shift+Z"},
        {{0, 'q', 0}, "q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccelEntryText(c.accel), QString::fromUtf8(c.text));
}

} // namespace
