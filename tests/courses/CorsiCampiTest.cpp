/*
 * Drives the course window as a user would, through the fixture's helpers, to check how its boxes
 * react to keys, focus and clicks: the estimate recalculated on every key, out-of-range or
 * forbidden input refused with a message box, amounts formatted when a box is left, the two yes/no
 * pairs kept exclusive, and long texts edited in their own dialog. Each window test stores course
 * 0001 with the fixture's figures (40 hours, 12 students, A1 10,50) and creates ScriptedMessages
 * before opening the window, so message boxes are recorded and answered from its queue. Each test
 * then checks widget text, focus and the stored row.
 */
#include "CorsiFixture.h"

#include "courses/Testo.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

using namespace corsi_test;

namespace {

class CorsiCampiTest : public CorsiFixture {};

TEST_F(CorsiCampiTest, TheEstimateFollowsEveryKey)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    QLineEdit* spesa = box(*d, "txtSpesa1_10euro");
    spesa->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(spesa->text(), QString()) << "0,00 is emptied on entry";
    QStringList totali;
    for (const char* key : {"1", "2", "0"}) {
        QTest::keyClicks(spesa, s(key));
        totali << etichetta(*d, "lblSpesa1_10Tot") + s(" ") + etichetta(*d, "lblTot");
    }
    // Worked totals: A1 10,50 × 40 hours × 12 students gives 5.040,00, so the overall total is
    // that plus the amount typed so far: 5.040 + 1 = 5.041, + 12 = 5.052, + 120 = 5.160.
    EXPECT_EQ(totali, (QStringList{s("1,00 5.041,00"), s("12,00 5.052,00"), s("120,00 5.160,00")}));
    // Moving the focus away runs the box's leave step, which writes the amount back with two
    // decimals.
    box(*d, "txtSpesa1_10NumAll")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(spesa->text(), s("120,00"));

