/*
 * Checks with the version service whether this program may transmit, and compares dotted version
 * texts. The service's reply is cut at "#" into minimum version, latest version, a state letter
 * and a message; `piece` reads those fields by position. `confrontaVersioni` compares versions
 * component by component, and `VerificaVersione` uses it against the minimum (refusal) and the
 * latest (warning only). Every outcome is shown to the user before the boolean is returned.
 */
#include "transmission/VerificaVersione.h"

#include "net/ServiceClient.h"
#include "shell/State.h"
#include "shell/Version.h"
#include "shell/WaitCursor.h"
#include "ui/Messages.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace transmission {

namespace {

// The reply's pieces cut at "#": piece 1 is the first. A missing piece is empty.
QString piece(const QStringList& pieces, int n)
{
    // Positions start at 1, so a reply with two pieces yields an empty piece 3. That empty text
    // matches none of the state letters.
    return n <= pieces.size() ? pieces.at(n - 1) : QString();
}

} // namespace

bool isVersion(const QString& text)
{
    // The pattern is built once and reused. It rejects empty text, signs, spaces, and leading,
    // trailing or doubled dots, so "1..2" and "1." are not versions.
    static const QRegularExpression pattern(u"^\\d+(\\.\\d+)*$"_s);
    return pattern.match(text).hasMatch();
}

int confrontaVersioni(const QString& a, const QString& b)
{
    // A text that is not a version becomes an empty list. All of its components then read as "0",
    // which is how such texts compare as 0.0.0.
    const QStringList pa = isVersion(a) ? a.split(u'.') : QStringList();
    const QStringList pb = isVersion(b) ? b.split(u'.') : QStringList();
    // The loop covers the longer list; the shorter one is padded with "0". For "1.0" against
    // "1.0.0", index 2 compares "0" with "0", and the result is 0.
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // Components are compared as numbers of any length: leading zeros dropped, then length, then digits.
        auto strip = [](const QStringList& parts, qsizetype k) {
            // Zeros are stripped down to a single digit, so "007" becomes "7" and "000" becomes
            // "0". A component of zeros never ends up empty.
            QString t = k < parts.size() ? parts.at(k) : u"0"_s;
            while (t.size() > 1 && t.startsWith(u'0'))
                t.remove(0, 1);
            return t;
        };
        const QString ca = strip(pa, i);
        const QString cb = strip(pb, i);
        // Without leading zeros, the longer string of digits is the larger number. For "1.0.10"
        // against "1.0.9", index 2 has size 2 against size 1, so the result is 1, and no integer
        // conversion can overflow.
        if (ca.size() != cb.size())
            return ca.size() < cb.size() ? -1 : 1;
        // Equal lengths compare digit by digit, so the string order matches the numeric order.
        if (const int c = ca.compare(cb); c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

bool VerificaVersione(ServiceClient& client, bool withAccount)
{
    // Uses the program's own version text.
    return VerificaVersione(client, withAccount, shell::versioneProgramma());
}

bool VerificaVersione(ServiceClient& client, bool withAccount, const QString& programVersion)
{
    const QUrl url = ServiceClient::serviceUrl(u"VERSIONE"_s);
    // The busy cursor lasts only for the request. It is restored before any message box below.
    shell::WaitCursor wait;
    const ServiceClient::Reply reply =
        client.post({url, QByteArrayLiteral("applicativo=ORVANTESKAL&anno=2016"), ServiceClient::Body::Form,
                     withAccount ? shell::state().gPwdServer : QString()});
    wait.restore();

    // A transport or HTTP failure is reported by the client and counts as a refusal.
    if (ServiceClient::classify(reply) != ServiceClient::Outcome::Good) {
        ServiceClient::reportFailure(reply);
        return false;
    }

    // Surrounding whitespace is dropped before splitting, so a trailing newline cannot end up
    // inside the third or fourth piece.
    const QStringList pieces = reply.text.trimmed().split(u'#');
    const QString minima = piece(pieces, 1);
    const QString ultima = piece(pieces, 2);
    const QString stato = piece(pieces, 3);
    const QString& v = programVersion;
    const QString crlf = u"\r\n"_s;

    // "S" refuses before the versions are even checked, so an unsupported program is stopped
    // whatever numbers come with it.
    if (stato == u"S"_s) {
        ui::msgBox(u"La presente versione dell'applicativo ( "_s + v + u" ) non è più gestita dalla Regione."_s + crlf +
                       u"Impossibile effettuare la trasmissione, per ulteriori informazioni contattare il servizio di "
                       u"assistenza ZAL."_s,
                   ui::Buttons::Ok, ui::Icon::Exclamation, u"Controllo Versione"_s);
        return false;
    }
    // "A" refuses with the service's own text from piece 4 as the message.
    if (stato == u"A"_s) {
        ui::msgBox(piece(pieces, 4), ui::Buttons::Ok, ui::Icon::Critical, u"Trasmissione"_s);
        return false;
    }
    // Without both versions the reply says nothing the program can rely on: the service's error.
    if (!isVersion(minima) || !isVersion(ultima)) {
        ServiceClient::showServiceError(reply.text);
        return false;
    }
    // "M" only informs. The version checks below still decide. For example, the reply
    // "1.2#1.4#M#text" with program version 1.3 shows "text", passes the minimum, warns about 1.4
    // and returns true.
    if (stato == u"M"_s)
        ui::msgBox(piece(pieces, 4), ui::Buttons::Ok, ui::Icon::Information, u"Trasmissione"_s);

    // Below the minimum, transmission is refused, and the message names the latest version to
    // download.
    if (confrontaVersioni(v, minima) < 0) {
        ui::msgBox(u"La presente versione dell'applicativo ( "_s + v + u" ) non è autorizzata a trasmettere."_s + crlf +
                       u"Scaricare da Internet la nuova versione: "_s + ultima,
                   ui::Buttons::Ok, ui::Icon::Critical, u"Controllo Versione"_s);
        return false;
    }
    // Between the minimum and the latest, the user is warned but the answer stays true.
    if (confrontaVersioni(v, ultima) < 0) {
        ui::msgBox(u"La presente versione dell'applicativo ( "_s + v + u" ) non è la più recente."_s + crlf +
                       u"Si consiglia di scaricare da Internet la nuova versione: "_s + ultima + crlf +
                       u"La trasmissione avverrà comunque."_s,
                   ui::Buttons::Ok, ui::Icon::Exclamation, u"Controllo Versione"_s);
    }
    return true;
}

} // namespace transmission
