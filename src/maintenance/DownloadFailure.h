#pragma once

#include "net/ServiceClient.h"

namespace maintenance {

// How the operator and company downloads report a reply that brought no package, in one wording: a
// transfer failure first in a box of its own ("Errore di trasmissione"; for an untrusted certificate
// with the advice that names the secure server of url), its text then standing for the reply; then
// a reply holding "<h" as the server's error page (saved as ErrServer.html and opened), any other as
// the text the server returned ("Errore restituito dal Server").
void reportDownloadFailure(const net::ServiceClient::Reply& reply, const QUrl& url);

} // namespace maintenance