    // A1 above 11 is refused at the second key: the box keeps it, the total does not follow.
    QLineEdit* a1 = box(*d, "txt11A1");
    a1->setFocus(Qt::TabFocusReason);
    a1->clear();
    QTest::keyClicks(a1, s("1"));
    // With A1 = 1 the line total is 1 × 40 hours × 12 students = 480,00.
    EXPECT_EQ(etichetta(*d, "lbl11Tot"), s("480,00"));
    // Queues a reply for the warning that the next key brings up.
    boxes.answer();
    QTest::keyClicks(a1, s("2"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Il parametro A1 non deve essere maggiore di 11"));
    EXPECT_EQ(boxes.last().title, s("Preventivo spesa di Corso"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    EXPECT_EQ(a1->text(), s("12"));
    EXPECT_EQ(etichetta(*d, "lbl11Tot"), s("480,00"));
    EXPECT_EQ(d->focusWidget(), a1);
    // Backspace removes the 2, leaving 1; then ",5" makes 1,5, which is within the limit.
    QTest::keyClick(a1, Qt::Key_Backspace);
    QTest::keyClicks(a1, s(",5"));
    box(*d, "txtSpesa1_10NumAll")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(a1->text(), s("1,50"));
    // 1,5 × 40 × 12 = 720,00.
    EXPECT_EQ(etichetta(*d, "lbl11Tot"), s("720,00"));

    // The duration reaches the estimate with its thousands point.
    w<QCheckBox>(*d, "chkIF_1")->click();
    // The duration is also written, formatted, into the cost page's hours box, and the line total
    // uses it: 1,5 × 1.500 × 12 = 27.000,00.
    digita(box(*d, "txtDurataOre"), s("1500"));
    EXPECT_EQ(box(*d, "txtDurataOre")->text(), s("1.500"));
    EXPECT_EQ(box(*d, "txt11Ore")->text(), s("1.500"));
    EXPECT_EQ(etichetta(*d, "lbl11Tot"), s("27.000,00"));

    // The students are copied; the copies take no key.
    QLineEdit* allievi = box(*d, "txtNumAll");
    allievi->setFocus(Qt::TabFocusReason);
    // Emptying the students box clears its copy C1 at once, and the line total drops to 0,00.
    allievi->clear();
    EXPECT_EQ(box(*d, "txt11C1")->text(), QString());
    EXPECT_EQ(etichetta(*d, "lbl11Tot"), s("0,00"));
    // Leaving the emptied students box writes 0 back into it.
    box(*d, "txt11C1")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(allievi->text(), s("0"));
    EXPECT_EQ(box(*d, "txt11C1")->text(), QString()) << "a zero copy is emptied on entry";
    // The copy is fed only from the students box, so the key is dropped and no further message box
    // appears.
    QTest::keyClicks(box(*d, "txt11C1"), s("7"));
    EXPECT_EQ(box(*d, "txt11C1")->text(), QString());
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(CorsiCampiTest, AClickOnACommandFirstRunsTheTypedBoxsLeaveStep)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    // Typed, not yet left: the amount is still as typed when the mouse goes to "Salva Corso".
    digita(box(*d, "txt11A1"), s("7"));
    EXPECT_EQ(box(*d, "txt11A1")->text(), s("7"));
    // The click itself takes the focus off txt11A1, so its leave step formats 7 as 7,00 before the
    // save stores 7.
    QTest::mouseClick(pulsante(*d, "cmdSalva"), Qt::LeftButton);
    EXPECT_EQ(box(*d, "txt11A1")->text(), s("7,00"));
    EXPECT_DOUBLE_EQ(c().scalar(s("SELECT a11_ParamA1 FROM CorsiProp WHERE Corso = '0001'")).toDouble(), 7);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // A box emptied by the user gets its 0 back before the check reads it; the check then puts the
    // focus back, which empties a zero box again.
    QLineEdit* allievi = box(*d, "txtNumAll");
    // digita selects all and types nothing; the Backspace then deletes the selection, leaving the
    // box really empty.
    digita(allievi, QString());
    QTest::keyClick(allievi, Qt::Key_Backspace);
    EXPECT_EQ(allievi->text(), QString());
    // Reply for the missing-students warning that the save raises.
    boxes.answer();
    QTest::mouseClick(pulsante(*d, "cmdSalva"), Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Inserire gli ALLIEVI PREVISTI"));
    EXPECT_EQ(d->focusWidget(), allievi);
    // The refused save leaves the stored value at the fixture's 12; here conta returns the
    // selected column, not a count.
    EXPECT_EQ(conta("SELECT NumAll FROM CorsiProp WHERE Corso = '0001'"), 12);
}

// The boxes limit what is typed, not what their formatting writes back: thousands points make the
// text longer than the digits typed, and the course is stored with every digit the user typed.
TEST_F(CorsiCampiTest, FormattedFiguresLongerThanTheirBoxesAreStoredWhole)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    w<QCheckBox>(*d, "chkIF_1")->click();
    digita(box(*d, "txtPresenza"), s("100"));
    digita(box(*d, "txtDurataOre"), s("12000"));
    EXPECT_EQ(box(*d, "txtDurataOre")->text(), s("12.000"));
    EXPECT_EQ(box(*d, "txt11Ore")->text(), s("12.000"));
    QLineEdit* spesa = box(*d, "txtSpesa1_10euro");
    // The box accepts nine characters while typing, so the third decimal is dropped.
    digita(spesa, s("100000,555"));
    EXPECT_EQ(spesa->text(), s("100000,55")) << "nine characters typed at most";
    // Leaving the amount box formats its text with a thousands point, making it ten characters
    // long.
    digita(box(*d, "txtSpesa1_10NumAll"), s("3"));
    EXPECT_EQ(spesa->text(), s("100.000,55"));
    // The longer text takes no key more.
    spesa->setFocus(Qt::TabFocusReason);
    // end(false) puts the cursor at the end without a selection, so the 9 would be appended rather
    // than replace the text.
    spesa->end(false);
    QTest::keyClicks(spesa, s("9"));
    EXPECT_EQ(spesa->text(), s("100.000,55"));

    // The stored figures come from the formatted texts: 12.000 is stored as 12000 and 100.000,55
    // as 100000.55.
    clic(pulsante(*d, "cmdSalva"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.last().text.toStdString();
    const db::Rows r = c().query(s("SELECT DurataAnnOre, a11_Ore, Spesa1_10euro FROM CorsiProp WHERE Corso = '0001'"));
    EXPECT_EQ(r.value(0, s("DurataAnnOre")).toLongLong(), 12000);
    EXPECT_EQ(r.value(0, s("a11_Ore")).toLongLong(), 12000);
    EXPECT_DOUBLE_EQ(r.value(0, s("Spesa1_10euro")).toDouble(), 100000.55);

    // A move shows the course again from its row and stores it back unchanged.
    clic(pulsante(*d, "cmdNext"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.last().text.toStdString();
    EXPECT_EQ(spesa->text(), s("100.000,55"));
    EXPECT_EQ(box(*d, "txt11Ore")->text(), s("12.000"));
    EXPECT_DOUBLE_EQ(c().scalar(s("SELECT Spesa1_10euro FROM CorsiProp WHERE Corso = '0001'")).toDouble(), 100000.55);
}

TEST_F(CorsiCampiTest, ThePresenceTakesKeysOnlyForAConstrainedCourse)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    QLineEdit* presenza = box(*d, "txtPresenza");
    presenza->setFocus(Qt::TabFocusReason);
    // chkIF_1 is not yet ticked and the box takes no keys, so it stays empty.
    QTest::keyClicks(presenza, s("12"));
    EXPECT_EQ(presenza->text(), QString());
    w<QCheckBox>(*d, "chkIF_1")->click();
    EXPECT_TRUE(presenza->isEnabled());
    digita(presenza, s("1200"));
    // The thousands point appears without the box being left.
    EXPECT_EQ(presenza->text(), s("1.200"));
    // Ticking or unticking always empties it.
    w<QCheckBox>(*d, "chkIF_1")->click();
    EXPECT_EQ(presenza->text(), QString());
    EXPECT_FALSE(presenza->isEnabled());
}

TEST_F(CorsiCampiTest, TheTwoPairsAllowOneYesAtMost)
{
    corso("0001", "CORSO"); // environment NO, safety SI
    test::ScriptedMessages boxes;
    const auto d = apri();
    EXPECT_TRUE(boxes.shown().isEmpty()) << "loading never warns";
    auto* giSi = w<QCheckBox>(*d, "chkGISI");
    auto* giNo = w<QCheckBox>(*d, "chkGINO");
    auto* slSi = w<QCheckBox>(*d, "chkSLSI");
    auto* slNo = w<QCheckBox>(*d, "chkSLNO");
    // Reply for the warning raised by the first tick of GI SI.
    boxes.answer();
    // Safety is already SI, so GI SI is refused and left unticked.
    giSi->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("L'intervento può essere relativo solo o alla \nGestione o Innovazione in campo "
                                   "ambientale \n o alla \n Sicurezza sul lavoro"));
    EXPECT_EQ(boxes.last().title, s("Intervento"));
    EXPECT_FALSE(giSi->isChecked());
    // Ticking SL NO clears SL SI, which frees GI SI.
    slNo->click();
    EXPECT_FALSE(slSi->isChecked());
    // GI SI is now accepted and clears GI NO, with no new warning.
    giSi->click();
    EXPECT_TRUE(giSi->isChecked());
    EXPECT_FALSE(giNo->isChecked());
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(CorsiCampiTest, LongTextsAreEditedInTheirDialog)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    QStringList aperti;
    // Each time the text dialog opens, the handler records its caption, line limit and text,
    // appends " e altro" and confirms, so each opening adds one entry to aperti.
    windows.on(s("Testo"), [&](QDialog& t) {
        auto* testo = t.findChild<QPlainTextEdit*>(s("txtTesto"));
        aperti << t.findChild<QLabel*>(s("lblTesto"))->text() + s("|") +
                      t.findChild<QLabel*>(s("lblMaxRighe"))->text() + s("|") + testo->toPlainText();
        testo->moveCursor(QTextCursor::End);
        QTest::keyClicks(testo, s(" e altro"));
        static_cast<courses::Testo&>(t).cmdConfTesto_Click();
    });
    const auto d = apri();
    auto* motivo = w<QPlainTextEdit>(*d, "txtMotivCorso");
    motivo->setFocus(Qt::TabFocusReason);
    // Delete, with the character DEL as X11 sends it, types nothing.
    QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, s("\x7f"));
    QApplication::sendEvent(motivo, &canc);
    EXPECT_TRUE(aperti.isEmpty());
    // A printable key opens the dialog with the key already added to the text in upper case:
    // MOTIVO + x gives MOTIVOX.
    QTest::keyClicks(motivo, s("x"));
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti.last(), s("MOTIVAZIONE DEL CORSO.|Numero massimo di righe:  10|MOTIVOX"));
    EXPECT_EQ(motivo->toPlainText(), s("MOTIVOX e altro"));
    // After the dialog closes, the cursor is back at the start of the box.
    EXPECT_EQ(motivo->textCursor().position(), 0);

    // A mouse click on the viewport is enough to open the dialog for the recipients box, whose
    // limit is 6 lines.
    QTest::mouseClick(w<QPlainTextEdit>(*d, "txtProfIn")->viewport(), Qt::LeftButton);
    ASSERT_EQ(aperti.size(), 2);
    EXPECT_EQ(aperti.last(), s("DESTINATARI.|Numero massimo di righe:  6|DESTINATARI"));
    EXPECT_EQ(w<QPlainTextEdit>(*d, "txtProfIn")->toPlainText(), s("DESTINATARI e altro"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(CorsiCampiTest, TheTextDialogKeepsItsLimitAndRefusesTheSeparator)
{
    test::ScriptedMessages boxes;
    // The dialog is built directly, without the course window; mode READWRITE allows editing.
    courses::ScambioTesto scambio{s("ABC"), 3, s("DESTINATARI."), 6, s("READWRITE")};
    courses::Testo t(scambio);
    auto* testo = t.findChild<QPlainTextEdit*>(s("txtTesto"));
    testo->moveCursor(QTextCursor::End);
    // 420 characters at most, a line break counting two.
    QGuiApplication::clipboard()->setText(QString(500, u'a'));
    // Ctrl+V pastes 500 characters after the 3 of ABC, and the paste is cut so the text holds 420.
    QTest::keyClick(testo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(testo->toPlainText().size(), 420);
    boxes.answer();
    // With all the text selected, pasting # is refused with a message.
    QGuiApplication::clipboard()->setText(s("#"));
    testo->selectAll();
    QTest::keyClick(testo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxes.last().text, s("Non è possibile inserire il carattere #."));
    testo->setPlainText(s("x\ny"));
    // x, the break counted as two, then y: 1 + 2 + 1 = 4.
    EXPECT_EQ(courses::LunghezzaTesto(testo->toPlainText()), 4);
    t.cmAnnTesto_Click();
    EXPECT_EQ(scambio.testo, s("ABC")) << "Annulla leaves the text as given";

    // A text already longer than the limit is shown whole and may only shrink.
    EXPECT_EQ(courses::LimitaTesto(QString(430, u'b'), QString(431, u'b'), 420), QString(430, u'b'));
    EXPECT_EQ(courses::LimitaTesto(QString(430, u'b'), QString(429, u'b'), 420), QString(429, u'b'));
    // LimitaTesto takes the old text, the new text and the limit: the inserted XYZ is trimmed so
    // that aXYb counts 4.
    EXPECT_EQ(courses::LimitaTesto(s("ab"), s("aXYZb"), 4), s("aXYb"));
    // a, two breaks and b count 1 + 2 + 2 + 1 = 6, over 4; dropping one break gives 1 + 2 + 1 = 4.
    EXPECT_EQ(courses::LimitaTesto(s("ab"), s("a\n\nb"), 4), s("a\nb"));

    // Shown only: the text cannot change and "Conferma" is off.
    courses::ScambioTesto sola{s("TESTO"), 0, s("CONTENUTI."), 10, s("READ")};
    courses::Testo r(sola);
    EXPECT_FALSE(r.findChild<QPushButton*>(s("cmdConfTesto"))->isEnabled());
    EXPECT_EQ(r.findChild<QPushButton*>(s("cmAnnTesto"))->text(), s("Esci"));
    EXPECT_TRUE(r.findChild<QPlainTextEdit*>(s("txtTesto"))->isReadOnly());
    EXPECT_FALSE(r.findChild<QLabel*>(s("lblNonModif"))->isHidden());
}

TEST_F(CorsiCampiTest, ThePastedSeparatorIsRefusedInTheTitle)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    QLineEdit* titolo = box(*d, "txtDenCorso");
    titolo->setFocus(Qt::TabFocusReason);
    titolo->selectAll();
    // The pasted text is upper-cased and loses its #, and the title label follows the box.
    QGuiApplication::clipboard()->setText(s("cucina #1"));
    boxes.answer();
    QTest::keyClick(titolo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(titolo->text(), s("CUCINA 1"));
    EXPECT_EQ(etichetta(*d, "lblDenCorso"), s("CUCINA 1"));
    EXPECT_EQ(boxes.last().text, s("Non è possibile inserire il carattere #."));
}

} // namespace
