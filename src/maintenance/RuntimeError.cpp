/*
 * Builds the loaders' numbered errors: a number with its standard Italian text, taken from a known
 * code or from a database failure, plus the message prefix that the loaders show.
 */
#include "maintenance/RuntimeError.h"

#include "db/Connection.h"

namespace maintenance {

namespace {

const QString GenericText = QStringLiteral("Errore definito dall'applicazione o dall'oggetto");

} // namespace

// m_description is initialised after m_standardText because the fields are declared in that order.
// An empty description takes the standard text.
RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_standardText(standardTextOf(number))
    , m_description(description.isEmpty() ? m_standardText : description)
{
}

// A database failure keeps its own code and description but always gets the generic text; lasting
// follows dataFault.
RuntimeError::RuntimeError(const db::Error& error)
    : std::runtime_error(error.what())
    , m_number(error.code())
    , m_lasting(error.dataFault())
    , m_standardText(GenericText)
    , m_description(error.description())
{
}

QString RuntimeError::errorePrefix() const
{
    // Number 13 gives "Errore  13 --> Tipo non corrispondente" with two blanks; -1 gives "Errore
    // -1 --> " with one.
    return QStringLiteral("Errore ") + (m_number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(m_number) +
           QStringLiteral(" --> ") + m_standardText;
}

QString RuntimeError::standardTextOf(int number)
{
    switch (number) {
    case Overflow: return QStringLiteral("Overflow");
    case SubscriptOutOfRange: return QStringLiteral("Indice non incluso nell'intervallo");
    case TypeMismatch: return QStringLiteral("Tipo non corrispondente");
    case FileNotFound: return QStringLiteral("Impossibile trovare il file");
    case PermissionDenied: return QStringLiteral("Autorizzazione negata");
    case PathFileAccess: return QStringLiteral("Errore di accesso al percorso/file");
    case PathNotFound: return QStringLiteral("Impossibile trovare il percorso");
    // Numbers not listed, 3021 and 3265 among them, take the generic text.
    default: return GenericText;
    }
}

} // namespace maintenance
