// The data pane: every kind of field edited and saved into Main, the
// question before another record or the close, a save the engine refuses
// (the edits stay), a record deleted meanwhile, the comment, and numbers
// kept within 32 bits as they are typed.

#include "app/date_controls.h"
#include "app/radix_edit.h"
#include "detail/date_data_view.h"
#include "detail/detail_comment_view.h"
#include "detail/detail_data_view.h"
#include "detail/general_view.h"
#include "detail/num_data_view.h"
#include "detail/text_data_view.h"
#include "data/main_set.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/detail/detail_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

using namespace detailtest;

namespace {

// Opens a catalogue of three pictures with the detail window on the first. Row n holds the record
// with ID n + 1, so Row(1) reads the record that Open(0) shows.
class SaveTest : public DetailTest {
protected:
    void OpenThree()
    {
        std::vector<Record> records(3);
        for (int i = 0; i < 3; ++i) {
            records[size_t(i)].path = PicturePath(QStringLiteral("s%1.png").arg(i), 40, 30);
            records[size_t(i)].title = QStringLiteral("Title %1").arg(i);
            records[size_t(i)].field1 = QStringLiteral("text %1").arg(i);
            records[size_t(i)].num1 = 7;
            records[size_t(i)].comment = QStringLiteral("comment %1").arg(i);
        }
        // The group goes into the file before the catalogue is opened, so the group list can offer
        // it when the window fills its fields.
        const QString path = WriteCatalog(records);
        m_nGroup = AddGroupTo(path, QStringLiteral("旅行"));
        OpenCatalogFile(path);
        ASSERT_TRUE(Open(0));
    }
    // These helpers ask for the window at each call and use it unchecked, so they may be called
    // only while a detail window is open.
    CDetailDataView* Data() { return Detail()->GetDataView(); }
    CGeneralView* General() { return Data()->GetGeneralView(); }
    QLineEdit* Title() { return General()->GetTitleEdit(); }
    CDatePickerWnd* DatePicker() { return Data()->GetDateView()->GetPicker(0); }
    void SetDate(const QDate& date)
    {
        // The check box decides whether there is a date at all: with the box cleared the field is
        // saved as Null.
        DatePicker()->findChild<QCheckBox*>()->setChecked(true);
        DatePicker()->findChild<QDateTimeEdit*>()->setDate(date);
    }
    // Reads the stored row from the database, past the edits in the window, so it needs the
    // document open.
    MainRow Row(long id) { return ReadMainRow(*hub->Doc(), id); }

