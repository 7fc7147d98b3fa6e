/*
 * Shows the current application's header and seven tick boxes, one for each column Allega_1 to
 * Allega_7. The boxes are loaded from QryDomande and written back to Domande on Ok. The
 * constructor builds the widgets and then runs Form_Load, which fills the boxes. For an
 * application already printed in final, Form_Load also disables the boxes and sets m_solaLettura,
 * so cmdConferma_Click closes without writing. Each show hides the owner's wait widgets and
 * restores the cursor. m_chk keeps the boxes in order, so index k-1 is box k and column Allega_k.
 */
#include "register/frmRiepDomanda.h"

#include "db/Connection.h"
#include "register/OperatorStore.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Immagini.h"
#include "shell/LookUps.h"
#include "shell/Program.h"
#include "shell/SaveFlow.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/WrappingCheckBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace reg {

namespace {

// Maps a box number to its column, for example colonna(3) gives "Allega_3". k runs from 1 to 7,
// like the box numbers.
QString colonna(int k)
{
    return QStringLiteral("Allega_") + QString::number(k);
}

QLabel* etichetta(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

const QStringList& frmRiepDomanda::didascalie()
{
    // Seven captions, A to G, one per box. The constructor reads index k-1 for box k, so the list
    // must keep exactly seven entries, matching the seven columns.
    static const QStringList texts = {
        QStringLiteral("A. originale del formulario prodotto dalla procedura informatizzata di presentazione della "
                       "domanda"),
        QStringLiteral("B. relazione illustrativa del/dei P.F.A. , redatta utilizzando il format allegato al Manuale "
                       "di valutazione;"),
        QStringLiteral("C. fotocopia del documento di identità, in corso di validità, del firmatario della domanda"),
        QStringLiteral("D. copia conforme dell\u2019atto costitutivo del R.T. per i soli R.T. giò costituiti, oppure "
                       "Dichiarazione di impegno alla costituzione del R.T., sottoscritta da tutti i soggetti "
                       "proponenti, con l\u2019indicazione dei capofila;"),
        QStringLiteral("E. lettera/e di adesione del/degli eventuale/i soggetto/i promotore/i di ciascun Piano, "
                       "indirizzate al soggetto presentatore;"),
        QStringLiteral("F. copia conforme dello Statuto dell\u2019Agenzia formativa/Consorzio di imprese presentatore "
                       "e di tutti i soggetti dell\u2019eventuale Raggruppamento temporaneo, anche se non ancora "
                       "costituito;"),
        QStringLiteral("G. eventuale documentazione relativa a corsi soggetti a particolari vincoli."),
    };
    return texts;
}

frmRiepDomanda::frmRiepDomanda(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRiepDomanda"));
    setWindowTitle(QStringLiteral("Riepilogo dati della domanda (schede allegate)"));
    setWindowIcon(shell::Immagini::icon(QStringLiteral("imgAllega")));
    shell::applicaSfondo(this);

    const shell::State& s = shell::state();
    auto* header = new QGroupBox(QStringLiteral("Domanda selezionata"), this);
    auto* grid = new QGridLayout(header);
    grid->addWidget(etichetta(QStringLiteral("lblGrOpePres"), s.gGrupOpe, header), 0, 0);
    grid->addWidget(etichetta(QStringLiteral("lblOpePres"), s.gOperatore.trimmed(), header), 0, 1);
    grid->addWidget(etichetta(QStringLiteral("lblDenOpePres"), s.gDenominazioneOP, header), 0, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Domanda"), header), 1, 0);
    grid->addWidget(etichetta(QStringLiteral("lblProposta"), QString::number(s.gNumDoma), header), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Prov."), header), 1, 2);
    // The province appears as its sign, through RecuperaSigProv applied to gProv.
    grid->addWidget(etichetta(QStringLiteral("lblProv"), shell::RecuperaSigProv(s.gProv), header), 1, 3);

    auto* frame = new QGroupBox(this);
    auto* list = new QVBoxLayout(frame);
    // The object names chk1 to chk7 and the order of appends to m_chk tie each box to the column
    // with the same number.
    for (int k = 1; k <= 7; ++k) {
        QCheckBox* box = new ui::WrappingCheckBox(didascalie().at(k - 1), frame);
        box->setObjectName(QStringLiteral("chk") + QString::number(k));
        list->addWidget(box);
        m_chk << box;
    }

    auto* aiuto =
        shell::pulsanteImmagine(this, QStringLiteral("cmdAiuto"), QStringLiteral("Aiuto"), QStringLiteral("imgHelp"));
    m_ok = shell::pulsanteImmagine(this, QStringLiteral("cmdConferma"), QStringLiteral("Ok"),
                                   QStringLiteral("imgConferma"));
    // The help button and tastoAiuto both open HelpTopic.
    connect(aiuto, &QToolButton::clicked, this, [] { shell::VisualizzaAiuto(HelpTopic); });
    connect(m_ok, &QToolButton::clicked, this, [this] { cmdConferma_Click(); });
    shell::tastoAiuto(this, HelpTopic);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(aiuto);
    buttons->addStretch();
    buttons->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Form_Load runs inside the constructor, so the boxes are filled, and the printed-in-final
    // message shown, before the window appears.
    Form_Load();
}

void frmRiepDomanda::Form_Load()
{
    CaricaAllegati();
    AbilitaAllegati(true);
    // The boxes are first loaded and enabled; only a printed application then disables them again
    // and turns the window read-only.
    if (shell::state().gDomandaStampata) {
        m_solaLettura = true;
        ui::msgBox(QStringLiteral("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Riepilogo dati della Proposta"));
        AbilitaAllegati(false);
    }
}

void frmRiepDomanda::CaricaAllegati()
{
    db::Rows rows;
    // The query repeats until it succeeds. When erroreImprevistoRiprova returns false the program
    // ends, so the loop is left only through the break.
    for (;;) {
        try {
            rows = shell::DE::CorsiDB().query(
                QStringLiteral("SELECT Allega_1, Allega_2, Allega_3, Allega_4, Allega_5, Allega_6, Allega_7 "
                               "FROM QryDomande WHERE NumDoma = ?"),
                {shell::state().gNumDoma});
            break;
        } catch (const db::Error& error) {
            if (!shell::erroreImprevistoRiprova(error))
                shell::endProgram();
        }
    }
    for (int k = 1; k <= 7; ++k) {
        // When no row exists for gNumDoma, every box stays unticked. A null column also counts as
        // unticked, and any non-zero value ticks the box.
        const QVariant v = rows.isEmpty() ? QVariant() : rows.value(0, colonna(k));
        m_chk.at(k - 1)->setChecked(!v.isNull() && v.toLongLong() != 0);
    }
}

void frmRiepDomanda::AbilitaAllegati(bool abilita)
{
    for (QCheckBox* box : std::as_const(m_chk))
        box->setEnabled(abilita);
}

void frmRiepDomanda::cmdConferma_Click()
{
    // Printed in final: the boxes hold the stored values and nothing is written.
    if (m_solaLettura) {
        accept();
        return;
    }
    // The number is read before the save step, and the lambda uses this captured value.
    const qint32 numDoma = shell::state().gNumDoma;
    db::Fields values;
    for (int k = 1; k <= 7; ++k)
        values.append({colonna(k), m_chk.at(k - 1)->isChecked() ? 1 : 0});
    const auto outcome =
        shell::SaveFlow(QStringLiteral("Accesso concorrente"))
            .save([&] {
                db::Connection& connection = shell::DE::CorsiDB();
                // The printed state is checked again on the same connection inside the save step,
                // just before the update.
                OperatorStore::rifiutaSeStampata(connection, numDoma);
                // Writes the seven values to the Domande row whose NumDoma is the current
                // application.
                db::updateByKey(connection, QStringLiteral("Domande"), {{QStringLiteral("NumDoma"), numDoma}}, values);
            })
            .run();
    // After Cancel the window stays open with the user's ticks.
    if (outcome == shell::SaveFlow::Outcome::Saved)
        accept();
}

void frmRiepDomanda::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Form_Activate runs on every show, after the base class has handled the event.
    Form_Activate();
}

void frmRiepDomanda::Form_Activate()
{
    // The main window showed its wait panel while this window loaded.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        // The widgets are found by object name, and any that is missing is skipped.
        for (const char* name : {"PB1", "panel_Attesa"})
            if (auto* w = owner->findChild<QWidget*>(QString::fromLatin1(name)))
                w->hide();
    }
    // Removes only one level of the override-cursor stack, and only when one is set.
    if (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    m_ok->setFocus();
}

} // namespace reg
