/*
 * Tests for the courses window (courses::Corsi), built on a fixture that seeds the application's
 * database, opens the window and reads its labels, lists, boxes and stored rows. Each test seeds
 * or alters tables, creates a test::ScriptedMessages that queues answers and records every message
 * box shown, opens the window, then drives its buttons. The tests cover loading, inserting, saving
 * and showing records as stored, values the lists no longer hold, and loading failures that end
 * the program with shell::ProgramEnded or reject the dialog.
 */
#include "CorsiFixture.h"

#include "courses/CourseModes.h"

using namespace corsi_test;

namespace {

// The fixture's helpers plus stato, which turns the enabled state of every button into one string
// that a whole case can compare at once.
class CorsiTest : public CorsiFixture {
protected:
    // Enabled flags of the seven commands and the five moves, as "1010111 00111".
    static std::string stato(courses::Corsi& d)
    {
        std::string out;
        // Characters follow the order of the PulsantiComando list, so an expected string only
        // holds while that list keeps its order and length.
        for (const auto& p : courses::PulsantiComando())
            out += pulsante(d, p.nome)->isEnabled() ? '1' : '0';
        // The space splits the two groups, so in "1000011 00000" only the first, sixth and seventh
        // commands are enabled and every move is disabled.
        out += ' ';
        for (const auto& p : courses::PulsantiNavigazione())
            out += pulsante(d, p.nome)->isEnabled() ? '1' : '0';
        return out;
    }
};

TEST_F(CorsiTest, LoadingShowsTheSeatsAndPlansCoursesOnly)
{
    // One loading case: the course codes to seed, the text expected in lblCorso, and the expected
    // stato string.
    struct Caso {
        QStringList codes;
        const char* shown;
        std::string buttons;
    };
    // With three codes seeded as 0002, 0001, 0003, course 0001 is shown, so loading orders by
    // code. The first two moves are off and the last three are on because the first of three
    // courses is on screen.
    const QList<Caso> casi = {
        {{}, " ---- ", "1000011 00000"},
        {{s("0001")}, "0001", "1111111 00000"},
        {{s("0002"), s("0001"), s("0003")}, "0001", "1111111 00111"},
    };
    // Each case empties CorsiProp first, so no case sees the courses of the previous one.
    for (const Caso& caso : casi) {
        // Failures inside the loop are tagged with the case's codes, for example "0002,0001,0003".
        SCOPED_TRACE(caso.codes.join(s(",")).toStdString());
        esegui("DELETE FROM CorsiProp");
        for (const QString& code : caso.codes)
            corso(code.toLatin1().constData(), "CORSO");
        // A course of the other plan at the same seat and code is neither shown nor counted.
        corso("0009", "ALTRO PIANO", "0002");
        // Created before the window opens, so it also records boxes raised while loading; the last
        // check expects none.
        test::ScriptedMessages boxes;
        const auto d = apri(false);
        EXPECT_EQ(etichetta(*d, "lblCorso"), s(caso.shown));
        EXPECT_EQ(stato(*d), caso.buttons);
        // Plan and province come from the fixture's data and are the same in every case.
        EXPECT_EQ(etichetta(*d, "lblPiano"), s("0001"));
        EXPECT_EQ(etichetta(*d, "lblProvincia"), s("MR"));
        EXPECT_EQ(w<QTabWidget>(*d, "SSTab1")->currentIndex(), 0);
        // The plan's axis, measure and action, never to be chosen by hand.
        EXPECT_EQ(lista(*d, "cmbAzione")->currentText(),
                  s("01  FORMAZIONE PER LAVORATORI OCCUPATI - COMPETENZE DI BASE"));
        EXPECT_FALSE(lista(*d, "cmbAzione")->isEnabled());
        // Only with a course on screen can its title be typed.
        EXPECT_EQ(box(*d, "txtDenCorso")->isEnabled(), !caso.codes.isEmpty());
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
}

// The qualifications of the sample in the order of their position, which is not their codes' order; a
// position shared falls back to the code, and "Altro" comes last.
TEST_F(CorsiTest, TheQualificationsFollowTheirPosition)
{
    // Four qualifications get positions 1 to 4 and all others share 5, so the expected order below
    // tests both the position sort and its tie-break by code.
    esegui("UPDATE Qualifica SET CodPosizione = CASE CodQualif WHEN 'OPE' THEN 1 WHEN 'IMP' THEN 2 WHEN 'QUA' THEN 3 "
           "WHEN 'DIR' THEN 4 ELSE 5 END");
    test::ScriptedMessages boxes;
    const auto d = apri(false);
    QStringList shown;
    for (int i = 0; i < lista(*d, "cmbQualifica")->count(); ++i)
        shown << lista(*d, "cmbQualifica")->itemText(i);
    // The first entry is empty. APPRENDISTA and TITOLARE/SOCIO share position 5 and follow their
    // codes, and "Altro" is still last.
    EXPECT_EQ(shown, QStringList({QString(), s("OPERAIO"), s("IMPIEGATO"), s("QUADRO"), s("DIRIGENTE"),
                                  s("APPRENDISTA"), s("TITOLARE/SOCIO"), s("Altro")}));
}

TEST_F(CorsiTest, AnEmptySeatAsksOnceAndNoLeavesTheEmptyWindow)
{
    test::ScriptedMessages boxes;
    const auto d = apri(false);
    boxes.answer(ui::Button::No);
    // Activating twice must still raise only one question, as the next assertion checks.
    d->Form_Activate();
    d->Form_Activate();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s(" Nessun corso \r\n Vuoi inserirne uno ? "));
    EXPECT_EQ(boxes.last().title, s("Corsi proposti"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Information);
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::YesNo);
    // Answering No leaves the buttons as they were after loading an empty seat.
    EXPECT_EQ(stato(*d), "1000011 00000");

    // A later "Inserisci Nuovo Corso" starts a course without any check.
    clic(pulsante(*d, "cmdInserisci"));
    // While a new course is being entered, only the fourth, sixth and seventh commands stay
    // enabled.
    EXPECT_EQ(stato(*d), "0001011 00000");
    EXPECT_TRUE(box(*d, "txtDenCorso")->isEnabled());
    EXPECT_EQ(boxes.shown().size(), 1);
}

} // namespace

