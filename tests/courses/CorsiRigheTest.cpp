/*
 * Tests the row grids of the courses window, GrdIter for itinerary rows and GrdStrum for strumenti
 * rows. Rows are added, edited and deleted through a chain of one-line prompts. Prompt answers
 * those prompts from a queue and records each one as title, prompt and pre-filled text. righe
 * reads a grid back as slash-joined strings. The tests cover width limits and their cut question,
 * four-digit quantities, row numbering, rows changed by another station, write failures with
 * Retry, and a new course stored before its first row. A last plain test calls the parsing helpers
 * directly.
 */
#include "CorsiFixture.h"

#include "courses/CourseRows.h"
#include "db/RowsModel.h"
#include "shell/TextHelpers.h"
#include "ui/InputBox.h"

#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTableView>

using namespace corsi_test;

namespace {

// Answers the one-line prompts in turn: a text is typed and confirmed, a null text cancels.
class Prompt {
public:
    // The handler is registered when Prompt is built, so it exists before any click opens an
    // InputBox. It consumes one queued answer per prompt shown.
    explicit Prompt(test::ModalDriver& windows)
    {
        windows.on(s("InputBox"), [this](QDialog& d) {
            auto& box = static_cast<ui::InputBox&>(d);
            m_asked << d.windowTitle() + s("|") + d.findChild<QLabel*>(s("lblPrompt"))->text() + s("|") +
                           box.line()->text();
            // A prompt with no answer left fails the test and is rejected, so the window under
            // test is not left waiting.
            if (m_answers.isEmpty()) {
                ADD_FAILURE() << "unexpected prompt " << m_asked.last().toStdString();
                d.reject();
                return;
            }
            const QString answer = m_answers.takeFirst();
            // A null answer, queued as nullptr, cancels the prompt. An empty "" answer goes on to
            // be confirmed as a blank field.
            if (answer.isNull()) {
                d.reject();
                return;
            }
            // Selecting first makes the typed text replace the value an edit pre-fills, instead of
            // being appended to it.
            box.line()->selectAll();
            QTest::keyClicks(box.line(), answer);
            d.accept();
        });
    }
    Prompt& operator<<(const char* answer)
    {
        // nullptr becomes a null QString, which the handler treats as Cancel.
        m_answers << (answer ? s(answer) : QString());
        return *this;
    }
    const QStringList& asked() const { return m_asked; }

private:
    QStringList m_answers;
    QStringList m_asked;
};

class CorsiRigheTest : public CorsiFixture {
protected:
    // Keeps column 3 and every column from 6 on, so an itinerary row reads like "1/IGIENE DEGLI
    // ALIMENTI/10/0/7,5" and a strumenti row like "1/PROIETTORE/1,5".
    static QStringList righe(courses::Corsi& d, const char* grid)
    {
        QStringList out;
        const auto* model = static_cast<db::RowsModel*>(w<QTableView>(d, grid)->model());
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int col = 3; col < model->columnCount(); ++col)
                if (col == 3 || col >= 6)
                    cells << shell::TestoDiValore(model->data(model->index(r, col)));
            out << cells.join(s("/"));
        }
        return out;
    }
    static void pagina(courses::Corsi& d, int page) { w<QTabWidget>(d, "SSTab1")->setCurrentIndex(page); }
    static void seleziona(courses::Corsi& d, const char* grid, int row)
    {
        auto* view = w<QTableView>(d, grid);
        // Sets both the current index and the row selection, so the edit and delete buttons act on
        // that row.
        view->setCurrentIndex(view->model()->index(row, 6));
        view->selectRow(row);
    }
};

