#pragma once

#include <QString>

namespace net {
class ServiceClient;
}

namespace transmission {

// Asks the version service ([CONNESSIONE] VERSIONE) whether this version of the program may still
// transmit. Every refusal and failure is shown to the user here; the answer is true when the
// transmission may go on (a "not the most recent" warning included). The transmission dialog sends
// the account text (withAccount), the upload window does not.
bool VerificaVersione(net::ServiceClient& client, bool withAccount);
// The same with a given program version (tests).
bool VerificaVersione(net::ServiceClient& client, bool withAccount, const QString& programVersion);

// Compares versions by their numeric components ("1.0.10" > "1.0.9"; "1.0" equals "1.0.0"):
// negative, zero or positive. Texts that are not versions (see isVersion) compare as 0.0.0.
int confrontaVersioni(const QString& a, const QString& b);
// Digits joined by single dots: "1", "1.0.10".
bool isVersion(const QString& text);

} // namespace transmission
