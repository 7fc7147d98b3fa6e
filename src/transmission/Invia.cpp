/*
 * Builds the introductory dialog of the final print and transmission: a fixed list of the
 * operations ahead, a bold warning that nothing can be changed once the application is sent, the
 * selected application and three buttons. Confirm opens the transmission dialog Trasmis modally
 * and, once that dialog has closed however it ended, accepts this one. Cancel rejects it. The help
 * button and the help key show the same topic.
 */
#include "transmission/Invia.h"

#include "shell/LookUps.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "transmission/DomandaSelezionata.h"
#include "transmission/Trasmis.h"
#include "ui/Modal.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace transmission {

Invia::Invia(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"Invia"_s);
    setWindowTitle(u"Invio domanda"_s);
    shell::applicaSfondo(this);
    shell::tastoAiuto(this, HelpTopic);

    auto* titolo = new QLabel(u"INVIO ALLA REGIONE DELLA DOMANDA"_s, this);
    // The bold font is copied from the title's own font, so only the weight changes; the warning
    // label reuses this same copy.
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    auto* attenzione = new QLabel(u"ATTENZIONE ! ! !"_s, this);
    attenzione->setFont(grassetto);

    auto* conferma = new QPushButton(u"Conferma"_s, this);
    conferma->setObjectName(u"cmdConf"_s);
    auto* annulla = new QPushButton(u"Annulla"_s, this);
    annulla->setObjectName(u"cmdAnnul"_s);
    auto* aiuto = shell::pulsanteImmagine(this, u"cmdAiuto"_s, u"Aiuto"_s, u"imgHelp"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titolo);
    layout->addWidget(new QLabel(u"Operazioni che dovranno essere effettuate:"_s, this));
    layout->addWidget(
        new QLabel(u"1.  Stampa del modulo di domanda originale da consegnare agli uffici preposti"_s, this));
    layout->addWidget(new QLabel(u"2.  Copia del file di trasmissione della domanda  (OPZIONALE)"_s, this));
    layout->addWidget(new QLabel(u"3.  Invio della domanda tramite INTERNET"_s, this));
    layout->addWidget(attenzione);
    layout->addWidget(
        new QLabel(u"Dopo aver inviato la domanda NON SARA' PIU' POSSIBILE MODIFICARE NESSUN DATO"_s, this));
    layout->addWidget(domandaSelezionata(this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(aiuto);
    buttons->addStretch();
    buttons->addWidget(conferma);
    buttons->addWidget(annulla);
    layout->addLayout(buttons);

    connect(conferma, &QPushButton::clicked, this, &Invia::cmdConf_Click);
    connect(annulla, &QPushButton::clicked, this, &Invia::cmdAnnul_Click);
    connect(aiuto, &QToolButton::clicked, this, [] { shell::VisualizzaAiuto(HelpTopic); });
}

void Invia::cmdConf_Click()
{
    {
        // Busy while the dialog loads; it sets the pointer back to normal once loaded.
        shell::WaitCursor busy;
        // The busy pointer covers only the construction of Trasmis. It is restored before
        // openModal, so the pointer is normal while the user works in that dialog.
        Trasmis trasmis(this);
        busy.restore();
        ui::openModal(trasmis);
    }
    // Runs after the inner block has ended, so Trasmis and the busy pointer are already gone. This
    // dialog is accepted whatever Trasmis returned.
    accept();
}

void Invia::cmdAnnul_Click()
{
    reject();
}

} // namespace transmission
