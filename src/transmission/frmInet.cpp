/*
 * Runs the window that sends the current application to the service. `Cmd_Send_Click` guards
 * against repeated clicks and calls `invia`. `invia` validates the sender's address, checks the
 * version, rebuilds and reads the transmission file, and posts it to the address from
 * `indirizzoUpload`. `esito` turns the reply into messages, the database mark and removal of the
 * local file. `Cmd_Esci_Click` and `reject` cancel a running upload instead of closing, and the
 * close happens once `invia` has returned.
 */
#include "transmission/frmInet.h"

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/EmailRules.h"
#include "shell/Errors.h"
#include "shell/FileError.h"
#include "shell/LookUps.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "transmission/FileTrasmissione.h"
#include "transmission/VerificaVersione.h"
#include "ui/Messages.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringEncoder>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace transmission {

namespace {

const QString crlf = u"\r\n"_s;
// The service's upload address as built into the program; an installation's configuration may name another.
const QString UploadPredefinito = u"https://servizi.orvante.it/cgi-bin/fp/upload/allegati_fp_upload"_s;

QByteArray in1252(const QString& text)
{
    // The upload body is sent in the Windows-1252 code page. Where that codec is missing, Latin-1
    // is used instead, and characters outside it become "?".
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

} // namespace

frmInet::frmInet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmInet"_s);
    setWindowTitle(u"Invio della domanda"_s);
    shell::applicaSfondo(this);
    shell::tastoAiuto(this, HelpTopic);

    m_txFrom = new QLineEdit(this);
    m_txFrom->setObjectName(u"txFrom"_s);
    m_txFrom->setToolTip(u"Inserire il proprio indirizzo di posta elettronica, così da ottenere una conferma della "
                         u"ricezione dei questionari compilati."_s);
    m_txFrom->setMinimumWidth(320);
    m_cmdSend = shell::pulsanteImmagine(this, u"Cmd_Send"_s, u"Invia"_s, u"imgMail"_s);
    auto* aiuto = shell::pulsanteImmagine(this, u"cmdAiuto"_s, u"Aiuto"_s, u"imgHelp"_s);
    m_cmdEsci = shell::pulsanteImmagine(this, u"Cmd_Esci"_s, u"Esci"_s, u"imgExit"_s);
    // The box keeps the focus: a click on a button leaves the typed text alone.
    for (QToolButton* button : {m_cmdSend, aiuto, m_cmdEsci})
        button->setFocusPolicy(Qt::NoFocus);

    auto* mittente = new QHBoxLayout;
    mittente->addWidget(new QLabel(u"Mittente:"_s, this));
    mittente->addWidget(m_txFrom);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdSend);
    buttons->addWidget(aiuto);
    buttons->addStretch();
    buttons->addWidget(m_cmdEsci);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mittente);
    layout->addWidget(new QLabel(u"Cliccare il pulsante per l'invio della domanda..."_s, this));
    layout->addLayout(buttons);

    connect(m_cmdSend, &QToolButton::clicked, this, &frmInet::Cmd_Send_Click);
    connect(m_cmdEsci, &QToolButton::clicked, this, &frmInet::Cmd_Esci_Click);
    connect(aiuto, &QToolButton::clicked, this, [] { shell::VisualizzaAiuto(HelpTopic); });

    // Each showing is a new window, so loading here is loading when the box first gets the focus.
    const QString stored = shell::GetSetting(u"E-Mail"_s, u"Indirizzo E-Mail..."_s);
    m_txFrom->setText(stored);
    m_txFrom->selectAll();
    m_txFrom->setFocus();
}

// While an upload runs, Esci only cancels it and records the request. `Cmd_Send_Click` closes the
// window after the upload returns.
void frmInet::Cmd_Esci_Click()
{
    if (m_inCorso) {
        m_esciRichiesto = true;
        m_client.cancel();
        return;
    }
    QDialog::reject();
}

// Escape and the window's close button come through here. They therefore follow the same rule and
// never close the window in the middle of an upload.
void frmInet::reject()
{
    Cmd_Esci_Click();
}

QUrl frmInet::indirizzoUpload(QString* account)
{
    shell::State& s = shell::state();
    // This leaves the shared configuration reader on section CONNESSIONE for whoever reads it
    // next.
    s.gIni.setSezione(u"CONNESSIONE"_s);
    const QString configurato = s.gIni.Leggi(u"UPLOAD"_s, {}).trimmed();
    // A null pointer skips reading the account text.
    if (account)
        *account = shell::CodificaXor(s.gIni.Leggi(u"PWDUPLOAD"_s, {}), shell::ChiaveXor());
    // An UPLOAD entry that is missing or only whitespace falls back to the built-in address.
    return QUrl(configurato.isEmpty() ? UploadPredefinito : configurato);
}

void frmInet::Cmd_Send_Click()
{
    // A second click while an upload waits would send the application twice.
    if (m_inCorso)
        return;
    // The flags are reset for each attempt, so a cancel request left from an earlier send cannot
    // close this one.
    m_inCorso = true;
    m_esciRichiesto = false;
    m_cmdSend->setEnabled(false);
    invia();
    // The button is enabled again on every path out of `invia`, whether it failed, was refused or
    // succeeded.
    m_inCorso = false;
    m_cmdSend->setEnabled(true);
    if (m_esciRichiesto)
        QDialog::reject();
}

