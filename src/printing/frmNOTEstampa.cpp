/*
 * Builds the test-print dialog: a column of word-wrapped advice labels followed by a centred pair
 * of buttons. One button starts a test print of the empty templates and the other closes the
 * dialog through reject. The test print stores a job in the shared application state before it
 * creates the print view, so the job is already in place when the view is built and opened.
 */
#include "printing/frmNOTEstampa.h"

#include "printing/LavoroStampa.h"
#include "printing/ViewStam.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/Modal.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace printing {

frmNOTEstampa::frmNOTEstampa(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmNOTEstampa"_s);
    setWindowTitle(u"Prova stampa modelli"_s);
    shell::applicaSfondo(this);

    // The installation folder comes from the shared state and is shown with the platform's own
    // separators, as the last label, so the user sees the exact path the program runs from.
    const QString cartella = QDir::toNativeSeparators(shell::state().gPathApp);
    // Each pair is an object name followed by its text. The loop below styles labels by these
    // names, so renaming an entry changes how it looks.
    const QList<std::pair<QString, QString>> testi{
        {u"Label3"_s, u"Al fine di prevenire eventuali ANOMALIE e consentire la presentazione del documento cartaceo "
                      "entro i termini previsti, si invita ad effettuare la 'PROVA DI STAMPA'"_s},
        {u"Label2"_s, u"Suggerimento per la risoluzione delle problematiche legate alla stampa su Linux"_s},
        {u"Label1"_s, u"La causa più frequente degli errori in fase di stampa è rappresentata dalla mancanza dei "
                      "permessi di scrittura nella cartella in cui è stato installato l'applicativo."_s},
        {u"Label4"_s, u"Questo problema si presenta spesso quando l'applicativo è stato installato da un altro "
                      "utente (ad esempio dall'amministratore di sistema)."_s},
        {u"Label5"_s, u"In questo caso è bene, PRIMA DI INIZARE AD INSERIRE I DATI DELLA DOMANDA(*),  INSTALLARE "
                      "L'APPLICATIVO in una NUOVA CARTELLA creata appositamente nella propria cartella personale:"_s},
        {u"Label6"_s, u"~/ORVANTESKAL"_s},
        {u"Label7"_s, u"(*) Se la domanda è già stata compilata, occorre effettuare il salvataggio della base dati e "
                      "poi sostituirla a quella presente nella nuova installazione ( ovvero in ~/ORVANTESKAL ) "
                      "tenendo presente che il file realmente in uso all'applicativo si trova nella cartella "_s},
        {u"Label8"_s, cartella},
    };
    auto* layout = new QVBoxLayout(this);
    for (const auto& [nome, testo] : testi) {
        auto* label = new QLabel(testo, this);
        label->setObjectName(nome);
        label->setWordWrap(true);
        // Only the heading and the suggested folder are shown in bold.
        if (nome == u"Label2"_s || nome == u"Label6"_s) {
            QFont grassetto = label->font();
            grassetto.setBold(true);
            label->setFont(grassetto);
        }
        // The two path labels can be selected with the mouse so the user can copy them.
        if (nome == u"Label6"_s || nome == u"Label8"_s)
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    auto* prova = new QPushButton(u"PROVA DI STAMPA"_s, this);
    prova->setObjectName(u"cmdProvaStampa"_s);
    auto* esci = new QPushButton(u"Esci"_s, this);
    esci->setObjectName(u"cmdEsci"_s);
    connect(prova, &QPushButton::clicked, this, [this] { cmdProvaStampa_Click(); });
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(prova);
    pulsanti->addWidget(esci);
    pulsanti->addStretch();
    layout->addLayout(pulsanti);
    // With the width fixed, word wrap decides how tall each label and the whole dialog become.
    setFixedWidth(640);
}

void frmNOTEstampa::cmdProvaStampa_Click()
{
    // The job is stored in the shared state before ViewStam is constructed. Moving this line below
    // the view's creation would change what exists when the view is built.
    shell::state().gTipoStampa = LavoroStampa::provaVuota();
    // The view lives on this stack frame. It is opened through ui::openModal and is destroyed when
    // the method returns.
    ViewStam stampa(this);
    ui::openModal(stampa);
}

} // namespace printing