    long m_nGroup = 0;
};

TEST_F(SaveTest, EveryFieldKindIsWrittenAndReadBack)
{
    OpenThree();
    EXPECT_FALSE(Data()->m_bModified);
    Title()->setText(QStringLiteral("新しいタイトル"));
    QComboBox* pGroup = General()->GetGroupList();
    const int nGroup = pGroup->findText(QStringLiteral("旅行"));
    ASSERT_GE(nGroup, 0);
    pGroup->setCurrentIndex(nGroup);
    // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user, so the
    // test emits it itself.
    emit pGroup->activated(nGroup);
    General()->SetChosenApplication(QStringLiteral("/opt/viewer/bin/Viewer.exe"));
    Data()->GetTextView()->GetEdit(0)->setText(QStringLiteral("自由な文字"));
    Data()->GetNumView()->GetEdit(0)->setText(QStringLiteral("-1234"));
    SetDate(QDate(2021, 3, 4));
    Detail()->GetCommentView()->setPlainText(QStringLiteral("一行目\n二行目"));
    EXPECT_TRUE(Data()->m_bModified);

    Run(ID_RECORD_SAVE_CURRENT);
    EXPECT_FALSE(Data()->m_bModified);
    const MainRow row = Row(1);
    EXPECT_EQ(row.title, QStringLiteral("新しいタイトル"));
    EXPECT_EQ(row.groupId, m_nGroup);
    EXPECT_EQ(row.appPath, QStringLiteral("/opt/viewer/bin/Viewer.exe"));
    // The name is the file name of the path without its extension.
    EXPECT_EQ(row.appName, QStringLiteral("Viewer"));
    EXPECT_EQ(row.field1, QStringLiteral("自由な文字"));
    EXPECT_EQ(row.num1, QStringLiteral("-1234"));
    EXPECT_TRUE(row.date1.startsWith(QStringLiteral("2021-03-04"))) << row.date1.toStdString();
    EXPECT_EQ(row.comment, QStringLiteral("一行目\n二行目"));
    // The window holds the saved record; the list shows the new group at once.
    EXPECT_EQ(Detail()->GetRecord().Title, QStringLiteral("新しいタイトル"));
    EXPECT_EQ(hub->Doc()->m_mapRecordGroup.value(1), m_nGroup);
    // The comment changed: the catalogue's comment pane is told twice.
    EXPECT_EQ(hub->recordInfos, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 1}, {0, 0}}));

    // Cleared fields: texts become Null, a number 0, a date without its check Null.
    Title()->clear();
    Data()->GetTextView()->GetEdit(0)->clear();
    Data()->GetNumView()->GetEdit(0)->clear();
    DatePicker()->findChild<QCheckBox*>()->setChecked(false);
    // Without this the pairs left by the first save would fail the check for an empty list below.
    hub->recordInfos.clear();
    Run(ID_RECORD_SAVE_CURRENT);
    const MainRow cleared = Row(1);
    EXPECT_EQ(cleared.title, QStringLiteral("<null>"));
    EXPECT_EQ(cleared.field1, QStringLiteral("<null>"));
    EXPECT_EQ(cleared.num1, QStringLiteral("0"));
    EXPECT_EQ(cleared.date1, QStringLiteral("<null>"));
    // No comment change this time: nothing for the comment pane.
    EXPECT_TRUE(hub->recordInfos.empty());
    // What was not edited stays as it was.
    EXPECT_EQ(cleared.comment, QStringLiteral("一行目\n二行目"));
}

// Filling the fields from a record must not raise the flags that a user's typing raises. Otherwise
// merely moving between records would ask to save.
TEST_F(SaveTest, LoadingARecordLeavesNothingPending)
{
    OpenThree();
    Title()->setText(QStringLiteral("changed"));
    ui.answer = IDNO;
    ASSERT_TRUE(Open(1));
    EXPECT_FALSE(Data()->m_bModified);
    EXPECT_FALSE(General()->HasChanges());
    EXPECT_EQ(Title()->text(), QStringLiteral("Title 1"));
    // A Null date shows today with its check box cleared, and stays Null.
    EXPECT_FALSE(DatePicker()->findChild<QCheckBox*>()->isChecked());
    Title()->setText(QStringLiteral("only the title"));
    Run(ID_RECORD_SAVE_CURRENT);
    EXPECT_EQ(Row(2).date1, QStringLiteral("<null>"));
    EXPECT_EQ(Row(2).field1, QStringLiteral("text 1"));
}

// The answer to the question and its two outcomes, which are separate: Yes moves and writes, No
// moves without writing, Cancel does neither.
struct QuestionCase {
    const char* name;
    int answer;
    bool bMoved;
    bool bWritten;
};

