/*
 * Shows the messages for a download reply that brought no package. An incomplete transfer is
 * reported first with the text from erroreTrasmissione. That text then replaces the reply's own
 * text for the checks that follow. Text recognised as HTML leads to an explanation box and the
 * server's error page, built from the raw reply bytes. Any other text goes to
 * ServiceClient::showServiceError.
 */
#include "maintenance/DownloadFailure.h"

#include "shell/State.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace maintenance {

namespace {

const QString crlf = u"\r\n"_s;

// Gives "code : text". For ErrInvalidCa it adds the certificate advice with the server's host in
// capitals, taken from url.
QString erroreTrasmissione(const ServiceClient::Reply& reply, const QUrl& url)
{
    QString text = u"Si è verificato un errore in trasmissione, "_s + QString::number(reply.errorCode) + u" : "_s +
                   reply.errorText;
    if (reply.errorCode == ServiceClient::ErrInvalidCa) {
        text += crlf + crlf +
                u"E' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "_s +
                url.host().toUpper() + u"."_s + crlf +
                u"Per procedere alla reinstallazione, cercare nel sistema il file CA_ROOT.DER ed eseguire un doppio "
                u"click su di esso."_s +
                crlf + u"Se il file è assente dal sistema, contattare il servizio assistenza"_s;
    }
    return text;
}

} // namespace

void reportDownloadFailure(const ServiceClient::Reply& reply, const QUrl& url)
{
    QString text = reply.text;
    // After a failed transfer, the built message, not the reply's text, is what the HTML check and
    // showServiceError below receive.
    if (!reply.completed) {
        text = erroreTrasmissione(reply, url);
        ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical, u"Errore di trasmissione"_s);
    }
    // The server's name and service come from the shared shell state, so the box names the server
    // the request was meant for.
    if (ServiceClient::isHtmlPage(text)) {
        const shell::State& s = shell::state();
        ui::msgBox(u"Si è verificato un errore sul server "_s + s.gNomeServer + u" (servizio: "_s + s.gServizio +
                       u"), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                       u"sull'errore. Contattare il servizio assistenza ZAL riportando questo messaggio e le "
                       u"informazioni visualizzate"_s,
                   ui::Buttons::Ok, ui::Icon::Critical, u"ERRORE"_s);
        // The bytes are passed as received, not the text, and nothing more is shown after the
        // page.
        ServiceClient::showErrorPage(reply.bytes);
        return;
    }
    ServiceClient::showServiceError(text);
}

} // namespace maintenance
