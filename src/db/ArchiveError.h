#pragma once

#include "db/Connection.h"

#include <QString>

struct zip_error;

namespace db {

// libzip and the system describe archive failures in English; the user reads them in Italian, as the
// database's own failures. The number stays libzip's (or the system's), for whoever gives support.

// libzip's error number, with the system's error number behind it when there is one (0 when none).
QString archiveErrorText(int zipCode, int systemCode = 0);
// A system error number (errno) as a short Italian phrase.
QString systemErrorText(int systemCode);

// db::Error of libzip's error, its system cause included.
Error archiveError(const zip_error* error);
// db::Error of the code zip_open hands back; systemCode is errno right after the failed call.
Error archiveError(int zipCode, int systemCode);

} // namespace db