class SaveQuestionTest : public SaveTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SaveQuestionTest, BeforeAnotherRecord)
{
    const QuestionCase& c = GetParam();
    OpenThree();
    Title()->setText(QStringLiteral("edited"));
    ui.answer = c.answer;
    Run(ID_RECORD_NEXT);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes.first(), LoadResString(IDS_SAVE_RECORD_QUESTION));
    // MB_TYPEMASK keeps the button set and drops the icon and default-button bits, so a change of
    // icon doesn't fail the test.
    EXPECT_EQ(ui.boxTypes.front() & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(Detail()->m_nCurrentRow, c.bMoved ? 1 : 0);
    EXPECT_EQ(Row(1).title, c.bWritten ? QStringLiteral("edited") : QStringLiteral("Title 0"));
    if (!c.bMoved) {
        // Cancelled: the record keeps its edit.
        EXPECT_EQ(Title()->text(), QStringLiteral("edited"));
        EXPECT_TRUE(Data()->m_bModified);
    }
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestionTest,
                         ::testing::Values(QuestionCase{"yes", IDYES, true, true}, QuestionCase{"no", IDNO, true, false},
                                           QuestionCase{"cancel", IDCANCEL, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both rounds use one catalogue and their order counts: Yes writes "kept", then No must leave it
// alone, so the same title is expected after both.
TEST_F(SaveTest, ClosingAsksYesOrNoOnly)
{
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        if (!hub)
            OpenThree();
        else
            ASSERT_TRUE(Open(0));
        Title()->setText(answer == IDYES ? QStringLiteral("kept") : QStringLiteral("dropped"));
        ui.Clear();
        ui.answer = answer;
        Run(ID_DETAIL_CLOSE);
        EXPECT_EQ(Detail(), nullptr);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxTypes.front() & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(Row(1).title, QStringLiteral("kept"));
    }
}

TEST_F(SaveTest, ASaveTheEngineRefusesKeepsTheEdits)
{
    OpenThree();
    // Field5 holds at most 50 characters.
    QLineEdit* pField5 = Data()->GetTextView()->GetEdit(4);
    pField5->setText(QString(60, QLatin1Char('x')));
    Title()->setText(QStringLiteral("with the long field"));
    ui.answer = IDOK;
    Run(ID_RECORD_SAVE_CURRENT);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_FALSE(ui.beeps.empty());
    EXPECT_TRUE(Data()->m_bModified);
    // Both panes keep their own flags too, so that a later save writes their fields again.
    EXPECT_TRUE(Data()->GetTextView()->HasChanges());
    EXPECT_TRUE(General()->HasChanges());
    // The title alone would fit, but one refused field keeps the whole record from being written.
    EXPECT_EQ(Row(1).title, QStringLiteral("Title 0"));
    EXPECT_EQ(Row(1).field5, QStringLiteral("<null>"));

    // Navigating asks again; a Yes that fails keeps the window where it is.
    ui.Clear();
    ui.answer = IDYES;
    Run(ID_RECORD_NEXT);
    EXPECT_EQ(Detail()->m_nCurrentRow, 0);
    EXPECT_TRUE(Data()->m_bModified);

    // Mended, the same edits go in whole.
    pField5->setText(QString(50, QLatin1Char('y')));
    Run(ID_RECORD_SAVE_CURRENT);
    EXPECT_FALSE(Data()->m_bModified);
    EXPECT_EQ(Row(1).title, QStringLiteral("with the long field"));
    EXPECT_EQ(Row(1).field5, QString(50, QLatin1Char('y')));
}

TEST_F(SaveTest, ARecordDeletedMeanwhileIsReportedAndNothingIsWritten)
{
    OpenThree();
    Title()->setText(QStringLiteral("too late"));
    {
        // Deletes the row through a record set of its own, so neither the list nor the window
        // hears of it before the save. The filter has to be set before Open, which runs the query.
        CMainSet set(hub->Doc()->m_pDatabase.get());
        set.m_strFilter = QStringLiteral("[ID] = 1");
        set.Open();
        set.Delete();
        set.Close();
    }
    ui.answer = IDOK;
    Run(ID_RECORD_SAVE_CURRENT);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes.first(), LoadResString(IDS_RECORD_GONE));
    EXPECT_TRUE(Data()->m_bModified);
    EXPECT_FALSE(Row(1).found);
}

// How a save fails while the window closes.
enum class SaveFailure { RecordDeleted, EngineRefuses };

// Its tests differ in who closes: a close by the user is held back after a failed save, one by the
// program is not.
class CloseFailureTest : public SaveTest {
protected:
    // Edits the record of row nRow and makes its save fail; the message the
    // failure shows.
    QString EditAndBreak(int nRow, SaveFailure failure)
    {
        // EXPECT, because ASSERT returns without a value and can't be used in a function that
        // returns a QString.
        EXPECT_TRUE(Open(nRow));
        Title()->setText(QStringLiteral("typed %1").arg(nRow));
        Detail()->GetCommentView()->setPlainText(QStringLiteral("a long comment %1").arg(nRow));
        if (failure == SaveFailure::EngineRefuses) {
            // Field5 holds at most 50 characters.
            Data()->GetTextView()->GetEdit(4)->setText(QString(60, QLatin1Char('x')));
            // An empty result means that the engine's own message is shown, whose text the tests
            // don't compare.
            return QString();
        }
        // The SQL goes straight to the database, so the list keeps its rows and Open(nRow) still
        // finds the records behind the deleted one. For row 1 it deletes ID 2.
        hub->Doc()->m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM Main WHERE ID = %1").arg(nRow + 1));
        return LoadResString(IDS_RECORD_GONE);
    }
};

TEST_F(CloseFailureTest, TheUsersCloseStaysOpenWithTheEditsWhenTheSaveFails)
{
    struct Case {
        const char* name;
        int nRow;
        SaveFailure failure;
        std::function<void()> close;
    };
    const auto byCommand = [this] { Run(ID_DETAIL_CLOSE); };
    // The window system's close, as the title bar's close button gives it.
    const auto byButton = [this] {
        QCloseEvent event;
        QApplication::sendEvent(Detail()->windowHandle(), &event);
        Settle();
    };
    // The cases share one catalogue. A deleted record can't be used twice, so rows 1 and 2 serve
    // one case each; a refused save leaves its record as it was, so row 0 serves twice.
    const Case cases[] = {
        {"close command, record deleted", 1, SaveFailure::RecordDeleted, byCommand},
        {"close button, record deleted", 2, SaveFailure::RecordDeleted, byButton},
        {"close command, engine refuses", 0, SaveFailure::EngineRefuses, byCommand},
        {"close button, engine refuses", 0, SaveFailure::EngineRefuses, byButton},
    };
    OpenThree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString failure = EditAndBreak(c.nRow, c.failure);
        ui.Clear();
        ui.answer = IDYES;
        c.close();
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[0], LoadResString(IDS_SAVE_RECORD_QUESTION));
        if (!failure.isEmpty())
            EXPECT_EQ(ui.boxes[1], failure);
        // Still open on its record, with every edit and the flag.
        ASSERT_NE(Detail(), nullptr);
        EXPECT_TRUE(Detail()->isVisible());
        EXPECT_EQ(Detail()->GetRecord().ID, c.nRow + 1);
        EXPECT_EQ(Detail()->m_nCurrentRow, c.nRow);
        EXPECT_EQ(Title()->text(), QStringLiteral("typed %1").arg(c.nRow));
        EXPECT_EQ(Detail()->GetCommentView()->toPlainText(), QStringLiteral("a long comment %1").arg(c.nRow));
        EXPECT_TRUE(Data()->m_bModified);
        EXPECT_TRUE(General()->HasChanges());
        // A missing row reads as an empty title; the refused one still has its first title, as
        // nothing was written.
        EXPECT_EQ(Row(c.nRow + 1).title, c.failure == SaveFailure::RecordDeleted ? QString()
                                                                                  : QStringLiteral("Title 0"));

        // Closed again, No drops the edits and the window goes.
        ui.Clear();
        ui.answer = IDNO;
        c.close();
        EXPECT_EQ(Detail(), nullptr);
        // No tries no save, so the failure doesn't come up a second time.
        EXPECT_EQ(ui.boxes, QStringList{LoadResString(IDS_SAVE_RECORD_QUESTION)});
    }
}

