/*
 * Drives the transmission dialog: buttons for the final print, for saving a copy of the
 * transmission file, for sending over the Internet and for leaving. Saving and sending are enabled
 * only once the database marks the application as printed, and a final print started here can set
 * that mark and enable them. Saving optionally checks the version, then requires an e-mail
 * address, writes the file through CreaFile into the program folder and copies it into the
 * TrasmissioniORVANTE subfolder. Any error thrown during saving is shown and the dialog closes.
 */
#include "transmission/Trasmis.h"

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/FileError.h"
#include "shell/LookUps.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "transmission/DomandaSelezionata.h"
#include "transmission/FileTrasmissione.h"
#include "transmission/VerificaVersione.h"
#include "transmission/frmInet.h"
#include "transmission/frmMailAggInst.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace transmission {

namespace {

const QString crlf = u"\r\n"_s;
const QString Cartella = u"TrasmissioniORVANTE"_s;

} // namespace

Trasmis::Trasmis(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"Trasmis"_s);
    setWindowTitle(u"Stampa Definitivo / Invio Domanda"_s);
    shell::applicaSfondo(this);
    shell::tastoAiuto(this, HelpTopic);

    m_cmdStampa = shell::pulsanteImmagine(this, u"cmdStampa"_s, {}, u"imgStBozza"_s);
    m_cmdSalva = shell::pulsanteImmagine(this, u"cmdSalva"_s, {}, u"imgSalva"_s);
    m_cmdSend = shell::pulsanteImmagine(this, u"cmdSend"_s, {}, u"imgMail"_s);
    m_cmdEsci = shell::pulsanteImmagine(this, u"cmdEsci"_s, {}, u"imgExit"_s);
    m_cmdAiuto = shell::pulsanteImmagine(this, u"cmdAiuto"_s, u"Aiuto"_s, u"imgHelp"_s);
    m_lblEsci = new QLabel(this);
    m_lblEsci->setObjectName(u"lblEsci"_s);

    auto* grid = new QGridLayout;
    grid->addWidget(m_cmdStampa, 0, 0);
    grid->addWidget(
        new QLabel(u"Stampa del modulo di domanda originale e in copia  da consegnare agli uffici preposti"_s, this), 0,
        1);
    grid->addWidget(m_cmdSalva, 1, 0);
    grid->addWidget(new QLabel(u"Salvataggio di una Copia del file di trasmissione della domanda. "_s, this), 1, 1);
    grid->addWidget(m_cmdSend, 2, 0);
    grid->addWidget(new QLabel(u"Invio della domanda tramite INTERNET"_s, this), 2, 1);
    grid->addWidget(m_cmdEsci, 3, 0);
    grid->addWidget(m_lblEsci, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(domandaSelezionata(this));
    layout->addLayout(grid);
    layout->addWidget(m_cmdAiuto, 0, Qt::AlignRight);

    connect(m_cmdStampa, &QToolButton::clicked, this, &Trasmis::cmdStampa_Click);
    connect(m_cmdSalva, &QToolButton::clicked, this, &Trasmis::cmdSalva_Click);
    connect(m_cmdSend, &QToolButton::clicked, this, &Trasmis::cmdSend_Click);
    connect(m_cmdEsci, &QToolButton::clicked, this, &Trasmis::cmdEsci_Click);
    connect(m_cmdAiuto, &QToolButton::clicked, this, [] { shell::VisualizzaAiuto(HelpTopic); });

    // The printed mark is read from the database each time the dialog is built.
    AbilitaPulsanti();
}

void Trasmis::AbilitaPulsanti()
{
    m_cmdStampa->setEnabled(true);
    m_cmdEsci->setEnabled(true);
    m_cmdAiuto->setEnabled(true);
    abilitaSalvaInvia(TrasDoma());
}

void Trasmis::abilitaSalvaInvia(bool enabled)
{
    m_cmdSend->setEnabled(enabled);
    m_cmdSalva->setEnabled(enabled);
    // While saving and sending are disabled, the exit label reads as cancelling the send.
    m_lblEsci->setText(enabled ? u"Esci"_s : u"Annulla Invio Proposta"_s);
}

bool Trasmis::TrasDoma()
{
    const db::Rows rows = shell::DE::CorsiDB().query(u"SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"_s,
                                                     {shell::state().gNumDoma});
    // A missing row counts as not printed.
    return !rows.isEmpty() && rows.value(0, u"DomandaStampata"_s).toBool();
}

void Trasmis::cmdStampa_Click()
{
    shell::State& s = shell::state();
    s.gModoStampa = u"Stampa Definitivo"_s;
    // Seeded with the current printed state. The mark is written only when, after openWindow,
    // gStampaDefinitivaEseguita is true while gDomandaStampata is still false.
    s.gStampaDefinitivaEseguita = s.gDomandaStampata;
    ui::openWindow(u"SelBozza"_s, this);
    if (s.gStampaDefinitivaEseguita && !s.gDomandaStampata) {
        // A failed update is reported inside ImpostaDomandaStampata; the state stays false and the
        // buttons stay as they were.
        s.gDomandaStampata = ImpostaDomandaStampata();
        if (s.gDomandaStampata)
            abilitaSalvaInvia(true);
    }
}

bool Trasmis::ImpostaDomandaStampata()
{
    try {
        // Sets DomandaStampata to true on the row whose NumDoma is the current application.
        db::updateByKey(shell::DE::CorsiDB(), u"Domande"_s, {{u"NumDoma"_s, shell::state().gNumDoma}},
                        {{u"DomandaStampata"_s, true}});
        return true;
    } catch (const db::Error& error) {
        shell::erroreProcedura(u"ImpostaDomandaStampata"_s, error);
        return false;
    }
}

