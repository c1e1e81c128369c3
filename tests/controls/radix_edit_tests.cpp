// The radix edit: typed characters filtered by the radix its parent
// answers, the lone "0", control characters, and text that arrives by
// pasting or dropping.

#include "app/radix_edit.h"
#include "res/messages.h"
#include "tests/support/ui_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The window that owns the edit and chooses its radix.
class RadixPanel : public QWidget, public CWnd {
public:
    // The radix code answered to the edit; the tests set it before typing. In the cases below, 0
    // takes hexadecimal digits, 1 decimal digits, 2 refuses 8 and 9, 3 refuses 2, and 4 refuses
    // even "1".
    int m_nRadix = 1;
    // Counts the radix questions. The table of typed cases sends 33 characters, backspace
    // included, so a count above 20 shows that the edit asks again while typing instead of keeping
    // the first answer.
    int m_nQueries = 0;

    // Messages other than the radix question get 0 and are not counted.
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override
    {
        if (message != UM_GET_RADIX)
            return 0;
        ++m_nQueries;
        return m_nRadix;
    }
};

class RadixEditTest : public ::testing::Test {
protected:
    // The edit's direct parent is a plain QWidget and not a CWnd, so the question has to travel
    // past it to reach the panel. The parent chain also owns the edit, which is why the raw
    // pointer is not deleted.
    void SetUp() override
    {
        // The edit sits in a plain container inside the panel, as in a dialog.
        auto* pContainer = new QWidget(&panel);
        auto* pLayout = new QVBoxLayout(pContainer);
        edit = new CRadixEdit(pContainer);
        pLayout->addWidget(edit);
    }

