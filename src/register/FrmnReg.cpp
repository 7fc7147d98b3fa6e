/*
 * Requests a new registration number from the central service and turns it into a stored
 * application. The OK button drives tentativo: it first insists on a valid e-mail through another
 * window, then posts the operator's group, code and e-mail as a form to the NREG service address
 * while a timer advances the progress bar, and parses the reply with numeroRegistrazione. A valid
 * number goes to salvaDomanda, which creates the application and only then sets gNumDoma and
 * gNumRegOttenuto in the shared state. The dialog accepts only when that flag is set. m_busy
 * blocks closing and cancelling while a request is in flight.
 */
#include "register/FrmnReg.h"

#include "net/ServiceClient.h"
#include "register/ApplicationStore.h"
#include "shell/DE.h"
#include "shell/Immagini.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace reg {

namespace {

// Marker searched for in replies and used as the title of error boxes; a reply containing it
// anywhere is refused as a number.
const QString Errore = QStringLiteral("ERRORE");

// Builds "server (servizio: name)" from the shared state for the messages shown after a failed
// request.
QString servizioMsg()
{
    const shell::State& s = shell::state();
    return s.gNomeServer + QStringLiteral(" (servizio: ") + s.gServizio + QStringLiteral(")");
}

// Any failure other than a connection failure or a bad reply.
void numeroNonValido()
{
    const shell::State& s = shell::state();
    ui::critical(QStringLiteral("Numero registrazione Nuova Proposta non valido, o impossibile da recuperare. Si è "
                                "verificato un errore sul server ") +
                     s.gNomeServer +
                     QStringLiteral(" in fase di acquisizione del numero di registrazione per la nuova proposta "
                                    "(servizio:") +
                     s.gServizio +
                     QStringLiteral("). Contattare il servizio di assistenza ZAL riportando questo "
                                    "messaggio"),
                 QStringLiteral("ORVANTESKAL"));
}

// Text shown before the program ends when the connection fails and the user declines to retry; it
// includes the page address that net::ServiceClient::certificatePage returns.
QString consiglioCertificato()
{
    const QString server = shell::state().gNomeServer;
    return QStringLiteral("L'errore che si è verificato potrebbe essere causato dalla mancanza di autorizzazione per "
                          "accedere al server ") +
           server + QStringLiteral(". Per avere l'autorizzazione è necessario: \n") +
           QStringLiteral("  - avere aggiornato i certificati delle autorità di certificazione del sistema \n") +
           QStringLiteral("  - avere installato il certificato di autorizzazione per l'accesso al server ") + server +
           QStringLiteral(".\nSe è necessario reinstallare il certificato di autorizzazione, riscaricarlo da Internet "
                          "dall'indirizzo: \n\n") +
           net::ServiceClient::certificatePage() +
           QStringLiteral("\n\nPer ulteriori chiarimenti, contattare il servizio di assistenza Z.A.L.") +
           QStringLiteral("Impossibile continuare con l'esecuzione dell'applicativo, il programma verrà terminato.");
}

} // namespace

