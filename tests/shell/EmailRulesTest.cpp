/*
 * Tests the e-mail address check in two layers. ErroreEmail is a pure function that returns the
 * message of the first rule an address breaks, or an empty string if it breaks none.
 * VerificaEmailCampo applies the same rules to a line edit and adds a rule for an empty box. On
 * failure it clears the global gEmailValida flag, shows one information box titled "Indirizzo
 * e-mail" and moves focus to the box. The expected messages are the exact texts the user sees.
 */
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "shell/EmailRules.h"
#include "shell/State.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace shell;

namespace {

const QString Virgole = QStringLiteral("L'indirizzo e-mail non può contenere virgole.");
const QString Spazi =
    QStringLiteral("L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o internamente.");
const QString Barra = QStringLiteral("L'indirizzo e-mail non può contenere il carattere '/'.");
const QString Punti = QStringLiteral("L'indirizzo e-mail non può contenere punti consecutivi.");
const QString Chiocciola = QStringLiteral("L'indirizzo e-mail deve contenere il carattere '@'.");
const QString PuntoDopo =
    QStringLiteral("L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'");
const QString Provider =
    QStringLiteral("Dopo l'ultimo '.' deve essere specificato il provider (es. 'it', 'com', ecc.)");
const QString UserName =
    QStringLiteral("L'indirizzo e-mail deve iniziare con il proprio user-name (es. 'mario.rossi', 'mrossi', ecc.)");
const QString DueChiocciole = QStringLiteral("L'indirizzo e-mail non può contenere più di 1 carattere '@'.");
// Used only by the box check: an empty box gets this message instead of the "@" rule's.
const QString Vuoto = QStringLiteral("E' indispensabile indicare un indirizzo e-mail.");

struct Case {
    QString address;
    QString message; // "" = valid
};

// Each rule in its order: the address breaks that rule and every later one it could, never an
// earlier one.
const QList<Case>& cases()
{
    // Some worked cases: "a,b c/d@x" also breaks the space and slash rules but reports commas; the
    // box's prompt text fails on its blanks in either case; a leading "." or "@" fails the
    // user-name rule; a second "@" anywhere is caught last.
    static const QList<Case> list = {
        {QStringLiteral("a,b c/d@x"), Virgole},
        {QStringLiteral("a b/c..d"), Spazi},
        {QStringLiteral(" a@x.it"), Spazi},
        {QStringLiteral("a@x.it "), Spazi},
        {QStringLiteral("Indirizzo e-mail..."), Spazi},
        {QStringLiteral("Indirizzo E-Mail..."), Spazi},
        {QStringLiteral("a/b..c"), Barra},
        {QStringLiteral("a..b@x.it"), Punti},
        {QStringLiteral("mario.rossi.x.it"), Chiocciola},
        {QStringLiteral("a@.x.it"), PuntoDopo}, // a later "." does not save it
        {QStringLiteral("a@xit"), PuntoDopo},
        {QStringLiteral("@."), PuntoDopo},
        {QStringLiteral("a@x."), Provider},
        {QStringLiteral("a@x.it."), QString()}, // only the first "." after the "@" is looked at
        {QStringLiteral(".a@x.it"), UserName},
        {QStringLiteral("@x.it"), UserName},
        {QStringLiteral("a@b@x.it"), DueChiocciole},
        {QStringLiteral("a@x.it@"), DueChiocciole},
        {QStringLiteral("mario.rossi@example.it"), QString()},
        {QStringLiteral("m+r&s=t@posta.example.com"), QString()},
    };
    return list;
}

TEST(ErroreEmail, FirstBrokenRule)
{
    // Each address must give exactly its row's message; the address is printed when a case fails.
    for (const Case& c : cases())
        EXPECT_EQ(ErroreEmail(c.address), c.message) << c.address.toStdString();
    // The empty-address rule belongs to the box check: an empty text fails the "@" rule here.
    EXPECT_EQ(ErroreEmail(QString()), Chiocciola);
}

TEST(VerificaEmailCampo, OneMessageFlagAndFocus)
{
    test::ProgramFolder folder;
    test::ScriptedMessages messages;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* box = new QLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(box);
    window.show();
    // The window must be exposed and active for setFocus to take effect; otherwise focusWidget
    // would not change.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    QList<Case> all = cases();
    // The empty address is added only here, because only the box check reports it.
    all.append({QString(), Vuoto});
    for (const Case& c : all) {
        messages.clear();
        state().gEmailValida = true; // the check clears it itself
        // Focus starts on the other box, so a move to the checked box can be seen.
        other->setFocus();
        box->setText(c.address);
        if (!c.message.isEmpty())
            messages.answerOk();
        VerificaEmailCampo(box);
        // The check never changes the text.
        EXPECT_EQ(box->text(), c.address);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(state().gEmailValida) << c.address.toStdString();
            EXPECT_TRUE(messages.shown().isEmpty()) << c.address.toStdString();
            // A valid address leaves focus where it was.
            EXPECT_EQ(QApplication::focusWidget(), other);
        } else {
            EXPECT_FALSE(state().gEmailValida) << c.address.toStdString();
            ASSERT_EQ(messages.shown().size(), 1) << c.address.toStdString();
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(messages.last().title, QStringLiteral("Indirizzo e-mail"));
            EXPECT_EQ(messages.last().icon, ui::Icon::Information);
            EXPECT_EQ(messages.last().buttons, ui::Buttons::Ok);
            EXPECT_EQ(QApplication::focusWidget(), box) << c.address.toStdString();
        }
    }
}

} // namespace
