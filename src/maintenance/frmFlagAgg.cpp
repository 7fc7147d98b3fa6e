/*
 * Asks which database update to run and records the answer in the shared gModoScarico, for the
 * caller to read after the dialog closes. OK with the first option writes "aggiornamento"; with
 * the second it hands over to CompanyDownload::mostraSelezione on the parent window. OK accepts in
 * both cases. Every cancel path goes through reject, which writes "annulla" and hides the main
 * window's waiting panel.
 */
#include "maintenance/frmFlagAgg.h"

#include "maintenance/CompanyDownload.h"
#include "shell/Immagini.h"
#include "shell/Main.h"
#include "shell/State.h"
#include "shell/WindowLook.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace maintenance {

frmFlagAgg::frmFlagAgg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmFlagAgg"_s);
    setWindowTitle(u"Aggiornamento Base Dati"_s);
    setWindowIcon(shell::Immagini::icon(u"imgSfondoForm"_s));
    shell::tastoAiuto(this, 18000);

    auto* testo = new QLabel(u"Scegliere il tipo di aggiornamento da effettuare. E' possibile scegliere se aggiornare "
                             u"solo i dati relativi all'operatore, componenti, sedi occasionali e sedi utilizzate, "
                             u"oppure oltre a questo, aggiornare anche l'elenco delle aziende interessate."_s,
                             this);
    testo->setObjectName(u"Label1"_s);
    testo->setWordWrap(true);
    m_optAggiorna = new QRadioButton(u"Aggiorna base dati / Componenti RT"_s, this);
    m_optAggiorna->setObjectName(u"optAggiorna"_s);
    // The first option starts checked, so OK with no choice made runs the register update.
    m_optAggiorna->setChecked(true);
    m_optAziende = new QRadioButton(u"Aggiorna Soggetti Promotori"_s, this);
    m_optAziende->setObjectName(u"optAziende"_s);

    auto* cmdOk = new QPushButton(u"OK"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdOk->setDefault(true);
    auto* cmdAnnulla = new QPushButton(u"Annulla"_s, this);
    cmdAnnulla->setObjectName(u"cmdAnnulla"_s);
    cmdAnnulla->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(testo);
    layout->addWidget(m_optAggiorna);
    layout->addWidget(m_optAziende);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(cmdOk, &QPushButton::clicked, this, &frmFlagAgg::cmdOk_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmFlagAgg::cmdAnnulla_Click);
}

void frmFlagAgg::cmdOk_Click()
{
    // In the other branch gModoScarico is not written here: whatever the company selection leaves
    // in it stands, and the dialog accepts even if that selection was cancelled.
    if (m_optAggiorna->isChecked())
        shell::state().gModoScarico = u"aggiornamento"_s;
    else
        CompanyDownload::mostraSelezione(parentWidget());
    accept();
}

void frmFlagAgg::cmdAnnulla_Click()
{
    reject();
}

void frmFlagAgg::reject()
{
    shell::state().gModoScarico = u"annulla"_s;
    // qobject_cast gives null when the parent is not shell::Main, and then the panel step is
    // skipped.
    if (auto* main = qobject_cast<shell::Main*>(parentWidget()))
        main->pnlAttesa()->setVisible(false);
    QDialog::reject();
}

} // namespace maintenance