TEST_F(CorsiRigheTest, ItineraryRowsBelongToTheirCourseAndPlan)
{
    corso("0001", "CORSO");
    corso("0001", "ALTRO PIANO", "0002");
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    Prompt prompt(windows);
    const auto d = apri();
    // Page 9 holds the row grids used below.
    pagina(*d, 9);
    // Four answers make one itinerary row: the description, then theory, practice and FAD hours.
    // The blank practice answer is stored as 0.
    prompt << "igiene degli alimenti"
           << "10"
           << ""
           << "7,5";
    clic(w<QPushButton>(*d, "cmdInsIter"));
    EXPECT_EQ(prompt.asked(), (QStringList{s("Iter Corso|Immetti descrizione iter formativo (75 caratteri)|"),
                                           s("Iter Corso|Immetti numero ore di teoria (4 cifre)|"),
                                           s("Iter Corso|Immetti numero ore di pratica (4 cifre)|"),
                                           s("Iter Corso|Immetti numero ore di FAD (4 cifre)|")}));
    // A text that is no number of four digits is asked again, never stored.
    prompt << "haccp"
           << "ore"
           << "12345"
           << "8"
           << "2"
           << "0";
    // "ore" and "12345" are each refused with the same message and asked again. Two boxes are
    // therefore answered, and the row is built from "8", "2" and "0".
    boxes.answer().answer();
    clic(w<QPushButton>(*d, "cmdInsIter"));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.last().text, s("Indicare un numero di al massimo 4 cifre, con la virgola per i decimali."));
    EXPECT_EQ(righe(*d, "GrdIter"), (QStringList{s("1/IGIENE DEGLI ALIMENTI/10/0/7,5"), s("2/HACCP/8/2/0")}));
    // The course with the same code in the other plan gets none of these rows.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter WHERE PFA = '0002'"), 0);
    // The headers stay as they are whatever row is current.
    QHeaderView* intestazione = w<QTableView>(*d, "GrdIter")->horizontalHeader();
    // Grabs the header while a row is current, to compare it after the selection is cleared.
    const QImage conRiga = intestazione->grab().toImage();
    w<QTableView>(*d, "GrdIter")->clearSelection();
    EXPECT_EQ(intestazione->grab().toImage(), conRiga);

    // Deleted, then added again: the numbers go on after the rows left.
    seleziona(*d, "GrdIter", 1);
    // Yes confirms the deletion of row 2, HACCP.
    boxes.answer(ui::Button::Yes);
    clic(w<QPushButton>(*d, "cmdCancIter"));
    EXPECT_EQ(boxes.last().text, s("Confermi cancellazione di \r\nHACCP..."));
    EXPECT_EQ(boxes.last().title, s("Iter dei corsi"));
    prompt << "sicurezza"
           << "6" << nullptr << nullptr;
    clic(w<QPushButton>(*d, "cmdInsIter"));
    EXPECT_EQ(righe(*d, "GrdIter"), (QStringList{s("1/IGIENE DEGLI ALIMENTI/10/0/7,5"), s("2/SICUREZZA/6/0/0")}));

    // The same code in the other plan is another course, with no rows.
    corrente(7001, "0002");
    const auto e = apri();
    EXPECT_TRUE(righe(*e, "GrdIter").isEmpty());
}

TEST_F(CorsiRigheTest, DescriptionsAreCutOnlyWhenTheUserAgrees)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    Prompt prompt(windows);
    const auto d = apri();
    pagina(*d, 9);
    // 86 characters is one over the strumenti width of 85.
    const std::string lunga(86, 'x');
    prompt << lunga.c_str();
    // No to the cut cancels the whole insertion.
    boxes.answer(ui::Button::No);
    clic(w<QPushButton>(*d, "cmdInsStru"));
    EXPECT_EQ(boxes.last().text, s("Sono stati immessi più di 85 caratteri. Troncare la descrizione? Scegliendo NO "
                                   "l'attuale inserimento verrà annullato"));
    EXPECT_EQ(boxes.last().title, s("Strumenti del Corso"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::None);
    // Yes cuts the text to 85 upper-case characters, and then the quantity prompt follows.
    prompt << lunga.c_str() << "2";
    boxes.answer(ui::Button::Yes);
    clic(w<QPushButton>(*d, "cmdInsStru"));
    // Cancel on the quantity adds nothing.
    prompt << "lavagna" << nullptr;
    // Cancelling the quantity of "lavagna" adds no row, so only the cut row remains.
    clic(w<QPushButton>(*d, "cmdInsStru"));
    EXPECT_EQ(righe(*d, "GrdStrum"), QStringList{s("1/") + QString(85, u'X') + s("/2")});

    // An edit shows the present values; No to the cut leaves the row as it was.
    prompt << lunga.c_str();
    // The edit pre-fills the stored description. No to the cut keeps the row as it was, with a
    // message worded for an edit.
    boxes.answer(ui::Button::No);
    clic(w<QPushButton>(*d, "cmdModStru"));
    EXPECT_EQ(prompt.asked().last(),
              s("Strumenti del Corso|Immetti descrizione strumento utilizzato (85 caratteri)|") + QString(85, u'X'));
    EXPECT_TRUE(boxes.last().text.endsWith(s("l'attuale modifica verrà annullata")));
    prompt << "proiettore"
           << "1,5";
    // The edit's quantity prompt is pre-filled with the stored 2, and the typed "1,5" replaces it.
    clic(w<QPushButton>(*d, "cmdModStru"));
    EXPECT_EQ(prompt.asked().last(), s("Strumenti del Corso|Immetti quantità (4 cifre)|2"));
    EXPECT_EQ(righe(*d, "GrdStrum"), QStringList{s("1/PROIETTORE/1,5")});
}