void frmInet::invia()
{
    shell::State& s = shell::state();
    // The address check reports its result through the shared `gEmailValida` flag, and an invalid
    // address stops the send before anything else happens.
    shell::VerificaEmailCampo(m_txFrom);
    if (!s.gEmailValida)
        return;
    const QString mittente = m_txFrom->text();
    // The address is stored before the version check, so it is kept even when the send goes no
    // further.
    shell::SaveSetting(u"E-Mail"_s, mittente);
    shell::WaitCursor busy;
    // The version check comes before the file is written, so a refused program leaves no new
    // transmission file.
    if (!VerificaVersione(m_client, false))
        return;
    s.gEmail = mittente;
    // The file is rebuilt from the database for the current application on every attempt.
    if (!CreaFile(s.gNumDoma)) {
        busy.restore();
        ui::msgBox(u"Creazione file di trasmissione fallita."_s, ui::Buttons::Ok, ui::Icon::Critical,
                   u"Crea File di Trasmissione"_s);
        return;
    }
    try {
        // The text read from the file is what is sent, and it is kept in the shared state.
        s.gTestoFileTrasm = shell::LeggiFileTesto(s.gNomeFileTrasm);
    } catch (const shell::FileError& error) {
        busy.restore();
        shell::erroreProcedura(u"Cmd_Send_Click"_s, error.number(), error.description());
        return;
    }

    QString account;
    const QUrl url = indirizzoUpload(&account);
    s.gURLServizio = ServiceClient::nomeServer(url);
    // For an upload, the service named in messages is the server's name itself.
    s.gServizio = s.gURLServizio;
    // Once the file has gone out, its confirmation is awaited as long as it takes (Esci cancels):
    // cutting the wait would report as failed an application the service holds.
    const ServiceClient::Reply reply =
        m_client.post({url, in1252(s.gTestoFileTrasm), ServiceClient::Body::Upload, account, true});
    busy.restore();
    esito(reply);
}

void frmInet::esito(const ServiceClient::Reply& reply)
{
    shell::State& s = shell::state();
    const QString locale = s.gPathApp + s.gNomeFileTrasm;
    // Only a completed reply containing the confirmation sentence counts as delivered.
    if (reply.completed && reply.text.contains(QStringView(Conferma))) {
        ui::msgBox(QString::fromUtf16(Conferma), ui::Buttons::Ok, ui::Icon::Information, u"TRASMISSIONE TERMINATA"_s);
        // The mark comes before the file goes: should the database refuse, the file stays as the trace of
        // what was sent.
        try {
            // If the mark fails, the error is reported and the window still closes as delivered,
            // with the local file left in place.
            shell::DE::CorsiDB().exec(u"UPDATE Domande SET DomandaTrasmessa = 1 WHERE NumDoma = ?"_s, {s.gNumDoma});
        } catch (const db::Error& error) {
            shell::erroreProcedura(u"Cmd_Send_Click"_s, error);
            accept();
            return;
        }
        QFile::remove(locale);
        accept();
        return;
    }

    // A completed reply without the confirmation leaves the window open for another try, and the
    // file is kept.
    if (reply.completed) {
        if (ServiceClient::isHtmlPage(reply.text)) {
            ui::msgBox(u"Si è verificato un errore sul server "_s + s.gNomeServer +
                           u", cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                           u"sull'errore. Contattare il servizio assistenza ZAL riportando questo messaggio e le "
                           u"informazioni visualizzate"_s,
                       ui::Buttons::Ok, ui::Icon::Critical, u"ERRORE"_s);
            ServiceClient::showErrorPage(reply.bytes);
        } else {
            ui::msgBox(u"Operazione non riuscita (server di destinazione: "_s + s.gServizio +
                           u"). Il server ha restituito il seguente messaggio di errore: "_s + crlf + crlf +
                           reply.text + crlf + crlf +
                           u"Controllare i dati immessi e ritentare l'operazione, oppure contattare il servizio di "
                           u"assistenza ZAL riportando questo messaggio."_s,
                       ui::Buttons::Ok, ui::Icon::Critical, u"Errore restituito dal Server"_s);
        }
        return;
    }

    // A cancel shows a message only when the file had already gone out. Otherwise nothing was sent
    // and nothing is said.
    if (reply.errorCode == ServiceClient::ErrCancelled) {
        // The user's own cancel is no failure; a file already out may still have arrived.
        if (reply.sent)
            ui::msgBox(u"Il file della domanda è stato inviato al server (server di destinazione: "_s + s.gServizio +
                           u") ma la conferma della ricezione non è arrivata. Prima di inviarlo di nuovo, "
                           u"contattare il servizio di assistenza ZAL per sapere se la domanda è stata ricevuta."_s,
                       ui::Buttons::Ok, ui::Icon::Exclamation, u"Trasmissione non confermata"_s);
        return;
    }
    ServiceClient::showTransferError(reply);
    // An invalid authority file ends the send: the local file is removed and the window closes.
    if (reply.errorCode == ServiceClient::ErrInvalidCa) {
        QFile::remove(locale);
        QDialog::reject();
        return;
    }
    // Any other transfer failure gets a connection message and leaves the window open to retry.
    ui::msgBox(u"Errore di connessione al server (server di destinazione: "_s + s.gServizio +
                   u"). Riprovare in un secondo momento, oppure contattare il servizio di assistenza ZAL riportando "
                   u"questo messaggio."_s,
               ui::Buttons::Ok, ui::Icon::Critical, u"Errore di connessione"_s);
}

} // namespace transmission