void Trasmis::cmdSend_Click()
{
    const ui::Button answer =
        ui::msgBox(u"Attivazione collegamento con Internet"_s + crlf +
                       u"Procedere solo dopo aver aperto la connessione "_s + crlf + u"con il vostro Provider"_s,
                   ui::Buttons::OkCancel, ui::Icon::Information, u"Trasmissione dati"_s);
    // Any answer other than OK, including closing the box, returns without opening frmInet.
    if (answer != ui::Button::Ok)
        return;
    frmInet invio(this);
    ui::openModal(invio);
}

void Trasmis::cmdEsci_Click()
{
    reject();
}

void Trasmis::cmdSalva_Click()
{
    // Each error type supplies its code and text; any other std::exception gives code 0 with its
    // what() text read as local 8-bit. A normal return from salva, including every step the user
    // cancelled, shows nothing. After an error message the dialog is rejected.
    std::optional<std::pair<int, QString>> failure;
    try {
        salva();
    } catch (const db::Error& error) {
        failure = {error.code(), error.description()};
    } catch (const shell::FileError& error) {
        failure = {error.number(), error.description()};
    } catch (const std::exception& error) {
        failure = {0, QString::fromLocal8Bit(error.what())};
    }
    if (!failure)
        return;
    ui::msgBox(u"Errore "_s + QString::number(failure->first) + crlf + failure->second, ui::Buttons::Ok,
               ui::Icon::Exclamation, u"Errore"_s);
    reject();
}

void Trasmis::salva()
{
    shell::State& s = shell::state();
    const ui::Button controllo = ui::msgBox(
        u"E' possibile controllare se questa versione dell'applicativo è aggiornata e quindi abilitata alla "
        u"trasmissione."_s +
            crlf + u"Qualunque sia l'esito del controllo, sarà comunque possibile effettuare la copia dei dati."_s +
            crlf + u"E' necessario che sia attiva la connessione ad Internet. Procedere?"_s,
        ui::Buttons::YesNo, ui::Icon::Information, u"Controllo Versione"_s);
    if (controllo == ui::Button::Yes) {
        // The check's result only chooses the message. After a failed check, answering Yes goes on
        // to the copy; any other answer stops the save.
        if (VerificaVersione(m_client, true)) {
            ui::msgBox(u"La presente versione dell'applicativo è abilitata alla trasmissione."_s, ui::Buttons::Ok,
                       ui::Icon::Information, u"Controllo Versione"_s);
        } else if (ui::msgBox(u"La presente versione dell'applicativo non è abilitata alla trasmissione. Scaricare "
                              u"ed installare il più presto possibile la versione più recente. Continuare "
                              u"l'operazione di copia su dischetto?"_s,
                              ui::Buttons::YesNo, ui::Icon::Critical, u"Controllo Versione"_s) != ui::Button::Yes) {
            return;
        }
    }

    // Reset before the prompt, so only frmMailAggInst can set it to true; if it is left false, the
    // save stops with a message.
    s.gEmailValida = false;
    {
        frmMailAggInst prompt(this);
        ui::openModal(prompt);
    }
    if (!s.gEmailValida) {
        ui::msgBox(u"E' necessario specificare un indirizzo di posta"_s + crlf +
                       u"elettronica per poter procedere al salvataggio dei dati."_s,
                   ui::Buttons::Ok, ui::Icon::Exclamation, u"Salvataggio dati"_s);
        return;
    }

    // The address is read from the settings after the prompt has closed.
    s.gEmail = shell::GetSetting(u"E-Mail"_s, {});
    shell::WaitCursor busy;
    // On failure the message is shown and the dialog stays open, since nothing is thrown.
    if (!CreaFile(s.gNumDoma)) {
        busy.restore();
        ui::msgBox(u"Creazione file di trasmissione fallita."_s, ui::Buttons::Ok, ui::Icon::Critical,
                   u"Crea File di Trasmissione"_s);
        return;
    }

    const QString nomeCartella = s.gPathApp + Cartella;
    // mkpath also creates any missing parents. A failure throws FileError, which cmdSalva_Click
    // shows before closing the dialog.
    if (!QFileInfo::exists(nomeCartella) && !QDir().mkpath(nomeCartella))
        throw shell::FileError(shell::FileError::AccessError, u"Impossibile creare la cartella "_s + nomeCartella);

    const QString nomeFile = s.gNomeFileTrasm;
    // gNomeFileTrasm holds the name without its folder, so the same name is used in the program
    // folder and in the copy folder.
    const QString target = QDir(nomeCartella).filePath(nomeFile);
    if (QFileInfo::exists(target)) {
        const ui::Button sovrascrivi =
            ui::msgBox(u"Nella cartella "_s + crlf + nomeCartella + crlf + u"E' già presente un file "_s + crlf +
                           nomeFile + crlf + u"Sovrascriverlo?"_s,
                       ui::Buttons::YesNo, ui::Icon::None, u"File di trasmissione già esistente"_s);
        // Declining keeps the earlier copy; the file in the program folder stays in either case.
        if (sovrascrivi != ui::Button::Yes)
            return;
    }
    // Renamed over the earlier copy only once whole: a failed copy keeps the earlier one.
    shell::CopiaFile(s.gPathApp + nomeFile, target);

    // Restored before the confirmation, so the pointer is normal while the box is shown.
    busy.restore();
    ui::msgBox(crlf + u"Il file "_s + nomeFile + crlf + u"è stato salvato nella cartella"_s + crlf + nomeCartella,
               ui::Buttons::Ok, ui::Icon::Information, u"Copia dei dati effettuata."_s);
}

} // namespace transmission