// A description of exactly its width is taken as typed; one character more asks whether to cut it.
TEST_F(CorsiRigheTest, DescriptionsOfExactlyTheirWidthAreNotQuestioned)
{
    corso("0001", "CORSO");
    struct Caso {
        const char* griglia;
        const char* aggiungi;
        int lunghezza;
        bool chiede;
    };
    // Each width is tried exactly and one character over: 75 for itinerary rows, 85 for strumenti
    // rows.
    const QList<Caso> casi = {
        {"GrdIter", "cmdInsIter", 75, false},
        {"GrdIter", "cmdInsIter", 76, true},
        {"GrdStrum", "cmdInsStru", 85, false},
        {"GrdStrum", "cmdInsStru", 86, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(std::string(caso.griglia) + " " + std::to_string(caso.lunghezza));
        // Empties both tables and creates a fresh window and drivers for each case, so every case
        // starts with no rows and no pending answers.
        esegui("DELETE FROM CorsiIter");
        esegui("DELETE FROM CorsiStrum");
        test::ScriptedMessages boxes;
        test::ModalDriver windows;
        Prompt prompt(windows);
        const auto d = apri();
        apriPagina(*d, 9);
        const std::string testo(size_t(caso.lunghezza), 'x');
        // Only the itinerary lengths, 75 and 76, are under 80, so this flag tells the two grids
        // apart.
        const bool iter = caso.lunghezza < 80;
        prompt << testo.c_str();
        // An over-long text is refused with No. An accepted one needs the rest of its row: three
        // hour answers for an itinerary row, or one quantity for a strumenti row.
        if (caso.chiede)
            boxes.answer(ui::Button::No);
        else if (iter)
            prompt << "1"
                   << ""
                   << "";
        else
            prompt << "1";
        clic(w<QPushButton>(*d, caso.aggiungi));
        if (caso.chiede) {
            ASSERT_EQ(boxes.shown().size(), 1);
            // The message quotes the width, which is one less than the typed length: 76 gives "più
            // di 75 caratteri".
            EXPECT_TRUE(boxes.last().text.startsWith(s("Sono stati immessi più di ") +
                                                     QString::number(caso.lunghezza - 1) + s(" caratteri.")));
            EXPECT_TRUE(righe(*d, caso.griglia).isEmpty());
            continue;
        }
        EXPECT_TRUE(boxes.shown().isEmpty());
        const QString atteso = s("1/") + QString(caso.lunghezza, u'X') + (iter ? s("/1/0/0") : s("/1"));
        EXPECT_EQ(righe(*d, caso.griglia), QStringList{atteso});
    }
}

TEST_F(CorsiRigheTest, EditsAndDeletionsOfRowsAnotherStationChanged)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    Prompt prompt(windows);
    const auto d = apri();
    pagina(*d, 9);
    boxes.answer();
    // Editing with no rows gives a critical message and shows no prompt.
    clic(w<QPushButton>(*d, "cmdModIter"));
    EXPECT_EQ(boxes.last().text, s("Nessuna riga da modificare!"));
    EXPECT_EQ(boxes.last().title, s("Modifica Iter"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    prompt << "primo"
           << "4"
           << ""
           << ""
           << "secondo"
           << "5"
           << ""
           << "";
    clic(w<QPushButton>(*d, "cmdInsIter"));
    clic(w<QPushButton>(*d, "cmdInsIter"));
    EXPECT_EQ(righe(*d, "GrdIter").size(), 2);

    // Edited after another station deleted it: added again, at the end of the list.
    seleziona(*d, "GrdIter", 0);
    // Another station deletes the row selected here before the edit is made.
    esegui("DELETE FROM CorsiIter WHERE Argomento = 'PRIMO'");
    prompt << "primo rivisto"
           << "6"
           << ""
           << "";
    // Answers Yes to the question about the missing row, then OK to "Iter reinserito.".
    boxes.answer(ui::Button::Yes).answer();
    clic(w<QPushButton>(*d, "cmdModIter"));
    // The fourth prompt from the end is the edit's description prompt, pre-filled with the row's
    // stored "PRIMO".
    EXPECT_EQ(prompt.asked().at(prompt.asked().size() - 4),
              s("Iter Corso|Immetti descrizione iter fomativo (75 caratteri)|PRIMO"));
    EXPECT_EQ(boxes.last().text, s("Iter reinserito."));
    // The reinserted row is numbered 3, after SECONDO's 2, and is placed at the end.
    EXPECT_EQ(righe(*d, "GrdIter"), (QStringList{s("2/SECONDO/5/0/0"), s("3/PRIMO RIVISTO/6/0/0")}));

    // Deleted after another station deleted it: a message, and the grid is read again.
    seleziona(*d, "GrdIter", 0);
    esegui("DELETE FROM CorsiIter WHERE Argomento = 'SECONDO'");
    boxes.answer(ui::Button::Yes).answer();
    // Yes confirms the deletion and OK closes the message. The grid is then read again and shows
    // only the row left.
    clic(w<QPushButton>(*d, "cmdCancIter"));
    EXPECT_EQ(boxes.last().text,
              s("Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. "));
    EXPECT_EQ(righe(*d, "GrdIter"), QStringList{s("3/PRIMO RIVISTO/6/0/0")});
}

TEST_F(CorsiRigheTest, ARowThatCannotBeWrittenOffersRetry)
{
    corso("0001", "CORSO");
    // A stored row gives cmdCancIter something to delete. The two triggers make every insert into
    // and delete from CorsiIter fail.
    esegui("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, Argomento) VALUES (7001, '0001', 1, '0001', "
           "'ESISTENTE')");
    esegui("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiIter BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    esegui("CREATE TEMP TRIGGER guasto2 BEFORE DELETE ON CorsiIter BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    Prompt prompt(windows);
    const auto d = apri();
    pagina(*d, 9);

    // Deleting: Retry repeats the step, Cancel ends the program.
    boxes.answer(ui::Button::Yes).answer(ui::Button::Retry).answer(ui::Button::Cancel);
    EXPECT_THROW(w<QPushButton>(*d, "cmdCancIter")->click(), shell::ProgramEnded);
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.last().title, s("cmdCancIter_Click"));
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::RetryCancel);

    // Adding: Retry asks for the row again from its first prompt, Cancel closes the window.
    prompt << "primo"
           << "4"
           << ""
           << ""
           << "primo"
           << "4"
           << ""
           << "";
    boxes.clear();
    // Retry asks all four prompts again, so eight answers are queued for two rounds. Cancel then
    // closes the window as Accepted, and only the earlier row stays.
    boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    clic(w<QPushButton>(*d, "cmdInsIter"));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.last().title, s("InsNewIter - Accesso concorrente"));
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::RetryCancel);
    EXPECT_TRUE(boxes.last().text.contains(s("durante l'aggiornamento del record.")));
    EXPECT_EQ(prompt.asked().size(), 8);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter"), 1);
}

