/*
 * Turns libzip failures, with the system error behind them when there is one, into Italian
 * messages wrapped in db::Error. zipText gives the phrase for libzip's number and systemErrorText
 * the phrase for an errno. archiveErrorText joins them as "zip phrase (system phrase).". The
 * zip_error overload takes the system number only when libzip marks it as an errno. The int
 * overload keeps the errno only for the codes hasSystemCause lists and drops it for every other
 * code.
 */
#include "db/ArchiveError.h"

#include <zip.h>

#include <cerrno>

namespace db {

namespace {

// Returns the UTF-8 text unchanged; no translation lookup happens here.
QString tr(const char* text)
{
    return QString::fromUtf8(text);
}

// Whether libzip's error of this number comes with an errno behind it.
bool hasSystemCause(int zipCode)
{
    switch (zipCode) {
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE:
    // These are the codes of file operations; for any other code archiveError(int, int) drops the
    // errno it is given.
    case ZIP_ER_TELL: return true;
    default: return false;
    }
}

QString zipText(int zipCode)
{
    switch (zipCode) {
    case ZIP_ER_OK: return tr("Nessun errore");
    case ZIP_ER_MULTIDISK: return tr("Archivi suddivisi su più dischi non supportati");
    case ZIP_ER_RENAME: return tr("Impossibile rinominare il file temporaneo dell'archivio");
    case ZIP_ER_CLOSE: return tr("Impossibile chiudere l'archivio");
    case ZIP_ER_SEEK: return tr("Errore di posizionamento nel file dell'archivio");
    case ZIP_ER_READ: return tr("Errore di lettura dell'archivio");
    case ZIP_ER_WRITE: return tr("Errore di scrittura dell'archivio");
    case ZIP_ER_CRC: return tr("Controllo di integrità non superato: il contenuto dell'archivio è danneggiato");
    case ZIP_ER_ZIPCLOSED: return tr("L'archivio è già stato chiuso");
    case ZIP_ER_NOENT: return tr("Archivio o file inesistente");
    case ZIP_ER_EXISTS: return tr("Il file esiste già");
    case ZIP_ER_OPEN: return tr("Impossibile aprire il file dell'archivio");
    case ZIP_ER_TMPOPEN: return tr("Impossibile creare il file temporaneo dell'archivio");
    case ZIP_ER_ZLIB: return tr("Errore di compressione dei dati");
    case ZIP_ER_MEMORY: return tr("Memoria insufficiente");
    case ZIP_ER_CHANGED: return tr("Un elemento dell'archivio è stato modificato");
    case ZIP_ER_COMPNOTSUPP: return tr("Metodo di compressione non supportato");
    case ZIP_ER_EOF: return tr("Fine inattesa del file: l'archivio è incompleto");
    case ZIP_ER_INVAL: return tr("Parametro non valido");
    case ZIP_ER_NOZIP: return tr("Il file non è un archivio ZIP");
    case ZIP_ER_INTERNAL: return tr("Errore interno della gestione degli archivi");
    case ZIP_ER_INCONS: return tr("L'archivio è incoerente o danneggiato");
    case ZIP_ER_REMOVE: return tr("Impossibile cancellare il file");
    case ZIP_ER_DELETED: return tr("Un elemento dell'archivio è stato cancellato");
    case ZIP_ER_ENCRNOTSUPP: return tr("Metodo di cifratura non supportato");
    case ZIP_ER_RDONLY: return tr("L'archivio è in sola lettura");
    case ZIP_ER_NOPASSWD: return tr("L'archivio richiede una password");
    case ZIP_ER_WRONGPASSWD: return tr("La password dell'archivio è errata");
    case ZIP_ER_OPNOTSUPP: return tr("Operazione non consentita su questo archivio");
    case ZIP_ER_INUSE: return tr("L'archivio è ancora in uso");
    case ZIP_ER_TELL: return tr("Errore nel determinare la posizione nel file dell'archivio");
    case ZIP_ER_COMPRESSED_DATA: return tr("I dati compressi dell'archivio non sono validi");
    case ZIP_ER_CANCELLED: return tr("Operazione annullata");
    // Unknown codes keep their number: 99 gives "Errore dell'archivio (codice 99)", and
    // archiveErrorText adds the final full stop.
    default: return tr("Errore dell'archivio (codice ") + QString::number(zipCode) + tr(")");
    }
}

} // namespace

// Several numbers share a phrase (EACCES and EPERM, EBUSY and ETXTBSY, EMFILE and ENFILE); an
// unlisted number becomes "errore di sistema N".
QString systemErrorText(int systemCode)
{
    switch (systemCode) {
    case ENOENT: return tr("file o cartella inesistente");
    case EACCES:
    case EPERM: return tr("accesso negato");
    case ENOSPC: return tr("spazio su disco esaurito");
    case EDQUOT: return tr("quota di spazio su disco superata");
    case EROFS: return tr("disco in sola lettura");
    case EIO: return tr("errore di lettura o scrittura sul disco");
    case EEXIST: return tr("il file esiste già");
    case ENOTDIR: return tr("una parte del percorso non è una cartella");
    case EISDIR: return tr("al posto del file c'è una cartella");
    case ENOTEMPTY: return tr("la cartella non è vuota");
    case EBUSY:
    case ETXTBSY: return tr("file in uso");
    case EMFILE:
    case ENFILE: return tr("troppi file aperti");
    case ENAMETOOLONG: return tr("nome del file troppo lungo");
    case EFBIG: return tr("file troppo grande");
    case EXDEV: return tr("spostamento tra dischi diversi non consentito");
    case ENOMEM: return tr("memoria insufficiente");
    case EOPNOTSUPP: return tr("operazione non supportata dal disco");
    case EINVAL: return tr("parametro non valido");
    default: return tr("errore di sistema ") + QString::number(systemCode);
    }
}

// Example: ZIP_ER_OPEN with ENOENT gives "Impossibile aprire il file dell'archivio (file o
// cartella inesistente).". A systemCode of 0 adds no parenthesis, and the full stop is always
// appended.
QString archiveErrorText(int zipCode, int systemCode)
{
    QString text = zipText(zipCode);
    if (systemCode != 0)
        text += tr(" (") + systemErrorText(systemCode) + tr(")");
    return text + tr(".");
}

Error archiveError(const zip_error* error)
{
    const int zipCode = zip_error_code_zip(error);
    // The second number is read as an errno only when libzip's type for it is ZIP_ET_SYS; any
    // other type, such as a zlib code, is replaced by 0.
    const int systemCode = zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    // The Error's code is libzip's number, never the errno.
    return Error(zipCode, archiveErrorText(zipCode, systemCode));
}

Error archiveError(int zipCode, int systemCode)
{
    // A leftover errno never reaches the text of a code such as ZIP_ER_NOZIP, because only the
    // codes hasSystemCause lists keep it.
    return Error(zipCode, archiveErrorText(zipCode, hasSystemCause(zipCode) ? systemCode : 0));
}

} // namespace db
