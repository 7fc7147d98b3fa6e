#pragma once

#include <QString>

namespace transmission {

// Whether the current application (gNumDoma) is complete enough to be printed: its rules run in a
// fixed order and the first that fails gives its message. Reads the database, writes nothing and
// shows nothing. Database failures throw db::Error; a missing application row is error 3021.
class CompletenessCheck {
public:
    // The rules come in groups; the waiting bar advances before each one, and a failed read is
    // retried by running its group again (reads only, so a group can always run twice).
    static constexpr int NumGruppi = 6;

    // The message of the first rule of group indice (0 to NumGruppi - 1) that fails, "" when all pass.
    static QString gruppo(int indice);
    // Every group in order: the first failure, "" when the application may be printed.
    static QString verifica();

    // The application has a plan with code pfa ("0001" or "0002") and an area.
    static bool esistePiano(const QString& pfa);

    // The only sigla whose spending range the plans are held to.
    static QString siglaRange() { return QStringLiteral("MR"); }

private:
    static QString sezione12();
    static QString sedeLegale();
    static QString piani();
    static QString corsi();
    static QString rangeSpesa();
    static QString associazione();
};

} // namespace transmission
