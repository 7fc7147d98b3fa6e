/*
 * Checks ui::leaveStepFirst: when a button is clicked while the box holds the focus, the box's
 * leave step runs before the button's command, and a step that asks the user or keeps the focus
 * drops the click. Window runs the step from its own event filter at the box's FocusOut. Each
 * button's clicked signal records the box's text in seen, which shows whether the step ran first.
 */
#include "ScriptedMessages.h"

#include "ui/LeaveStepFirst.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A window whose box runs a leave step, and one command button of each kind that records what the
// box held when it acted.
class Window : public QDialog {
public:
    // leaveStepFirst is called last, once the box's filter and the button connections are in
    // place.
    explicit Window(std::function<void(QLineEdit*)> leaveStep)
        : m_leaveStep(std::move(leaveStep))
    {
        box = new QLineEdit(this);
        tool = new QToolButton(this);
        push = new QPushButton(QStringLiteral("Salva"), this);
        tick = new QCheckBox(QStringLiteral("ATS"), this);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(tool), static_cast<QWidget*>(push),
                           static_cast<QWidget*>(tick)})
            layout->addWidget(w);
        box->installEventFilter(this);
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(tool), static_cast<QAbstractButton*>(push),
                                   static_cast<QAbstractButton*>(tick)})
            connect(b, &QAbstractButton::clicked, this, [this] { seen << box->text(); });
        ui::leaveStepFirst(this);
    }

    QLineEdit* box;
    QToolButton* tool;
    QPushButton* push;
    QCheckBox* tick;
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The step runs on every FocusOut of the box; the event is then passed to QDialog
        // unchanged.
        if (watched == box && event->type() == QEvent::FocusOut)
            m_leaveStep(box);
        return QDialog::eventFilter(watched, event);
    }

private:
    std::function<void(QLineEdit*)> m_leaveStep;
};

// Shows the window active with the user's "7" typed into the box.
void typeSeven(Window& w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The box gets the focus by a mouse click, so the later button click moves the focus away from
    // it.
    QTest::mouseClick(w.box, Qt::LeftButton);
    ASSERT_TRUE(w.box->hasFocus());
    QTest::keyClicks(w.box, QStringLiteral("7"));
}

// On the tick's own square: a wide check box answers only there and on its caption.
void click(QAbstractButton* button)
{
    // A check box is clicked 6 pixels in, on its square; other buttons are clicked at their
    // centre.
    const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Prefixes a lone character with '0', so "7" becomes "07" and a second pass leaves "07" alone.
const auto pad = [](QLineEdit* box) {
    if (box->text().size() == 1)
        box->setText(QStringLiteral("0") + box->text());
};

TEST(LeaveStepFirstTest, EveryKindOfButtonActsOnTheSettledBox)
{
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        Window w(pad);
        typeSeven(w);
        // Kinds 0, 1 and 2 pick the tool button, the push button and the check box.
        QAbstractButton* button = kind == 0   ? static_cast<QAbstractButton*>(w.tool)
                                  : kind == 1 ? static_cast<QAbstractButton*>(w.push)
                                              : static_cast<QAbstractButton*>(w.tick);
        click(button);
        EXPECT_EQ(w.seen, QStringList{QStringLiteral("07")});
        EXPECT_TRUE(button->hasFocus());
        // The button keeps the focus: the next click acts at once.
        click(button);
        EXPECT_EQ(w.seen.size(), 2);
    }
}

TEST(LeaveStepFirstTest, AStepThatAsksTheUserOrKeepsTheFocusDropsTheClick)
{
    struct Case {
        const char* what;
        bool ask;
        bool focusBack;
    };
    const Case cases[] = {{"asks", true, false}, {"keeps the focus", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedMessages boxes;
        int steps = 0;
        // Counts the step's runs, and may open a Yes/No box or hand the focus back to the box.
        Window w([&](QLineEdit* box) {
            ++steps;
            if (c.ask)
                ui::msgBox(QStringLiteral("Mantenere?"), ui::Buttons::YesNo);
            if (c.focusBack)
                box->setFocus();
        });
        typeSeven(w);
        if (c.ask)
            boxes.answer(ui::Button::Yes);
        QTest::mouseClick(w.tool, Qt::LeftButton);
        EXPECT_EQ(steps, 1);
        EXPECT_TRUE(w.seen.isEmpty()) << "the command ran past the step";
        // The dropped click leaves the tool button not pressed.
        EXPECT_FALSE(w.tool->isDown());
        EXPECT_EQ(w.box->hasFocus(), c.focusBack);

        // A dropped tick stays as it was.
        if (c.focusBack) {
            if (c.ask)
                boxes.answer(ui::Button::Yes);
            click(w.tick);
            // The tick's toggle is dropped too, so it stays unchecked and records nothing.
            EXPECT_FALSE(w.tick->isChecked());
            EXPECT_TRUE(w.seen.isEmpty());
        }
    }
}

TEST(LeaveStepFirstTest, AClickWithTheFocusElsewhereActsAtOnce)
{
    Window w(pad);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // With the focus on the push button, the box's leave step never runs, so the command sees the
    // unpadded "7".
    w.push->setFocus();
    w.box->setText(QStringLiteral("7"));
    ui::leaveStepFirst(&w); // twice is harmless
    QTest::mouseClick(w.tool, Qt::LeftButton);
    EXPECT_EQ(w.seen, QStringList{QStringLiteral("7")});
    // A right click is no command.
    QTest::mouseClick(w.box, Qt::LeftButton);
    // A right click does not take the focus from the box.
    QTest::mouseClick(w.tool, Qt::RightButton);
    EXPECT_TRUE(w.box->hasFocus());
}

} // namespace
