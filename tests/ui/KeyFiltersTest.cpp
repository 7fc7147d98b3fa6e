/*
 * Checks the key filters first as bare functions and then attached to real edit boxes. The rule
 * table feeds one key code to a filter function and compares the code it returns, where 0 means
 * the key is dropped, with the boxes that test::ScriptedMessages recorded. The box tests attach
 * filters with attachFilters or attachFilter, then send typed keys, pastes, drops, input-method
 * commits and middle-click selections, and check the box's text and the number of boxes shown.
 * Before any action expected to show a box, each test queues an answer with answerOk.
 */
#include "ScriptedMessages.h"

#include "ui/KeyFilters.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Expected text of the refusal of '#', whichever filter refuses it.
const QString CancellettoText = QStringLiteral("Non è possibile inserire il carattere #.");
const QString NumericoText = QStringLiteral("Carattere non numerico");

// Checks every field of a recorded box against the '#' refusal, including its single Ok button.
void expectCancelletto(const test::ShownBox& box)
{
    EXPECT_EQ(box.text, CancellettoText);
    EXPECT_EQ(box.title, QStringLiteral("Verifica cancelletto"));
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(box.buttons, Buttons::Ok);
}

// Checks the non-numeric refusal by text, title and icon only; its buttons are not compared.
void expectNumerico(const test::ShownBox& box)
{
    EXPECT_EQ(box.text, NumericoText);
    EXPECT_EQ(box.title, QStringLiteral("Campo Numerico"));
    EXPECT_EQ(box.icon, Icon::Information);
}

// Each row gives a filter function, the key code it gets, the code it must return and the message
// it must show. For example, FiltroNumerico turns '.' into ',' without a message, drops Invio
// silently, and answers '-' with 0 and the non-numeric box. FiltroMaiuscole refuses '#' just as
// FiltroCancelletto does.
TEST(KeyFilterRules, OneTablePerFilter)
{
    enum class Msg { None, Cancelletto, Numerico };
    struct Case {
        int (*filter)(int);
        int key;
        int result;
        Msg message;
    };
    const QList<Case> cases = {
        {FiltroNumerico, '7', '7', Msg::None},
        {FiltroNumerico, ',', ',', Msg::None},
        {FiltroNumerico, Tasto::Backspace, Tasto::Backspace, Msg::None},
        {FiltroNumerico, '.', ',', Msg::None},
        {FiltroNumerico, Tasto::Invio, 0, Msg::None},
        {FiltroNumerico, '-', 0, Msg::Numerico},
        {FiltroNumerico, 'a', 0, Msg::Numerico},
        {FiltroNumerico, ' ', 0, Msg::Numerico},
        {FiltroNumerico, 22, 0, Msg::Numerico}, // Ctrl+V
        {FiltroNumerico, 27, 0, Msg::Numerico}, // Escape
        {FiltroMaiuscole, 'a', 'A', Msg::None},
        {FiltroMaiuscole, 0xE8, 0xC8, Msg::None},  // è
        {FiltroMaiuscole, 0xFF, 0x178, Msg::None}, // ÿ
        {FiltroMaiuscole, 0xDF, 0xDF, Msg::None},  // ß has no single capital
        {FiltroMaiuscole, 0xB5, 0xB5, Msg::None},  // µ: its capital is not in the code page
        {FiltroMaiuscole, '1', '1', Msg::None},
        {FiltroMaiuscole, Tasto::Invio, Tasto::Invio, Msg::None},
        {FiltroMaiuscole, Tasto::Backspace, Tasto::Backspace, Msg::None},
        {FiltroMaiuscole, 0, 0, Msg::None},
        {FiltroMaiuscole, '#', 0, Msg::Cancelletto},
        {FiltroCancelletto, 'a', 'a', Msg::None},
        {FiltroCancelletto, Tasto::Invio, Tasto::Invio, Msg::None},
        {FiltroCancelletto, '#', 0, Msg::Cancelletto},
    };
    // One recorder serves every row; it is cleared per row so shown() holds only that row's boxes.
    test::ScriptedMessages messages;
    for (const Case& c : cases) {
        messages.clear();
        // An answer is queued only for rows that expect a box.
        if (c.message != Msg::None)
            messages.answerOk();
        // The key code is streamed so that a failing row names its key.
        EXPECT_EQ(c.filter(c.key), c.result) << c.key;
        if (c.message == Msg::None) {
            EXPECT_TRUE(messages.shown().isEmpty()) << c.key;
        } else {
            // ASSERT stops the row unless exactly one box was shown, so last() is read only then.
            ASSERT_EQ(messages.shown().size(), 1) << c.key;
            if (c.message == Msg::Cancelletto)
                expectCancelletto(messages.last());
            else
                expectNumerico(messages.last());
        }
    }
}

