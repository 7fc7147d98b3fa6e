/*
 * Checks the e-mail prompt: its txtEMail box opens with a placeholder or the stored E-Mail
 * setting, fully selected. imgConferma either stores a valid address, sets
 * shell::state().gEmailValida and accepts the dialog, or shows a box and keeps the dialog open
 * with the setting unchanged. imgAnnulla rejects the dialog without touching the flag or the
 * setting.
 */
#include "transmission/frmMailAggInst.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "shell/State.h"
#include "shell/UserSettings.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets its own program folder and scripted message answers.
class frmMailAggInstTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
    test::ScriptedMessages messages;

    static QLineEdit* box(QDialog& d) { return d.findChild<QLineEdit*>(u"txtEMail"_s); }
    static void click(QDialog& d, const QString& name) { d.findChild<QToolButton*>(name)->click(); }
};

TEST_F(frmMailAggInstTest, PlaceholderIsShownSelectedAndRefused)
{
    // The flag starts false so that a refusal can be seen to leave it unchanged.
    shell::state().gEmailValida = false;
    transmission::frmMailAggInst prompt;
    QLineEdit* txt = box(prompt);
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(prompt.objectName(), u"frmMailAggInst"_s);
    EXPECT_EQ(txt->text(), u"Indirizzo e-mail..."_s);
    EXPECT_EQ(txt->selectedText(), txt->text());

    messages.answer();
    click(prompt, u"imgConferma"_s);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, u"Indirizzo e-mail"_s);
    EXPECT_FALSE(shell::state().gEmailValida);
    // A result of 0 means the dialog has not been closed either way.
    EXPECT_EQ(prompt.result(), 0);
    EXPECT_EQ(shell::GetSetting(u"E-Mail"_s, u"(nessuna)"_s), u"(nessuna)"_s);
}

TEST_F(frmMailAggInstTest, ValidAddressIsStoredAndShownNextTime)
{
    shell::SaveSetting(u"E-Mail"_s, u"vecchio@esempio.it"_s);
    {
        transmission::frmMailAggInst prompt;
        EXPECT_EQ(box(prompt)->text(), u"vecchio@esempio.it"_s);
        box(prompt)->setText(u"mario.rossi@esempio.it"_s);
        click(prompt, u"imgConferma"_s);
        EXPECT_TRUE(shell::state().gEmailValida);
        EXPECT_EQ(prompt.result(), QDialog::Accepted);
    }
    EXPECT_EQ(shell::GetSetting(u"E-Mail"_s, {}), u"mario.rossi@esempio.it"_s);
    transmission::frmMailAggInst next;
    EXPECT_EQ(box(next)->text(), u"mario.rossi@esempio.it"_s);
    EXPECT_EQ(box(next)->selectedText(), u"mario.rossi@esempio.it"_s);
}

TEST_F(frmMailAggInstTest, RefusedAddressStaysAndAnnullaLeavesTheFlagFalse)
{
    shell::SaveSetting(u"E-Mail"_s, u"vecchio@esempio.it"_s);
    shell::state().gEmailValida = false;
    transmission::frmMailAggInst prompt;
    box(prompt)->setText(u"senza chiocciola"_s);
    // One answer for the single box that the refused address shows.
    messages.answer();
    click(prompt, u"imgConferma"_s);
    EXPECT_FALSE(shell::state().gEmailValida);
    EXPECT_EQ(box(prompt)->text(), u"senza chiocciola"_s);
    EXPECT_EQ(shell::GetSetting(u"E-Mail"_s, {}), u"vecchio@esempio.it"_s);

    click(prompt, u"imgAnnulla"_s);
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
    EXPECT_FALSE(shell::state().gEmailValida);
    EXPECT_EQ(shell::GetSetting(u"E-Mail"_s, {}), u"vecchio@esempio.it"_s);
}

} // namespace
