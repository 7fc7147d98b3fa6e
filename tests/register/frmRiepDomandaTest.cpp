/*
 * Tests the application-summary dialog, which shows seven attachment tick boxes for the current
 * application and, on Ok, stores them in the Allega_1 to Allega_7 columns of Domande. Each fixture
 * test starts from a fresh program folder with a database, seeds it with s12::all and then makes
 * application 40 current. The two helpers turn the on-screen ticks and the stored columns into
 * seven-character strings of 0 and 1, so the screen and the table compare directly.
 * ScriptedMessages records and answers every message box, so each test checks what the user was
 * asked as well as what was stored.
 */
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "Section12Seed.h"

#include "app/Windows.h"
#include "register/frmRiepDomanda.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

using s12::s;

namespace {

class frmRiepDomandaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the database must exist before it is seeded, and the current
        // application is set only after seeding.
        m_folder.createDatabase();
        s12::all();
        // Makes application 40 current; the first test reads these arguments back as the proposal
        // label "40" and the operator label "ENTE 4".
        s12::corrente(40, "A", 4);
    }

    // Reads boxes 1 to 7 in order, '1' for ticked and '0' for not; for example, boxes 1 and 5
    // ticked give "1000100".
    static QString spunte(const reg::frmRiepDomanda& w)
    {
        QString r;
        for (int k = 1; k <= 7; ++k)
            r += w.casella(k)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return r;
    }
    // Reads the seven Allega columns of one application in column order as digits, in the same
    // form as spunte; it takes the first row, so the application must exist.
    static QString allegati(int numDoma)
    {
        const db::Rows r = shell::DE::CorsiDB().query(
            s("SELECT Allega_1, Allega_2, Allega_3, Allega_4, Allega_5, Allega_6, Allega_7 FROM Domande "
              "WHERE NumDoma = ?"),
            {numDoma});
        QString out;
        for (const QVariant& v : r.rows.first())
            out += QString::number(v.toInt());
        return out;
    }

    test::ProgramFolder m_folder;
};

TEST_F(frmRiepDomandaTest, TicksAreStoredOnOkAndShownAgain)
{
    // No box gets a scripted answer in this test; the last check proves that none was shown.
    test::ScriptedMessages boxes;
    {
        reg::frmRiepDomanda w;
        EXPECT_EQ(w.windowTitle(), s("Riepilogo dati della domanda (schede allegate)"));
        EXPECT_EQ(w.findChild<QLabel*>(s("lblProposta"))->text(), s("40"));
        EXPECT_EQ(w.findChild<QLabel*>(s("lblProv"))->text(), s("AL"));
        EXPECT_EQ(w.findChild<QLabel*>(s("lblDenOpePres"))->text(), s("ENTE 4"));
        EXPECT_EQ(spunte(w), s("0000000")) << "a new application";
        // casella is 1-based while didascalie is a 0-based list, so box 4 pairs with index 3.
        EXPECT_EQ(w.casella(4)->text(), reg::frmRiepDomanda::didascalie().at(3));
        // The caption keeps the typographic apostrophe U+2019 and its accented letters intact.
        EXPECT_TRUE(w.casella(4)->text().contains(QChar(0x2019)));
        EXPECT_TRUE(w.casella(4)->text().contains(s("giò costituiti")));
        w.casella(1)->setChecked(true);
        w.casella(5)->setChecked(true);
        w.cmdConferma_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // Boxes 1 and 5 ticked set positions 1 and 5 of the stored columns.
    EXPECT_EQ(allegati(40), s("1000100"));
    {
        // A second dialog on the same application loads the stored ticks back.
        reg::frmRiepDomanda w;
        EXPECT_EQ(spunte(w), s("1000100"));
        // Closed without "Ok": nothing stored.
        w.casella(7)->setChecked(true);
        w.reject();
    }
    EXPECT_EQ(allegati(40), s("1000100"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(frmRiepDomandaTest, APrintedApplicationShowsItsTicksAndOkWritesNothing)
{
    // Application 11 gets Allega_2 before it becomes current, so the dialog must show "0100000".
    shell::DE::CorsiDB().exec(s("UPDATE Domande SET Allega_2 = 1 WHERE NumDoma = 11"));
    s12::corrente(11, "A", 1, true);
    s12::vietaScritture();
    test::ScriptedMessages boxes;
    boxes.answerOk();
    reg::frmRiepDomanda w;
    // The warning appears while the dialog is being constructed, before it is shown, and the
    // script answers it with Ok.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"));
    EXPECT_EQ(boxes.last().title, s("Riepilogo dati della Proposta"));
    EXPECT_EQ(spunte(w), s("0100000"));
    // Every box is disabled, so the loaded ticks cannot be changed.
    for (int k = 1; k <= 7; ++k)
        EXPECT_FALSE(w.casella(k)->isEnabled());
    w.cmdConferma_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The count is still one: confirming a printed application shows no further box.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(frmRiepDomandaTest, AFailedSaveKeepsTheTicksOnScreen)
{
    test::ScriptedMessages boxes;
    reg::frmRiepDomanda w;
    w.show();
    w.casella(3)->setChecked(true);
    // Deleting the row behind the open dialog makes the save fail.
    shell::DE::CorsiDB().exec(s("DELETE FROM Domande WHERE NumDoma = 40"));
    // The failed save offers Retry and Cancel: the first answer retries and fails again, the
    // second gives up, which makes two boxes.
    boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    w.cmdConferma_Click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(boxes.last().title, s("Accesso concorrente"));
    // After Cancel the dialog stays open with the unsaved tick still set.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(spunte(w), s("0010000"));
}

TEST_F(frmRiepDomandaTest, ShowingItHidesTheMainWindowsWaitPanel)
{
    // The dialog's parent only needs children named panel_Attesa and PB1; showing the dialog must
    // hide both.
    QWidget main;
    auto* panel = new QWidget(&main);
    panel->setObjectName(s("panel_Attesa"));
    auto* bar = new QProgressBar(&main);
    bar->setObjectName(s("PB1"));
    main.show();
    ASSERT_TRUE(panel->isVisible());

    test::ScriptedMessages boxes;
    reg::frmRiepDomanda w(&main);
    w.show();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(bar->isVisible());
    w.reject();
}

TEST(Section12Windows, TheMainWindowOpensThemByName)
{
    // Registers every window; the names listed are the ones the main window opens by name.
    app::registerAllWindows();
    for (const char* name : {"Operator", "Componen", "frmRiepDomanda", "TabComu", "TabNaz", "FrmEleSedi"})
        EXPECT_TRUE(ui::isWindowRegistered(s(name))) << name;
}

} // namespace