FrmnReg::FrmnReg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmnReg"));
    setWindowTitle(QStringLiteral("Installazione Applicativo"));
    setWindowIcon(shell::Immagini::icon(QStringLiteral("imgSfondoForm")));
    shell::tastoAiuto(this, HelpTopic);

    auto* label2 =
        new QLabel(QStringLiteral("Procedere solo dopo aver aperto la connessione con il vostro Provider"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* label5 = new QLabel(QStringLiteral("La procedura si connetterà ora ad Internet"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    auto* label4 = new QLabel(QStringLiteral("( ATTENZIONE premendo Annulla non sarà possibile selezionare la fase e "
                                             "l'operatore selezionato.)"),
                              this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setWordWrap(true);
    m_lblAttesa = new QLabel(
        QStringLiteral("Recupero del numero di installazione dal server sicuro in corso, attendere..."), this);
    m_lblAttesa->setObjectName(QStringLiteral("lblAttesa"));
    // The wait label and the bar stay hidden until tentativo starts a request.
    m_lblAttesa->hide();
    m_pgrBar = new QProgressBar(this);
    m_pgrBar->setObjectName(QStringLiteral("PgrBar"));
    m_pgrBar->setRange(0, 100);
    m_pgrBar->setValue(0);
    m_pgrBar->hide();
    m_cmdnReg = new QPushButton(QStringLiteral("OK"), this);
    m_cmdnReg->setObjectName(QStringLiteral("CmdnReg"));
    // OK is the default button, so Enter starts the request.
    m_cmdnReg->setDefault(true);
    m_command2 = new QPushButton(QStringLiteral("Annulla"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    // The client is a child of the dialog, so Qt deletes it together with the dialog.
    m_inet = new net::ServiceClient(this);
    m_inet->setObjectName(QStringLiteral("Inet"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdnReg);
    buttons->addWidget(m_command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label2);
    layout->addWidget(label5);
    layout->addWidget(label4);
    layout->addWidget(m_lblAttesa);
    layout->addWidget(m_pgrBar);
    layout->addLayout(buttons);

    connect(m_cmdnReg, &QPushButton::clicked, this, [this] { CmdnReg_Click(); });
    connect(m_command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// Worked cases: " 12345\n" trims to "12345" and gives 12345; "0" fails the positive check;
// "2147483648" passes the ten-character check but exceeds the qint32 maximum; "12a" and "-5" fail
// the digit loop.
std::optional<qint32> FrmnReg::numeroRegistrazione(const QString& reply)
{
    if (reply.contains(Errore))
        return std::nullopt;
    const QString text = reply.trimmed();
    // Ten digits is the most any qint32 can have, and this cap also keeps the toLongLong below
    // well inside qint64.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 value = text.toLongLong();
    if (value <= 0 || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

void FrmnReg::closeEvent(QCloseEvent* e)
{
    // While the request runs the dialog waits for its end; the buttons are disabled too.
    if (m_busy) {
        // Ignoring the event keeps the window open, because the request's outcome still has to be
        // written to the shared state.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void FrmnReg::reject()
{
    // Escape and the close button both arrive here, so while the request runs they are ignored as
    // well. The exits in tentativo clear m_busy first and call QDialog::reject directly.
    if (!m_busy)
        QDialog::reject();
}

void FrmnReg::Command2_Click()
{
    // Clearing the flag is what tells the caller that no number was obtained.
    shell::state().gNumRegOttenuto = false;
    reject();
}

void FrmnReg::CmdnReg_Click()
{
    // tentativo returns false only when the user asks to retry after a connection failure, so each
    // retry starts again from the e-mail check.
    while (!tentativo()) {
    }
}

bool FrmnReg::chiediEmail()
{
    shell::State& s = shell::state();
    for (;;) {
        // Reset before each opening so that only a fresh confirmation by that window counts.
        s.gEmailValida = false;
        ui::openWindow(QStringLiteral("frmMailAggInst"), this);
        if (s.gEmailValida)
            return true;
        if (ui::msgBox(
                QStringLiteral("E' necessario specificare un indirizzo e-mail per procedere.\nSpecificarlo ora?"),
                ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("E-Mail")) != ui::Button::Yes) {
            ui::critical(QStringLiteral("E' impossibile continuare.\nTrasmissione interrotta."), Errore);
            return false;
        }
    }
}

bool FrmnReg::tentativo()
{
    // Without an e-mail the dialog closes as cancelled; returning true ends the retry loop in
    // CmdnReg_Click.
    if (!chiediEmail()) {
        m_busy = false;
        QDialog::reject();
        return true;
    }
    const QString email = shell::GetSetting(QStringLiteral("E-Mail"), QString());

    shell::State& s = shell::state();
    m_busy = true;
    m_cmdnReg->setEnabled(false);
    m_command2->setEnabled(false);
    m_lblAttesa->show();
    // repaint draws the label immediately instead of waiting for the next event-loop pass.
    m_lblAttesa->repaint();
    m_pgrBar->show();
    m_pgrBar->setValue(0);

    using net::ServiceClient;
    // The component code is always sent empty; the group and code come from the shared state.
    const QByteArray body = ServiceClient::formBody({{QStringLiteral("gruppo"), s.gGrupOpe},
                                                     {QStringLiteral("codice"), s.gOperatore},
                                                     {QStringLiteral("compo"), QString()},
                                                     {QStringLiteral("applicativo"), QStringLiteral("ORVANTESKAL")},
                                                     {QStringLiteral("email"), email}});
    const QUrl url = ServiceClient::serviceUrl(QStringLiteral("NREG"));
    // Only http and https addresses are accepted; anything else is reported like a server failure
    // and the dialog is cancelled.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        // An address the transfer cannot use.
        numeroNonValido();
        m_busy = false;
        QDialog::reject();
        return true;
    }

    ServiceClient::Reply reply;
    {
        // The wait cursor and the timer live only in this block, so both stop as soon as post
        // returns.
        const shell::WaitCursor wait;
        // The bar climbs while the transfer runs, as the transfer's states used to move it.
        QTimer steps;
        connect(&steps, &QTimer::timeout, this, [this] {
            // From 0 the steps of 8 reach 72; since 72 < 74 one more step gives 80, and the bar
            // stops there.
            if (m_pgrBar->value() < 74)
                m_pgrBar->setValue(m_pgrBar->value() + 8);
        });
        steps.start(250);
        reply = m_inet->post({url, body, ServiceClient::Body::Form, s.gPwdServer});
    }

    // Connection failure: OK returns false so CmdnReg_Click tries again; Cancel shows the
    // certificate advice and ends the program.
    if (!reply.completed) {
        ui::critical(QStringLiteral("Si è verificato un errore: ") + QString::number(reply.errorCode) +
                         QStringLiteral(" : ") + reply.errorText,
                     QStringLiteral("Errore"));
        if (ui::msgBox(QStringLiteral("Si è verificato un errore in fase di connessione con il server ") +
                           servizioMsg() +
                           QStringLiteral(", è probabile che si tratti di un errore temporaneo, Riprovare?"),
                       ui::Buttons::OkCancel, ui::Icon::Critical, Errore) == ui::Button::Ok)
            return false;
        ui::critical(consiglioCertificato(), Errore);
        shell::endProgram();
    }
    // Final step after the transfer: from 80 the bar shows 89. min keeps the value at 100 or
    // below.
    m_pgrBar->setValue(std::min(100, m_pgrBar->value() + 9));

    const std::optional<qint32> numero = numeroRegistrazione(reply.text);
    // An unusable reply is shown through the service's error page, built from the raw bytes, and
    // the dialog is cancelled without a number.
    if (!numero) {
        ui::critical(QStringLiteral("Si è verificato un errore sul server ") + servizioMsg() +
                         QStringLiteral(", cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                                        "sull'errore. Contattare il servizio assistenza ZAL riportando questo "
                                        "messaggio e le informazioni visualizzate"),
                     Errore);
        ServiceClient::showErrorPage(reply.bytes);
        m_busy = false;
        QDialog::reject();
        return true;
    }

    m_lblAttesa->hide();
    salvaDomanda(*numero);
    m_busy = false;
    // salvaDomanda sets gNumRegOttenuto only when the application row was created, so a refused
    // insert still ends as a cancel.
    if (s.gNumRegOttenuto)
        accept();
    else
        QDialog::reject();
    return true;
}

void FrmnReg::salvaDomanda(qint32 numDoma)
{
    shell::State& s = shell::state();
    // Operator label used in the messages, for example group "A" and code "123" give "A - 123".
    const QString operatore = s.gGrupOpe + QStringLiteral(" - ") + s.gOperatore;
    try {
        // gOperatore is converted with toLongLong, so non-numeric text becomes 0.
        switch (ApplicationStore::creaDomanda(shell::DE::CorsiDB(), numDoma, s.gGrupOpe, s.gOperatore.toLongLong(),
                                              s.gProv)) {
        case ApplicationStore::CreateResult::Created:
            // Only this case changes the shared state; the two refusals leave gNumDoma and
            // gNumRegOttenuto as they were.
            s.gNumDoma = numDoma;
            s.gNumRegOttenuto = true;
            return;
        case ApplicationStore::CreateResult::MissingLegalSeat:
            ui::critical(QStringLiteral("Manca la sede legale dell'Operatore ") + operatore +
                         QStringLiteral(". Impossibile inserire la domanda."));
            return;
        case ApplicationStore::CreateResult::MissingOperator:
            ui::critical(QStringLiteral("Manca l'Operatore ") + operatore +
                         QStringLiteral(" nell'anagrafica degli operatori. Impossibile inserire la domanda."));
            return;
        }
    } catch (const db::Error&) {
        // A database failure while inserting is reported with the same message as a failed number.
        numeroNonValido();
    }
}

} // namespace reg