    // Sends one key press for each character, without a release. sendEvent delivers at once, so
    // the text can be checked as soon as this returns.
    void Type(const QString& strChars)
    {
        for (QChar ch : strChars) {
            // Qt numbers the letter keys by their capitals, so "a" is sent as key 0x41 while the
            // event's text keeps the small letter.
            int nKey = ch.toUpper().unicode();
            // The backspace character has code 8, which is not Qt's key code for that key.
            if (ch == QLatin1Char('\b'))
                nKey = Qt::Key_Backspace;
            QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
    }

    // For keys whose code, modifiers and text must be chosen apart. The default empty text stands
    // for a key press that carries no character.
    void SendKey(int nKey, Qt::KeyboardModifiers mods, const QString& strText = QString())
    {
        QKeyEvent press(QEvent::KeyPress, nKey, mods, strText);
        QApplication::sendEvent(edit, &press);
    }

    RadixPanel panel;
    CRadixEdit* edit = nullptr;
    UiRecorder recorder;
};

TEST_F(RadixEditTest, TypedCharactersFollowTheParentsRadix)
{
    struct Case {
        int nRadix;
        const char* typed;
        const char* text;
        size_t nBeeps;
    };
    // A refused character beeps and the rest is still typed. Backspace must pass the filter: "12",
    // backspace, "3" gives "13" without a beep. "05" is taken because its zero was typed into an
    // empty edit.
    const Case cases[] = {
        {0, "ff", "ff", 0},      {0, "FF09", "FF09", 0}, {0, "fg", "f", 1},      {1, "10", "10", 0},
        {1, "1a", "1", 1},       {1, "1.5", "1.5", 0},   {2, "17", "17", 0},     {2, "18", "1", 1},
        {3, "101", "101", 0},    {3, "12", "1", 1},      {4, "1", "", 1},        {1, "0", "0", 0},
        {2, "9", "", 1},       {1, "05", "05", 0},     {1, "12\b3", "13", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("radix ") + std::to_string(c.nRadix) + " typed " + c.typed);
        panel.m_nRadix = c.nRadix;
        edit->clear();
        recorder.Clear();
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(recorder.beeps.size(), c.nBeeps);
    }
    // The parent was asked for every typed character.
    EXPECT_GT(panel.m_nQueries, 20);
}

TEST_F(RadixEditTest, NoLeadingZeroButALoneZero)
{
    panel.m_nRadix = 1;
    edit->setText(QStringLiteral("5"));
    // With the caret before the "5", a zero would make "05", so it is refused with one beep.
    edit->setCursorPosition(0);
    Type(QStringLiteral("0"));
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    EXPECT_EQ(recorder.beeps.size(), 1u);

    // Replacing the whole text with "0" leaves a lone zero: taken.
    edit->selectAll();
    Type(QStringLiteral("0"));
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(recorder.beeps.size(), 1u);

    // A zero after the first digit is an ordinary digit.
    edit->setText(QStringLiteral("5"));
    edit->end(false);
    Type(QStringLiteral("0"));
    EXPECT_EQ(edit->text(), QStringLiteral("50"));
}

TEST_F(RadixEditTest, ControlCharactersAreRefused)
{
    panel.m_nRadix = 1;
    edit->setText(QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    // Ctrl+V arrives as character 0x16. The clipboard holds digits that a paste would accept, so
    // an unchanged "12" shows that the key itself was refused.
    SendKey(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    SendKey(Qt::Key_C, Qt::ControlModifier); // no text from the platform
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(recorder.beeps.size(), 2u);

    // Keys that type nothing still move the caret.
    SendKey(Qt::Key_Home, Qt::NoModifier);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(recorder.beeps.size(), 2u);
}

TEST_F(RadixEditTest, PastedAndDroppedTextIsChecked)
{
    struct Case {
        int nRadix;
        const char* before;
        const char* pasted;
        const char* after;
        size_t nBeeps;
    };
    // Inserted text is taken or refused as a whole: "2a" after "1" leaves "1", not "12", and beeps
    // once, not once for each bad character.
    const Case cases[] = {
        {1, "1", "23", "123", 0},   {1, "1", "2a", "1", 1},  {0, "", "ff", "ff", 0},
        {3, "1", "012", "1", 1},    {1, "", "0", "0", 0},    {2, "", "19", "", 1},
        {1, "", "1\n", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("pasted ") + c.pasted);
        panel.m_nRadix = c.nRadix;
        edit->setText(QString::fromLatin1(c.before));
        edit->end(false);
        recorder.Clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        // Shift+Insert does the pasting, since Ctrl+V is refused as a control character.
        SendKey(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(recorder.beeps.size(), c.nBeeps);
    }

    // A drag whose text would be refused is not taken at all.
    panel.m_nRadix = 1;
    for (const char* dragged : {"x9", "42"}) {
        SCOPED_TRACE(dragged);
        edit->clear();
        // The drag and drop events keep only a pointer to this data, so it has to outlive both.
        QMimeData data;
        data.setText(QString::fromLatin1(dragged));
        const bool bTaken = QString::fromLatin1(dragged) == QStringLiteral("42");
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        EXPECT_EQ(enter.isAccepted(), bTaken);
        // The drop follows only an accepted drag, as in a real drag; the refused "x9" must leave
        // the edit empty.
        if (bTaken) {
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
        }
        EXPECT_EQ(edit->text(), bTaken ? QStringLiteral("42") : QString());
    }
}

TEST_F(RadixEditTest, RulesForACharacter)
{
    // Straight from the rules, without a window.
    EXPECT_TRUE(CRadixEdit::AcceptsTypedChar(QLatin1Char('0'), 1, QString(), 0, 0));
    EXPECT_FALSE(CRadixEdit::AcceptsTypedChar(QLatin1Char('0'), 1, QStringLiteral("7"), 0, 0));
    // Only the last argument differs from the line above, yet the zero is now taken, as when the
    // whole text was selected and replaced.
    EXPECT_TRUE(CRadixEdit::AcceptsTypedChar(QLatin1Char('0'), 1, QStringLiteral("7"), 0, 1));
    EXPECT_TRUE(CRadixEdit::AcceptsTypedChar(QLatin1Char('.'), 3, QString(), 0, 0));
    // A backspace is a valid key but not valid content, so inserted text that holds one is
    // refused.
    EXPECT_FALSE(CRadixEdit::AcceptsInsertedText(QStringLiteral("1\b"), 1, QString(), 0, 0));
    EXPECT_TRUE(CRadixEdit::AcceptsInsertedText(QStringLiteral("0.5"), 1, QString(), 0, 0));
}

} // namespace