// Sends one KeyPress per character with Qt::Key_unknown and the character only as the event's
// text, so the filters can go by nothing but the text; no key releases are sent.
void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// In the numeric box Escape is refused with a message and consumed, so the dialog stays open. In
// the upper-case box it passes on to QDialog, which closes on Escape without any box.
TEST(KeyFilterBoxes, EscapeIsRefusedInNumericBoxesOnly)
{
    test::ScriptedMessages messages;
    QDialog window;
    auto* numeric = new QLineEdit(&window);
    auto* upper = new QLineEdit(&window);
    // attachFilters takes a list of box and filter pairs.
    attachFilters({{numeric, Filter::Numerico}, {upper, Filter::Maiuscole}});
    window.show();
    messages.answerOk();
    QTest::keyClick(numeric, Qt::Key_Escape);
    ASSERT_EQ(messages.shown().size(), 1);
    expectNumerico(messages.last());
    EXPECT_TRUE(window.isVisible()) << "the window took the refused key";
    QTest::keyClick(upper, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST(KeyFilterBoxes, TypedKeys)
{
    test::ScriptedMessages messages;
    QLineEdit numeric, upper, plain;
    // Filters combine with '|': upper gets both the upper-casing and the '#' refusal.
    attachFilters({{&numeric, Filter::Numerico},
                   {&upper, Filter::Maiuscole | Filter::Cancelletto},
                   {&plain, Filter::Cancelletto}});

    // FiltroNumerico returns 0 for Invio, so Return never reaches the line edit and returnPressed
    // stays at 0.
    QSignalSpy numericEnter(&numeric, &QLineEdit::returnPressed);
    // '.' arrives as ',', so "12.5" reads "12,5".
    QTest::keyClicks(&numeric, QStringLiteral("12.5"));
    EXPECT_EQ(numeric.text(), QStringLiteral("12,5"));
    QTest::keyClick(&numeric, Qt::Key_Return);
    EXPECT_EQ(numericEnter.count(), 0);
    QTest::keyClick(&numeric, Qt::Key_Backspace);
    EXPECT_EQ(numeric.text(), QStringLiteral("12,"));
    // Delete carries the character DEL on X11; like the arrows it is no typed character.
    numeric.setCursorPosition(0);
    QTest::keyClick(&numeric, Qt::Key_Delete);
    EXPECT_EQ(numeric.text(), QStringLiteral("2,"));
    // The same Delete, now carrying DEL as its text, still deletes without a message, leaving ",".
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(&numeric, &del);
    EXPECT_EQ(numeric.text(), QStringLiteral(","));
    // setText does not go through the key filters, so it restores "12," directly.
    numeric.setText(QStringLiteral("12,"));
    EXPECT_TRUE(messages.shown().isEmpty());
    // Two answers are queued because '-' and 'x' are each refused with a box of their own.
    messages.answerOk(2);
    QTest::keyClicks(&numeric, QStringLiteral("-x"));
    EXPECT_EQ(numeric.text(), QStringLiteral("12,"));
    ASSERT_EQ(messages.shown().size(), 2);
    expectNumerico(messages.last());

    messages.clear();
    QSignalSpy upperEnter(&upper, &QLineEdit::returnPressed);
    QSignalSpy upperEdited(&upper, &QLineEdit::textEdited);
    // The 'è' typed as text comes out as 'È', as FiltroMaiuscole maps 0xE8 to 0xC8.
    typeText(&upper, QStringLiteral("via è"));
    EXPECT_EQ(upper.text(), QStringLiteral("VIA È"));
    EXPECT_EQ(upperEdited.count(), 5); // the windows' change handlers still see each key
    // FiltroMaiuscole passes Invio through, so returnPressed fires once here.
    QTest::keyClick(&upper, Qt::Key_Return);
    EXPECT_EQ(upperEnter.count(), 1);
    messages.answerOk();
    // '#' is refused in upper because Filter::Cancelletto is set on it too.
    typeText(&upper, QStringLiteral("#"));
    EXPECT_EQ(upper.text(), QStringLiteral("VIA È"));
    ASSERT_EQ(messages.shown().size(), 1);
    expectCancelletto(messages.last());
    // Outside the exchanged files' code page: refused with a beep only.
    typeText(&upper, QStringLiteral("\u03C9"));
    EXPECT_EQ(upper.text(), QStringLiteral("VIA È"));
    EXPECT_EQ(messages.shown().size(), 1);

    messages.clear();
    messages.answerOk();
    // A box with only Filter::Cancelletto keeps case and '.', dropping just the '#' with one box.
    typeText(&plain, QStringLiteral("Mario.Rossi#"));
    EXPECT_EQ(plain.text(), QStringLiteral("Mario.Rossi"));
    EXPECT_EQ(messages.shown().size(), 1);

    // Attaching again replaces the filters.
    attachFilter(&plain, Filter::Maiuscole);
    // After the second attach the same box upper-cases 'x'.
    typeText(&plain, QStringLiteral("x"));
    EXPECT_EQ(plain.text(), QStringLiteral("Mario.RossiX"));
}

// Pasted text is filtered per character. "via #roma\r\n1" loses the '#' and the line break and is
// upper-cased to "VIA ROMA1", with one box for the whole paste.
TEST(KeyFilterBoxes, PastedTextGoesThroughTheFilters)
{
    test::ScriptedMessages messages;
    QLineEdit upper, numeric;
    attachFilter(&upper, Filter::Maiuscole);
    attachFilter(&numeric, Filter::Numerico);
    QClipboard* clipboard = QGuiApplication::clipboard();

    clipboard->setText(QStringLiteral("via #roma\r\n1"));
    messages.answerOk();
    QTest::keyClick(&upper, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(upper.text(), QStringLiteral("VIA ROMA1"));
    ASSERT_EQ(messages.shown().size(), 1); // one message for the whole paste
    expectCancelletto(messages.last());

    // The standard menu's paste entry too.
    messages.clear();
    upper.clear();
    clipboard->setText(QStringLiteral("a#b"));
    // A mouse context-menu event opens the line edit's standard menu as the active popup.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), upper.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&upper, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        // The paste entry is found by the start of its translated label.
        if (action->text().startsWith(QLineEdit::tr("&Paste")))
            paste = action;
    }
    ASSERT_NE(paste, nullptr);
    messages.answerOk();
    paste->trigger();
    // The menu is closed so no popup stays active for the later steps.
    menu->close();
    EXPECT_EQ(upper.text(), QStringLiteral("AB"));
    EXPECT_EQ(messages.shown().size(), 1);

    // Ctrl+V is a key a numeric box refuses; Shift+Insert pastes the digits it accepts.
    messages.clear();
    clipboard->setText(QStringLiteral("1.5"));
    messages.answerOk();
    // Ctrl+V arrives as key code 22, which FiltroNumerico refuses (see the table), so nothing is
    // pasted.
    QTest::keyClick(&numeric, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(numeric.text(), QString());
    ASSERT_EQ(messages.shown().size(), 1);
    expectNumerico(messages.last());
    clipboard->setText(QStringLiteral("1.5 kg"));
    messages.answerOk();
    // Shift+Insert pastes "1.5 kg": '.' becomes ',', and ' ', 'k', 'g' are dropped. The count of 2
    // is cumulative since the clear: one box for Ctrl+V and one for the whole paste.
    QTest::keyClick(&numeric, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(numeric.text(), QStringLiteral("1,5"));
    EXPECT_EQ(messages.shown().size(), 2);
}

TEST(KeyFilterBoxes, DroppedAndInputMethodText)
{
    test::ScriptedMessages messages;
    QLineEdit upper;
    attachFilter(&upper, Filter::Maiuscole);
    upper.resize(200, 30);

    QMimeData data;
    data.setText(QStringLiteral("a#b"));
    // Enter, move and drop are sent in the order of a real drag.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&upper, &enter);
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&upper, &move);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&upper, &drop);
    EXPECT_EQ(upper.text(), QStringLiteral("AB"));
    // The message waits until the drop is over.
    EXPECT_TRUE(messages.shown().isEmpty());
    messages.answerOk();
    // The deferred '#' message appears only once the event loop runs.
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), 1);
    expectCancelletto(messages.last());

    messages.clear();
    upper.clear();
    messages.answerOk();
    // An input-method event with no preedit commits "è#": 'È' is kept and '#' is refused with one
    // box.
    QInputMethodEvent composed(QString(), {});
    composed.setCommitString(QStringLiteral("è#"));
    QApplication::sendEvent(&upper, &composed);
    EXPECT_EQ(upper.text(), QStringLiteral("È"));
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST(KeyFilterBoxes, MultiLineBoxes)
{
    test::ScriptedMessages messages;
    QTextEdit edit;
    QPlainTextEdit plain;
    // QTextEdit and QPlainTextEdit take filters as line edits do.
    attachFilters(QList<FilterBinding>{{&edit, Filter::Maiuscole}, {&plain, Filter::Cancelletto}});

    typeText(&edit, QStringLiteral("ab"));
    // Return is not refused in a multi-line box and inserts the line break of "AB\nC".
    QTest::keyClick(&edit, Qt::Key_Return);
    typeText(&edit, QStringLiteral("c"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("AB\nC"));

    QGuiApplication::clipboard()->setText(QStringLiteral("uno\ndue#"));
    messages.answerOk();
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    // The pasted line break is kept in the multi-line box; only '#' is dropped.
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("uno\ndue"));
    EXPECT_EQ(messages.shown().size(), 1);

    // A drop lands on the text edit's viewport.
    edit.clear();
    edit.resize(200, 100);
    QMimeData data;
    data.setText(QStringLiteral("x#y"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drag events go to the viewport, which is where the text edit receives drops.
    QApplication::sendEvent(edit.viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    messages.answerOk();
    QApplication::sendEvent(edit.viewport(), &drop);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("XY"));
    // There is no clear since the paste, so 2 counts the paste's box and the drop's.
    EXPECT_EQ(messages.shown().size(), 2);

    // Read-only boxes are left to themselves.
    edit.setReadOnly(true);
    // The read-only box shows no box for '#'; the count stays at 2.
    typeText(&edit, QStringLiteral("#"));
    EXPECT_EQ(messages.shown().size(), 2);
}

} // namespace

namespace {

// The X11 selection pasted with the middle button, as the user does it.
void middleClickPaste(QWidget* target, const QString& selection)
{
    // Puts the text in the selection clipboard rather than the normal one, then middle-clicks the
    // target at (5, 5).
    QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
    QTest::mouseClick(target, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
}

} // namespace

// Disabled and read-only boxes keep their text under middle-click pastes and menu pastes; only the
// live box takes a paste and reports its refusal.
TEST(KeyFilterBoxes, BoxesOutOfUseKeepTheirText)
{
    test::ScriptedMessages messages;
    QDialog window;
    auto* disabledLine = new QLineEdit(QStringLiteral("ROMA"), &window);
    auto* readOnlyLine = new QLineEdit(QStringLiteral("12"), &window);
    auto* disabledEdit = new QTextEdit(QStringLiteral("NOTE"), &window);
    auto* liveLine = new QLineEdit(&window);
    attachFilters({{disabledLine, Filter::Maiuscole},
                   {readOnlyLine, Filter::Numerico},
                   {disabledEdit, Filter::Maiuscole},
                   {liveLine, Filter::Maiuscole}});
    // The boxes are put out of use only after the filters are attached.
    disabledLine->setEnabled(false);
    readOnlyLine->setReadOnly(true);
    disabledEdit->setEnabled(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Middle-click pastes are tried only where the clipboard has a selection; otherwise no box is
    // expected at all.
    const bool selection = QGuiApplication::clipboard()->supportsSelection();
    if (selection) {
        middleClickPaste(disabledLine, QStringLiteral("a#b"));
        middleClickPaste(readOnlyLine, QStringLiteral("3.5"));
        middleClickPaste(disabledEdit->viewport(), QStringLiteral("x#y"));
        // Only the live box's paste is expected to show a box, so only it gets an answer.
        messages.answerOk();
        middleClickPaste(liveLine, QStringLiteral("a#b"));
    }

    // The standard menu of a box out of use offers no filtered paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("via #roma"));
    for (QWidget* box : {static_cast<QWidget*>(disabledLine), static_cast<QWidget*>(disabledEdit->viewport())}) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &menuEvent);
        // A box out of use may open no menu, so the popup is checked before use.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                // Only enabled paste entries are triggered, so a disabled entry cannot change the
                // text.
                if (action->isEnabled() && action->text().startsWith(QLineEdit::tr("&Paste")))
                    action->trigger();
            }
            menu->close();
        }
    }

    EXPECT_EQ(disabledLine->text(), QStringLiteral("ROMA"));
    EXPECT_EQ(readOnlyLine->text(), QStringLiteral("12"));
    EXPECT_EQ(disabledEdit->toPlainText(), QStringLiteral("NOTE"));
    if (selection) {
        // Only the box in use took the paste, and only its refusal was reported.
        EXPECT_EQ(liveLine->text(), QStringLiteral("AB"));
        EXPECT_EQ(messages.shown().size(), 1);
    } else {
        EXPECT_TRUE(messages.shown().isEmpty());
    }
}