TEST_F(CorsiRigheTest, ARowOfANewCourseStoresTheCourseFirst)
{
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    Prompt prompt(windows);
    // With no course stored, the question shown while opening is answered Yes.
    boxes.answer(ui::Button::Yes);
    const auto d = apri();
    pagina(*d, 9);
    // A card that fails its checks: only the check's message, no row.
    boxes.answer();
    // The untouched card fails its first check, so no prompt is shown and no row is added.
    clic(w<QPushButton>(*d, "cmdInsIter"));
    EXPECT_EQ(boxes.last().text, s("Inserire la DENOMINAZIONE del corso"));
    EXPECT_TRUE(prompt.asked().isEmpty());
    compila(*d);
    pagina(*d, 9);
    prompt << "argomento"
           << "40"
           << ""
           << "";
    boxes.answer();
    // The course passes its checks and is stored as 0001 first; the row is then written under
    // course 0001 and plan 0001.
    clic(w<QPushButton>(*d, "cmdInsIter"));
    EXPECT_EQ(boxes.last().text, s("VERIFICHE OK\r\nCorso inserito"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0001"));
    EXPECT_EQ(righe(*d, "GrdIter"), QStringList{s("1/ARGOMENTO/40/0/0")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter WHERE Corso = '0001' AND PFA = '0001'"), 1);
}

TEST(CourseRows, AnswersThatReadAsQuantities)
{
    struct Caso {
        const char* answer;
        std::optional<double> value;
    };
    // Quantities accept a comma or a dot as decimal separator and surrounding spaces, up to four
    // digits. Five digits, negatives, two separators or trailing words give no value, while 0 is a
    // value.
    const QList<Caso> casi = {{"12", 12},  {" 7,5 ", 7.5}, {"7.5", 7.5},  {"9999", 9999}, {"12345", {}},
                              {"ore", {}}, {"-3", {}},     {"1,2,3", {}}, {"0", 0},       {"4 ore", {}}};
    for (const Caso& caso : casi)
        EXPECT_EQ(courses::LeggiQuantita(s(caso.answer)), caso.value) << caso.answer;
    // The description is trimmed, upper-cased and cut to the given width: "  aula è grande  " with
    // 4 gives "AULA".
    EXPECT_EQ(courses::DescrizioneRiga(s("  aula è grande  "), 4), s("AULA"));
}

} // namespace