// These closes can't be stopped: the question is answered with Yes, the save fails, the failure is
// shown, and the window still goes and its edits with it.
TEST_F(CloseFailureTest, TheProgramsCloseGoesOnAfterTheFailureIsReported)
{
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"the catalogue switches", [&] { hub->Doc()->CloseDatabaseFile(nullptr); }},
        {"the catalogue window closes",
         [&] {
             hub->close();
             hub = nullptr;
             // The closed window is deleted later by the event loop, which doesn't run here, so
             // the pending deletions are carried out by hand. hub is cleared first so that nothing
             // uses the window after it is gone.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"the program ends",
         [&] {
             frame.close();
             hub = nullptr;
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenThree();
        EditAndBreak(1, SaveFailure::RecordDeleted);
        ui.Clear();
        ui.answer = IDYES;
        c.close();
        Settle();
        EXPECT_EQ(Detail(), nullptr);
        EXPECT_EQ(frame.m_pDetailFrame, nullptr);
        EXPECT_EQ(ui.boxes, (QStringList{LoadResString(IDS_SAVE_RECORD_QUESTION), LoadResString(IDS_RECORD_GONE)}));
        // The catalogue switch leaves the catalogue window open without its catalogue; it has to
        // go before the next case opens its own.
        if (hub) {
            hub->close();
            hub = nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Settle();
        }
    }
}

TEST_F(SaveTest, FieldKeysCutCopyAndPasteInTheFocusedField)
{
    OpenThree();
    Detail()->activateWindow();
    QLineEdit* pEdit = Data()->GetTextView()->GetEdit(0);
    // Page 1 holds the text fields. It is shown first because a widget on a hidden page doesn't
    // get the focus.
    Data()->ShowPage(1);
    pEdit->setFocus();
    pEdit->setText(QStringLiteral("abcdef"));
    // Start and length, not two positions: three characters from index 1 are "bcd".
    pEdit->setSelection(1, 3);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &del);
    Settle();
    EXPECT_EQ(pEdit->text(), QStringLiteral("aef"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bcd"));
    // Without a selection Delete deletes nothing (it never goes to the
    // record delete of the window either).
    pEdit->setCursorPosition(1);
    QApplication::sendEvent(pEdit, &del);
    Settle();
    EXPECT_EQ(pEdit->text(), QStringLiteral("aef"));
    EXPECT_TRUE(hub->deleteKinds.empty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// A key that would take the number past the 32-bit range is refused with a beep, and the digits
// before it stay; a paste is taken or refused as a whole.
TEST_F(SaveTest, NumbersStayWithinThirtyTwoBitsAsTypedAndArePastedWhole)
{
    OpenThree();
    Data()->ShowPage(2);
    CRadixEdit* pEdit = Data()->GetNumView()->GetEdit(0);
    pEdit->setFocus();
    struct Case {
        const char* what;
        QString start;  // the field's text before
        QString typed;  // typed key by key at its end
        QString paste;  // then pasted at its end
        QString shown;
        QString saved;
        size_t nBeeps;
    };
    // In the fourth case nine nines fit, since 999999999 is below 2147483647; the tenth and the
    // eleventh are refused, hence two beeps. In the fifth, 12 followed by 3000000000 is too large,
    // so the field stays at 12 with one beep. In the sixth, -21 and 47483648 join to exactly the
    // smallest value. The last case has no beep: 1.5 is shown as typed and saved as 0.
    const Case cases[] = {
        {"the largest", "", "2147483647", "", "2147483647", "2147483647", 0},
        {"one past the largest", "", "2147483648", "", "214748364", "214748364", 1},
        {"a digit after the largest", "", "21474836470", "", "2147483647", "2147483647", 1},
        {"eleven nines", "", "99999999999", "", "999999999", "999999999", 2},
        {"pasted too large", "12", "", "3000000000", "12", "12", 1},
        {"pasted within", "-21", "", "47483648", "-2147483648", "-2147483648", 0},
        {"a digit after the smallest", "-2147483648", "1", "", "-2147483648", "-2147483648", 1},
        {"not a number counts as 0", "", "1.5", "", "1.5", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pEdit->setText(c.start);
        // Puts the cursor at the end without selecting, so the keys and the paste add to the start
        // text instead of replacing it.
        pEdit->end(false);
        ui.Clear();
        QTest::keyClicks(pEdit, c.typed);
        if (!c.paste.isEmpty()) {
            QApplication::clipboard()->setText(c.paste);
            QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(pEdit->text(), c.shown);
        EXPECT_EQ(ui.beeps.size(), c.nBeeps);
        Run(ID_RECORD_SAVE_CURRENT);
        EXPECT_EQ(Row(1).num1, c.saved);
    }
}

} // namespace