namespace {

TEST_F(CorsiTest, InsertingNumbersFromOneAndAnInvalidCourseStaysUnwritten)
{
    test::ScriptedMessages boxes;
    // Queued before opening, so the empty-seat question is answered Yes and the window opens on a
    // new course with focus on its title.
    boxes.answer(ui::Button::Yes);
    const auto d = apri();
    EXPECT_EQ(stato(*d), "0001011 00000");
    EXPECT_EQ(d->focusWidget(), box(*d, "txtDenCorso"));

    // Without a title: the check's message, nothing written, still a new course.
    scegli(lista(*d, "cmbDest"), 1);
    // An answer with no button only acknowledges the next box.
    boxes.answer();
    clic(pulsante(*d, "cmdSalva"));
    EXPECT_EQ(boxes.last().text, s("Inserire la DENOMINAZIONE del corso"));
    EXPECT_EQ(boxes.last().title, s("Verifica dati"));
    // The failed check writes nothing and leaves the window in new-course state.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 0);
    EXPECT_EQ(etichetta(*d, "lblCorso"), s(" ---- "));
    EXPECT_EQ(stato(*d), "0001011 00000");

    // compila fills a valid course; the title is stored upper-cased, as the query below shows.
    compila(*d, "cucina di base");
    boxes.answer();
    clic(pulsante(*d, "cmdSalva"));
    EXPECT_EQ(boxes.last().text, s("VERIFICHE OK\r\nCorso inserito"));
    EXPECT_EQ(boxes.last().title, s("Inserimento Corso"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Information);
    EXPECT_FALSE(boxes.last().busyPointer) << "the hourglass is gone when the box shows";
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0001"));
    // After the first save every command is enabled and, with one course, no move is.
    EXPECT_EQ(stato(*d), "1111111 00000");
    EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE NumDoma = 7001 AND PFA = '0001' AND Corso = '0001'"),
              s("CUCINA DI BASE"));

    // The next course takes the highest code + 1, after the course on screen was checked and stored.
    clic(pulsante(*d, "cmdInserisci"));
    compila(*d, "PASTICCERIA");
    boxes.answer();
    clic(pulsante(*d, "cmdSalva"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0002"));
    // With the second of two courses on screen, the first two moves and the last one are enabled.
    EXPECT_EQ(stato(*d), "1111111 11001");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = 7001"), 2);
}

TEST_F(CorsiTest, TheStoredRecordIsWhatTheWindowShows)
{
    test::ScriptedMessages boxes;
    boxes.answer(ui::Button::Yes);
    const auto d = apri();
    compila(*d);
    w<QCheckBox>(*d, "chkGINO")->click();
    w<QCheckBox>(*d, "chkSLSI")->click();
    w<QCheckBox>(*d, "chkPOC_3")->click();
    // The comma is the decimal separator: "100,4" is stored as 100.4 and shown again as "100,40".
    digita(box(*d, "txtSpesa1_10euro"), s("100,4"));
    digita(box(*d, "txtSpesa1_10NumAll"), s("3"));
    boxes.answer();
    clic(pulsante(*d, "cmdSalva"));
    ASSERT_EQ(boxes.last().text, s("VERIFICHE OK\r\nCorso inserito"));

    const db::Rows r = c().query(s("SELECT * FROM CorsiProp WHERE NumDoma = 7001 AND Corso = '0001'"));
    ASSERT_EQ(r.size(), 1);
    const auto v = [&r](const char* column) { return r.value(0, s(column)); };
    EXPECT_EQ(v("PFA").toString(), s("0001"));
    EXPECT_EQ(v("SedeInteressata").toInt(), 1);
    EXPECT_EQ(v("GrupOpe").toString(), s("A"));
    EXPECT_EQ(v("Operatore").toInt(), 118);
    EXPECT_EQ(v("CodAsse").toString(), s("IV"));
    EXPECT_EQ(v("CodMisura").toString(), s("12"));
    EXPECT_EQ(v("CodAzione").toString(), s("01"));
    EXPECT_EQ(v("CodDest").toInt(), 1);
    EXPECT_EQ(v("CodScol").toInt(), 4);
    EXPECT_EQ(v("CodCert").toInt(), 1);
    EXPECT_EQ(v("Area").toString(), s("1  AGRO-ALIMENTARE"));
    EXPECT_EQ(v("SottoArea").toString(), s("1  PRODUZIONI AGRICOLE E ZOOTECNICHE"));
    EXPECT_EQ(v("Finalita").toString(), s("SVILUPPO DELLE AREE PROFESSIONALI STRATEGICHE PER L'ECONOMIA REGIONALE"));
    // A checked chkGINO stores GI as 0, and a checked chkSLSI stores SL as 1.
    EXPECT_EQ(v("GI").toInt(), 0);
    EXPECT_EQ(v("SL").toInt(), 1);
    EXPECT_EQ(v("DurataAnnOre").toInt(), 40);
    EXPECT_EQ(v("NumAll").toInt(), 12);
    EXPECT_DOUBLE_EQ(v("a11_ParamA1").toDouble(), 10.5);
    EXPECT_EQ(v("a11_Ore").toInt(), 40);
    EXPECT_EQ(v("a11_ParamC1").toInt(), 12);
    // Worked total: 10.5 × 40 hours × 12 students = 5040, plus 100.4 gives the 5.140,40 shown in
    // lblTot below.
    EXPECT_DOUBLE_EQ(v("Spesa1_10euro").toDouble(), 100.4);
    EXPECT_EQ(v("Spesa1_10allievi").toInt(), 3);
    EXPECT_EQ(v("chkPOC_3").toInt(), 1);
    EXPECT_EQ(v("chkPOC_0").toInt(), 0);
    // Fields that were never filled are stored as null or as empty text.
    EXPECT_TRUE(v("CompoResp").isNull());
    EXPECT_EQ(v("CodQualif").toString(), QString());
    EXPECT_EQ(v("Motivaz_Corso").toString(), QString());

    // Shown again as stored, with nothing to save.
    EXPECT_EQ(box(*d, "txt11A1")->text(), s("10,50"));
    EXPECT_EQ(box(*d, "txtSpesa1_10euro")->text(), s("100,40"));
    EXPECT_EQ(etichetta(*d, "lblTot"), s("5.140,40"));
    EXPECT_TRUE(w<QCheckBox>(*d, "chkSLSI")->isChecked());
    EXPECT_TRUE(w<QCheckBox>(*d, "chkGINO")->isChecked());
    clic(pulsante(*d, "cmdEsci"));
    // Leaving a course just saved asks nothing and accepts the dialog.
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

} // namespace

namespace {

TEST_F(CorsiTest, ALoadingStepThatFailsEndsOrClosesAsItsRetryCancelSays)
{
    // A list that cannot be read: Cancel ends the program, through the program's one ending.
    {
        // With the certification table renamed, loading cannot read its list.
        esegui("ALTER TABLE Certif RENAME TO CertifAltrove");
        test::ScriptedMessages boxes;
        boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
        // Retry brings the box back, then Cancel ends the program from inside the constructor, so
        // two boxes are recorded.
        EXPECT_THROW(courses::Corsi d, shell::ProgramEnded);
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.last().title, s("IniCert"));
        EXPECT_EQ(boxes.last().buttons, ui::Buttons::RetryCancel);
        // The table is restored so the second part fails only on the course list.
        esegui("ALTER TABLE CertifAltrove RENAME TO Certif");
    }
    // The course list that cannot be read: Cancel closes the window before it shows.
    esegui("ALTER TABLE CorsiProp RENAME TO CorsiPropAltrove");
    test::ScriptedMessages boxes;
    boxes.answer(ui::Button::Cancel);
    // This failure does not throw. The constructor completes, and exec returns Rejected without
    // the window ever becoming visible.
    courses::Corsi d;
    EXPECT_EQ(boxes.last().title, s("Form_Load"));
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(CorsiTest, ACourseStoredWithNullsIsShownWithEmptyBoxes)
{
    // Written by hand or by an earlier version: a title and nothing else, not even the flags.
    esegui("INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, DenCorso) "
           "VALUES (7001, '0001', 1, '0001', 'SOLO IL NOME')");
    // Flag columns set to null, besides the columns the insert left out.
    esegui("UPDATE CorsiProp SET IF_1 = NULL, GI = NULL, SL = NULL, chkPOC_0 = NULL, chkPOC_4 = NULL");
    corso("0002", "COMPLETO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0001"));
    EXPECT_EQ(box(*d, "txtDenCorso")->text(), s("SOLO IL NOME"));
    QStringList shown;
    for (const char* name : {"txtDurataOre", "txtDurataOreFaD", "txtNumAll", "txt11A1", "txt11Ore", "txt11C1",
                             "txtSpesa1_10euro", "txtSpesa1_10NumAll", "txtPresenza"})
        shown << box(*d, name)->text();
    // Null numbers show as 0, or 0,00 for amounts, and the presence box stays empty.
    EXPECT_EQ(shown.join(s("|")), s("0|0|0|0,00|0|0|0,00|0|"));
    EXPECT_EQ(etichetta(*d, "lblTot"), s("0,00"));
    // A null GI shows chkGINO checked, the same as a stored 0.
    EXPECT_TRUE(w<QCheckBox>(*d, "chkGINO")->isChecked());
    EXPECT_FALSE(w<QCheckBox>(*d, "chkPOC_0")->isChecked());
    EXPECT_EQ(lista(*d, "cmbArea")->currentText(), QString());

    // Its checks say what is missing, and it can be deleted.
    boxes.answer();
    // Moving on first checks the course on screen; the missing measure keeps 0001 shown.
    clic(pulsante(*d, "cmdNext"));
    EXPECT_EQ(boxes.last().text, s("Inserire la MISURA"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0001"));
    boxes.answer(ui::Button::Yes);
    clic(pulsante(*d, "cmdElimina"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0002"));
    // Two boxes: the check's message and the deletion question answered Yes.
    EXPECT_EQ(boxes.shown().size(), 2);
}

// The reference lists change with their tables: a course stored with values its lists no longer offer
// shows them, tells the user once which they are, counts as unchanged, and can be saved and left.
TEST_F(CorsiTest, StoredValuesTheListsNoLongerOfferAreKeptAndNamed)
{
    corso("0001", "VECCHIO");
    corso("0002", "SECONDO");
    // Values that none of the lists offer, stored on course 0001 only.
    esegui("UPDATE CorsiProp SET CodAzione = '09', CodDest = 99, CodCert = 88, Area = '90  AREA DISMESSA', "
           "SottoArea = '7  SOTTOAREA DISMESSA', Finalita = 'FINALITA DISMESSA' WHERE Corso = '0001'");
    const QString avviso = s("Il corso 0001 contiene dati che gli elenchi non prevedono più:\r\n"
                             "Azione: 09\r\nDestinatari: 99\r\nScolarità: 4  DIPLOMA DI SCUOLA SUPERIORE\r\n"
                             "Area: 90  AREA DISMESSA\r\nSottoarea: 7  SOTTOAREA DISMESSA\r\n"
                             "Finalità: FINALITA DISMESSA\r\nCertificazione: 88\r\n"
                             "I dati memorizzati sono conservati; dove possibile scegliere una voce prevista.");
    {
        // Untouched: checked and closed without a question, nothing written.
        nessunaScrittura();
        test::ScriptedMessages boxes;
        boxes.answer();
        const auto d = apri();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.last().text, avviso);
        EXPECT_EQ(boxes.last().title, s("Corsi proposti"));
        EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
        EXPECT_EQ(lista(*d, "cmbAzione")->currentText(), s("09"));
        EXPECT_FALSE(lista(*d, "cmbAzione")->isEnabled());
        EXPECT_EQ(lista(*d, "cmbAsse")->currentText(), s("IV  ADATTABILITA' - FORMAZIONE CONTINUA"));
        EXPECT_EQ(lista(*d, "cmbDest")->currentText(), s("99"));
        EXPECT_EQ(lista(*d, "cmbArea")->currentText(), s("90  AREA DISMESSA"));
        EXPECT_EQ(lista(*d, "cmbFinalita")->currentText(), s("FINALITA DISMESSA"));
        clic(pulsante(*d, "cmdEsci"));
        EXPECT_EQ(d->result(), QDialog::Accepted);
        // No save question when leaving: the kept values count as unchanged.
        EXPECT_EQ(boxes.shown().size(), 1);
        scritturaPermessa();
    }
    // Changed elsewhere and saved: the values stay as stored; coming back tells nothing new.
    test::ScriptedMessages boxes;
    boxes.answer();
    const auto d = apri();
    digita(box(*d, "txtDenCorso"), s("RIVISTO"));
    clic(pulsante(*d, "cmdSalva"));
    // Moving away and back to 0001 raises no second warning, so the box count stays at one.
    clic(pulsante(*d, "cmdNext"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0002"));
    clic(pulsante(*d, "cmdPrevious"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0001"));
    EXPECT_EQ(boxes.shown().size(), 1);
    // Saving a changed title rewrites only that title; every value the lists lack is stored again
    // unchanged.
    EXPECT_EQ(testo("SELECT DenCorso || '/' || CodAzione || '/' || CodDest || '/' || CodScol || '/' || CodCert || '/' "
                    "|| Area || '/' || SottoArea || '/' || Finalita FROM CorsiProp WHERE Corso = '0001'"),
              s("RIVISTO/09/99/4/88/90  AREA DISMESSA/7  SOTTOAREA DISMESSA/FINALITA DISMESSA"));
}

// The help topic of the window says where the courses' seat comes from: it is not chosen.
TEST(CorsiAiuto, TheHelpTopicSaysTheSeatIsTheApplications)
{
    // The help file sits one folder above the sample directory named at build time.
    QFile file(s(ORV_SAMPLE_DIR "/../ORVANTESKAL.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    // The topic starts at the anchor named after the window's HelpTopic number.
    const qsizetype start = help.indexOf(s("<a name=\"") + QString::number(courses::Corsi::HelpTopic) + s("\">"));
    ASSERT_GE(start, 0);
    // The topic runs to the next anchor. If there is none, indexOf gives -1, the length is
    // negative, and mid returns the rest of the file. simplified collapses line breaks so the
    // sentences match as single lines.
    const QString topic = help.mid(start, help.indexOf(s("<a name="), start + 1) - start).simplified();
    EXPECT_TRUE(topic.contains(s("La sede dei corsi non si sceglie: il programma prende la sede legale "
                                 "dell'operatore della domanda.")));
    EXPECT_FALSE(topic.contains(s("Scegliere il piano e la sede")));
}

TEST_F(CorsiTest, ACourseThatCannotBeReadIsOfferedForDeletion)
{
    corso("0001", "CORSO");
    // Dropping the view makes course 0001 unreadable on load.
    esegui("DROP VIEW QryCorsi");
    // A CorsiIter row tied to course 0001, used to check that deletion also removes dependent
    // rows.
    esegui("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, Argomento) VALUES (7001, '0001', 1, '0001', "
           "'X')");
    const QString anomalia = s("Il corso che si sta cercando di visualizzare presenta delle anomalie.\r\n"
                               "E' possibile che il precedente tentativo di salvataggio non sia andato a buon fine.\r\n"
                               "Si consiglia di eliminare il corso in questione, quindi reinserirlo al successivo "
                               "avvio.\r\nEliminare il corso?");
    {
        // No, then Retry brings the question back; Cancel ends the program.
        test::ScriptedMessages boxes;
        // The answers in order: No to the anomaly, Retry on the AggControl box, No again, then
        // Cancel.
        boxes.answer(ui::Button::No).answer(ui::Button::Retry).answer(ui::Button::No).answer(ui::Button::Cancel);
        EXPECT_THROW(courses::Corsi d, shell::ProgramEnded);
        ASSERT_EQ(boxes.shown().size(), 4);
        EXPECT_EQ(boxes.shown()[0].text, anomalia);
        EXPECT_EQ(boxes.shown()[0].title, s("Anomalia del corso"));
        EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(boxes.shown()[1].title, s("AggControl"));
        // Refusing the deletion leaves the course stored.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    }
    // Yes deletes that course with its rows, so no later course with its code inherits them.
    test::ScriptedMessages boxes;
    boxes.answer(ui::Button::Yes);
    // Even after Yes, loading still ends the program.
    EXPECT_THROW(courses::Corsi d, shell::ProgramEnded);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 0);
    // The deletion also removes the course's CorsiIter rows.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter"), 0);
}

} // namespace
