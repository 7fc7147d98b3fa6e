/*
 * Writes the transmission file of one application as a chain of records, one line each, built
 * through RecordCancelletto and closed by a fixed end-of-file line. Nomina_e_Crea takes its name
 * from the application's GrupOpe and Operatore, then runs the writers Z, A, B, I, J, K, L, O and E
 * in that order through scrivi. Each writer fills a list of its own, which is kept only if it
 * finishes. The first failing writer shows its message and ends the chain, and the file is then
 * removed. The writers share the creation date, the codes read by NomeFile and the applicant codes
 * stored by B.
 */
#include "transmission/FileTrasmissione.h"

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/Totals.h"
#include "transmission/RecordCancelletto.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace transmission {

namespace {

const QString TitoloBase = u"Creazione file di trasmissione - "_s;
const QString DopoErrore = u"durante la creazione del file di trasmissione con i dati della domanda"_s;
const QString TestoGenerico = u"Errore definito dall'applicazione o dall'oggetto"_s;

// A step that cannot go on, numbered as the original's run-time errors; the message shows the
// standard text of the number, never the description that came with the error.
struct Errore {
    static constexpr int Overflow = 6;
    static constexpr int TipoNonCorrispondente = 13;
    static constexpr int AccessoFile = 75;
    static constexpr int UsoNonValidoNull = 94;
    static constexpr int NessunRecordCorrente = 3021;

    int numero = 0;
    QString testo;

    // Maps a number to its standard text. Any number not listed here, such as 3021, gets the
    // generic application text.
    static Errore di(int numero)
    {
        switch (numero) {
        case Overflow: return {numero, u"Overflow"_s};
        case TipoNonCorrispondente: return {numero, u"Tipo non corrispondente"_s};
        case AccessoFile: return {numero, u"Errore di accesso al percorso/file"_s};
        case UsoNonValidoNull: return {numero, u"Utilizzo non valido di Null"_s};
        default: return {numero, TestoGenerico};
        }
    }
    // The database error's code becomes the number shown, paired with the generic text.
    static Errore di(const db::Error& e) { return {e.code(), TestoGenerico}; }

    // The result is the number, then " --> " and the text, then the fixed DopoErrore sentence on a
    // new line. A number of zero or more gets one extra space before it.
    QString messaggio() const
    {
        return u"Errore "_s + (numero >= 0 ? u" "_s : QString()) + QString::number(numero) + u" --> "_s + testo +
               u"\n\r"_s + DopoErrore;
    }
};

// A writer found nothing where something is required.
struct Anomalia {
    QString testo;
};

QString titoloDi(const QString& procedura)
{
    return TitoloBase + procedura;
}

// Every failure dialog is titled by the step that failed, for example "Creazione file di
// trasmissione - ScriviRec_E".
void mostra(const Errore& e, const QString& procedura)
{
    ui::msgBox(e.messaggio(), ui::Buttons::Ok, ui::Icon::Critical, titoloDi(procedura));
}

// Both an invalid QVariant and a null one count as Null for every converter below.
bool nullo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Only blanks, as the original's trimming removed.
QString senzaSpazi(const QString& text)
{
    // Example: " 7\t " gives "7\t", because only the ' ' character is stripped, unlike
    // QString::trimmed.
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && text.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && text.at(b - 1) == QLatin1Char(' '))
        --b;
    return text.mid(a, b - a);
}

// "as stored": the value's ordinary text form, untrimmed; Null gives the empty field.
QString comeMemorizzato(const QVariant& v)
{
    return shell::TestoDiValore(v);
}

// Turns a flag into "S" or "N". Null is "N". Text is read with LeggiNumero, and unreadable text
// counts as 0, so "0" is "N" and "-1" is "S". Any other type is "S" when it is nonzero.
QString SN(const QVariant& v)
{
    if (nullo(v))
        return u"N"_s;
    bool vero = false;
    if (v.typeId() == QMetaType::QString)
        vero = shell::LeggiNumero(v.toString()).value_or(0) != 0;
    else
        vero = v.toDouble() != 0;
    return vero ? u"S"_s : u"N"_s;
}

// A value the writer converts: Null stops it with the error the original raised for that column.
double numero(const QVariant& v, int erroreNull)
{
    if (nullo(v))
        throw Errore::di(erroreNull);
    if (v.typeId() == QMetaType::QString) {
        const std::optional<double> letto = shell::LeggiNumero(v.toString());
        if (!letto)
            throw Errore::di(Errore::TipoNonCorrispondente);
        return *letto;
    }
    bool ok = false;
    const double valore = v.toDouble(&ok);
    if (!ok)
        throw Errore::di(Errore::TipoNonCorrispondente);
    return valore;
}

// "integer 16" / "integer 32": rounded half to even; a value outside the range is an overflow.
QString intero(const QVariant& v, int erroreNull, qint64 minimo, qint64 massimo)
{
    // Example: 2.5 gives 2 and 3.5 gives 4. Through intero16, 40000 is above 32767, so it throws
    // Overflow, error 6.
    const double arrotondato = std::nearbyint(numero(v, erroreNull));
    // NaN compares false with both bounds, so only the isfinite test turns it into an overflow.
    if (!std::isfinite(arrotondato) || arrotondato < double(minimo) || arrotondato > double(massimo))
        throw Errore::di(Errore::Overflow);
    return QString::number(qint64(arrotondato));
}

// ScriviRec_A passes 13 here, so a Null Corrispondenza reports a type mismatch instead of invalid
// use of Null (94).
QString intero16(const QVariant& v, int erroreNull = Errore::UsoNonValidoNull)
{
    return intero(v, erroreNull, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
}

QString intero32(const QVariant& v)
{
    return intero(v, Errore::UsoNonValidoNull, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// The empty text for exactly "N"; Null cannot be passed as text.
QString VuotoSeN(const QVariant& v)
{
    if (nullo(v))
        throw Errore::di(Errore::UsoNonValidoNull);
    const QString testo = comeMemorizzato(v);
    return testo == QLatin1String("N") ? QString() : testo;
}

// ID_AMBITO of the area and sub-area codes: the first two characters of each, trimmed. A missing
// row or a Null scope stops writer E.
QString CercaIdAmbito(const QVariant& area, const QVariant& sottoarea)
{
    if (nullo(area) || nullo(sottoarea))
        throw Errore::di(Errore::UsoNonValidoNull);
    // Each code is trimmed, cut to two characters and trimmed again, then bound as an integer when
    // it reads as one. Example: " 07AB" gives "07" and is bound as 7, while "A1" stays text.
    const auto codice = [](const QVariant& v) -> QVariant {
        const QString testo = senzaSpazi(senzaSpazi(shell::NonNull(v)).left(2));
        bool ok = false;
        const qlonglong n = testo.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(testo);
    };
    const db::Rows rows = shell::DE::CorsiDB().query(
        u"SELECT ID_AMBITO FROM T_AreaSottoarea WHERE ID_AREA_PROFESSIONALE = ? AND ID_SOTTOAREA = ?"_s,
        {codice(area), codice(sottoarea)});
    // An area and sub-area pair missing from T_AreaSottoarea stops the course records with error
    // 3021, shown with the generic text.
    if (rows.isEmpty())
        throw Errore::di(Errore::NessunRecordCorrente);
    const QVariant ambito = rows.rows.at(0).at(0);
    if (nullo(ambito))
        throw Errore::di(Errore::UsoNonValidoNull);
    return comeMemorizzato(ambito);
}

QString messaggioCampo(const QString& campo)
{
    return u"Il dato \""_s + campo +
           u"\" contiene il carattere #, un ritorno a capo o un carattere che non può essere scritto nel file di "
           u"trasmissione. Correggere il dato e ripetere l'operazione."_s;
}

} // namespace

// Replaces only the first comma, and only when it is not the last character. Example: "12,50"
// gives "12.50", "12," is unchanged and "1,2,3" gives "1.2,3".
QString VirgolaInPunto(const QString& testo)
{
    const qsizetype virgola = testo.left(testo.size() - 1).indexOf(QLatin1Char(','));
    if (virgola < 0)
        return testo;
    QString risultato = testo;
    risultato[virgola] = QLatin1Char('.');
    return risultato;
}

// Always two decimals. Whatever decimal comma FormatoNumero produces becomes a point.
QString Importo(double valore)
{
    return VirgolaInPunto(shell::FormatoNumero(valore, u"###########0.00"_s));
}

// Pads a one-digit day or month with a leading zero but leaves the year as it is. Example: ("5",
// "3", "1970") gives "19700305". A missing part gives a shorter text, which ScriviRec_A then
// discards.
QString DataAAAAMMGG(const QString& giorno, const QString& mese, const QString& anno)
{
    const auto dueCifre = [](const QString& t) { return t.size() == 1 ? QLatin1Char('0') + t : t; };
    return anno + dueCifre(mese) + dueCifre(giorno);
}

// The whole description must match exactly, case and spacing included. Any other text, or Null,
// gives the empty field.
QString CodiceFinalita(const QVariant& finalita)
{
    if (nullo(finalita))
        return {};
    const QString testo = finalita.toString();
    if (testo == u"ATTIVAZIONE DI PROCESSI O PRODUZIONI SIGNIFICATIVE PER LO SVILUPPO REGIONALE"_s)
        return u"10"_s;
    if (testo == u"SVILUPPO DELLE AREE PROFESSIONALI STRATEGICHE PER L'ECONOMIA REGIONALE"_s)
        return u"20"_s;
    if (testo == u"ATTUAZIONE DI PROGETTI DI INVESTIMENTO MULTIATTORIALI GIA' FINANZIATI DA ALTRI FONDI STRUTTURALI"_s)
        return u"30"_s;
    return {};
}

FileTrasmissione::FileTrasmissione(QString folder)
    : m_folder(std::move(folder))
{
}

// Stores GrupOpe and Operatore for record Z. A missing row or an empty GrupOpe shows the anomaly
// and returns "", and a database error is shown and also returns "". Either way Nomina_e_Crea
// stops before any file is opened.
QString FileTrasmissione::NomeFile(qint32 numDoma)
{
    try {
        const db::Rows rows =
            shell::DE::CorsiDB().query(u"SELECT GrupOpe, Operatore FROM Domande WHERE NumDoma = ?"_s, {numDoma});
        if (rows.isEmpty() || shell::NonNull(rows.value(0, u"GrupOpe"_s)).isEmpty()) {
            ui::msgBox(u"ANOMALIA: domanda non trovata nella tavola delle domande. Impossibile continuare"_s,
                       ui::Buttons::Ok, ui::Icon::Critical, titoloDi(u"NomeFile"_s));
            return {};
        }
        m_grupOpeNome = rows.value(0, u"GrupOpe"_s);
        m_operatoreNome = rows.value(0, u"Operatore"_s);
        // The codes are joined exactly as stored, with no separator between them, after the number
        // and the dot.
        QString nome = u"ORVANTESKAL_"_s + u"6"_s + u"_"_s + QString::number(numDoma) + u"."_s +
                       comeMemorizzato(m_grupOpeNome) + comeMemorizzato(m_operatoreNome);
        if (shell::isDebug()) {
            ui::msgBox(u"Modifico il nome dell'allegato in modo che non venga acquisito."_s);
            nome.prepend(u"DEBUG_"_s);
        }
        return nome;
    } catch (const db::Error& e) {
        mostra(Errore::di(e), u"NomeFile"_s);
        return {};
    }
}

QString FileTrasmissione::Nomina_e_Crea(qint32 numDoma)
{
    const QString procedura = u"Nomina_e_Crea"_s;
    const QString nome = NomeFile(numDoma);
    if (nome.isEmpty())
        return {};
    const QString percorso = QDir(m_folder).filePath(nome);
    bool completo = false;
    try {
        // Taken once, so every record of the file carries the same creation date as its last
        // field.
        m_dataCreazione = shell::today().toString(u"yyyyMMdd"_s);
        // Lines go to a temporary file that replaces the real one only once complete.
        QSaveFile file(percorso);
        if (!file.open(QIODevice::WriteOnly))
            throw Errore::di(Errore::AccessoFile);

        // All writers' lines collect here in memory. Nothing goes to the file until the whole
        // chain has succeeded.
        Righe righe;
        using Scrittore = void (FileTrasmissione::*)(qint32, Righe&);
        // The order matters: B stores the applicant codes that prefissoRichiedente later writes
        // into the J, K, L and E records.
        const std::pair<QString, Scrittore> scrittori[] = {
            {u"ScriviRec_Z"_s, &FileTrasmissione::ScriviRec_Z}, {u"ScriviRec_A"_s, &FileTrasmissione::ScriviRec_A},
            {u"ScriviRec_B"_s, &FileTrasmissione::ScriviRec_B}, {u"ScriviRec_I"_s, &FileTrasmissione::ScriviRec_I},
            {u"ScriviRec_J"_s, &FileTrasmissione::ScriviRec_J}, {u"ScriviRec_K"_s, &FileTrasmissione::ScriviRec_K},
            {u"ScriviRec_L"_s, &FileTrasmissione::ScriviRec_L}, {u"ScriviRec_O"_s, &FileTrasmissione::ScriviRec_O},
            {u"ScriviRec_E"_s, &FileTrasmissione::ScriviRec_E}};
        bool ok = true;
        for (const auto& [nomeScrittore, scrittore] : scrittori) {
            if (nomeScrittore == u"ScriviRec_E"_s)
                shell::MsgDebug(u"verificare la nuova Certificazione 10"_s);
            // scrivi has already shown the writer's own message when it returns false, so the loop
            // only has to stop.
            ok = scrivi(
                nomeScrittore, numDoma, [this, scrittore](qint32 n, Righe& r) { (this->*scrittore)(n, r); }, righe);
            if (!ok)
                break;
        }
        if (ok) {
            // The end-of-file line is added directly as bytes, without going through
            // RecordCancelletto.
            righe << QByteArray("#Z#,#EOF#\r\n");
            for (const QByteArray& riga : std::as_const(righe)) {
                // A short write counts as a file access error, number 75, and so does a failed
                // commit.
                if (file.write(riga) != riga.size())
                    throw Errore::di(Errore::AccessoFile);
            }
            if (!file.commit())
                throw Errore::di(Errore::AccessoFile);
            completo = true;
        } else {
            // The writer has shown its own message; this one carries no error of its own.
            mostra(Errore{0, QString()}, procedura);
        }
    } catch (const Errore& e) {
        mostra(e, procedura);
    } catch (const db::Error& e) {
        mostra(Errore::di(e), procedura);
    }
    if (!completo) {
        // The writing replaces a file of that name, so none stays behind a failed one.
        QFile::remove(percorso);
        return {};
    }
    return nome;
}

// Runs one writer on a list of its own and appends that list only on success, so a writer that
// fails halfway leaves no partial record. Anomalia and CampoNonTrasmissibile show their own text.
// Errore and db::Error go through mostra.
bool FileTrasmissione::scrivi(const QString& procedura, qint32 numDoma, const Corpo& corpo, Righe& righe)
{
    // With DEBUG, B and E show "resume" and run their step once more before giving up.
    const bool riprende = shell::isDebug() && (procedura == u"ScriviRec_B"_s || procedura == u"ScriviRec_E"_s);
    for (int tentativo = 0;; ++tentativo) {
        Errore errore;
        try {
            Righe proprie;
            corpo(numDoma, proprie);
            righe += proprie;
            return true;
        } catch (const Anomalia& a) {
            ui::msgBox(a.testo, ui::Buttons::Ok, ui::Icon::Critical, titoloDi(procedura));
            return false;
        } catch (const CampoNonTrasmissibile& c) {
            ui::msgBox(messaggioCampo(c.campo()), ui::Buttons::Ok, ui::Icon::Critical, titoloDi(procedura));
            return false;
        } catch (const Errore& e) {
            errore = e;
        } catch (const db::Error& e) {
            errore = Errore::di(e);
        }
        // Only the first failure is retried, so a writer runs at most twice. A second failure, or
        // any failure outside debug, reaches the message.
        if (riprende && tentativo == 0) {
            ui::msgBox(procedura == u"ScriviRec_B"_s ? u"resume"_s : u"RESUME"_s);
            continue;
        }
        mostra(errore, procedura);
        return false;
    }
}

// Every record except Z begins with the type letter, the application number and the same three
// fixed values.
RecordCancelletto FileTrasmissione::prefisso(QChar lettera, qint32 numDoma) const
{
    RecordCancelletto r;
    r.campo(u"Tipo record"_s, QString(lettera))
        .campo(u"NumDoma"_s, QString::number(numDoma))
        .campo(QString(), u"57"_s)
        .campo(QString(), u"2016"_s)
        .campo(QString(), u"6"_s);
    return r;
}

// The applicant codes come from ScriviRec_B, so any record built with this prefix must be written
// after B.
RecordCancelletto FileTrasmissione::prefissoRichiedente(QChar lettera, qint32 numDoma) const
{
    RecordCancelletto r = prefisso(lettera, numDoma);
    r.campo(u"GrupOpe"_s, comeMemorizzato(m_grupOpe)).campo(u"Operatore"_s, comeMemorizzato(m_operatore));
    return r;
}

// Reads no table. It uses the codes found by NomeFile and, unlike the other records, places the
// application number after them.
void FileTrasmissione::ScriviRec_Z(qint32 numDoma, Righe& righe)
{
    RecordCancelletto r;
    r.campo(u"Tipo record"_s, u"Z"_s)
        .campo(QString(), u"ZAL_ALLEGATO_QUINTAVEL_PIANI_FORMATIVI_AREA_2016"_s)
        .campo(QString(), u"57"_s)
        .campo(QString(), u"2016"_s)
        .campo(QString(), u"6"_s)
        .campo(u"GrupOpe"_s, comeMemorizzato(m_grupOpeNome))
        .campo(u"Operatore"_s, comeMemorizzato(m_operatoreNome))
        .campo(u"NumDoma"_s, QString::number(numDoma))
        .campo(QString(), m_dataCreazione);
    righe << r.riga();
}

void FileTrasmissione::ScriviRec_A(qint32 numDoma, Righe& righe)
{
    const db::Rows rows = shell::DE::CorsiDB().query(u"SELECT * FROM Domande WHERE NumDoma = ?"_s, {numDoma});
    if (rows.isEmpty())
        throw Anomalia{u"ANOMALIA: Soggetto Attuatore della Domanda non trovato. Impossibile continuare"_s};
    const auto v = [&rows](const char16_t* colonna) { return rows.value(0, QString::fromUtf16(colonna)); };
    const auto t = [&v](const char16_t* colonna) { return comeMemorizzato(v(colonna)); };
    const auto tagliato = [&v](const char16_t* colonna) { return senzaSpazi(comeMemorizzato(v(colonna))); };

    // Built from trimmed parts. Anything but eight characters, such as a missing day or a
    // two-digit year, leaves the birth date empty.
    QString nascita = DataAAAAMMGG(tagliato(u"LegGGNasc"), tagliato(u"LegMMNasc"), tagliato(u"LegAAAANasc"));
    if (nascita.size() != 8)
        nascita.clear();

    RecordCancelletto r = prefisso(QLatin1Char('A'), numDoma);
    // TipoOper is sent with GrupOpe in front of it.
    r.campo(u"GrupOpe"_s, t(u"GrupOpe"))
        .campo(u"Operatore"_s, t(u"Operatore"))
        .campo(u"TipoOper"_s, t(u"GrupOpe") + t(u"TipoOper"))
        .campo(u"CodFisc"_s, t(u"CodFisc"))
        .campo(u"E-Mail"_s, shell::state().gEmail)
        .campo(u"Corrispondenza"_s, intero16(v(u"Corrispondenza"), Errore::TipoNonCorrispondente))
        .campo(u"LegNome"_s, t(u"LegNome"))
        .campo(u"LegComNasc"_s, t(u"LegComNasc"))
        .campo(u"LegProvNasc"_s, t(u"LegProvNasc"))
        .campo(u"Data di nascita"_s, nascita)
        .campo(u"ContDesBanca"_s, t(u"ContDesBanca"))
        .campo(u"ContIBAN"_s, t(u"ContIBAN"))
        .campo(u"ContAge"_s, t(u"ContAge"))
        .campo(u"ContIndirAge"_s, t(u"ContIndirAge"))
        .campo(u"ContNumCC"_s, t(u"ContNumCC"))
        .campo(u"ContIntCC"_s, t(u"ContIntCC"))
        .campo(u"A_DomPrece"_s, t(u"A_DomPrece"))
        .campo(u"A_AAAAPrece"_s, tagliato(u"A_AAAAPrece") + tagliato(u"A_MMPrece") + tagliato(u"A_GGPrece"))
        .campo(u"A_DomPROV"_s, t(u"A_DomPROV"))
        .campo(u"A_Direttiva"_s, t(u"A_Direttiva"))
        .campo(u"A_AnnoDirettiva"_s, t(u"A_AnnoDirettiva"))
        .campo(QString(), m_dataCreazione);
    righe << r.riga();
}

void FileTrasmissione::ScriviRec_B(qint32 numDoma, Righe& righe)
{
    const db::Rows rows = shell::DE::CorsiDB().query(u"SELECT * FROM Domande WHERE NumDoma = ?"_s, {numDoma});
    if (rows.isEmpty())
        throw Anomalia{u"ANOMALIA: Sede Legale del Soggetto Attuatore non trovata. Impossibile continuare"_s};
    const auto v = [&rows](const char16_t* colonna) { return rows.value(0, QString::fromUtf16(colonna)); };
    const auto t = [&v](const char16_t* colonna) { return comeMemorizzato(v(colonna)); };
    // Kept for the later J, K, L and E records. They are set only when the row exists, since an
    // empty result has already thrown.
    m_grupOpe = v(u"GrupOpe");
    m_operatore = v(u"Operatore");

    RecordCancelletto r = prefisso(QLatin1Char('B'), numDoma);
    r.campo(u"GrupOpe"_s, t(u"GrupOpe"))
        .campo(u"Operatore"_s, t(u"Operatore"))
        .campo(u"Componente"_s, t(u"Componente"))
        .campo(u"DenominazioneOp"_s, t(u"DenominazioneOp"))
        .campo(u"CodComune"_s, t(u"CodComune"))
        .campo(u"Cap"_s, t(u"Cap"))
        .campo(u"Indirizzo"_s, t(u"Indirizzo"))
        .campo(u"StatoEstero"_s, t(u"StatoEstero"))
        .campo(u"CittaEstero"_s, t(u"CittaEstero"))
        .campo(u"ProvCCIAA"_s, t(u"ProvCCIAA"))
        .campo(u"CodCCIAA"_s, t(u"CodCCIAA"))
        .campo(u"AnnoCCIAA"_s, t(u"AnnoCCIAA"))
        .campo(u"AttEcono"_s, t(u"AttEcono"))
        .campo(u"ATS"_s, SN(v(u"ATS")))
        .campo(u"Tel"_s, t(u"Tel"))
        .campo(u"Fax"_s, t(u"Fax"))
        .campo(u"Email"_s, t(u"Email"))
        .campo(u"Riferimento"_s, t(u"Riferimento"))
        .campo(u"PECSL"_s, t(u"PECSL"))
        .campo(QString(), m_dataCreazione);
    righe << r.riga();
}

void FileTrasmissione::ScriviRec_I(qint32 numDoma, Righe& righe)
{
    // Only the supporting entities; the promoters are not transmitted.
    const db::Rows rows = shell::DE::CorsiDB().query(
        u"SELECT GrupOpe, Operatore FROM SchedePromotoriSostenitori WHERE NumDoma = ? AND IFNULL(Promotore, 0) = 0"
        u" ORDER BY GrupOpe, Operatore"_s,
        {numDoma});
    for (const QVariantList& row : rows.rows) {
        RecordCancelletto r = prefisso(QLatin1Char('I'), numDoma);
        r.campo(u"GrupOpe"_s, comeMemorizzato(row.at(0)))
            .campo(u"Operatore"_s, comeMemorizzato(row.at(1)))
            .campo(QString(), m_dataCreazione);
        righe << r.riga();
    }
}

void FileTrasmissione::ScriviRec_J(qint32 numDoma, Righe& righe)
{
    const db::Rows rows = shell::DE::CorsiDB().query(
        u"SELECT PFA, DenPFA, COD_AREA, Professionale_Descr, chkPOC, chkPOC2 FROM SchedePFA WHERE NumDoma = ?"
        u" ORDER BY PFA"_s,
        {numDoma});
    qsizetype scritti = 0;
    for (const QVariantList& row : rows.rows) {
        // Plans whose area is Null or not positive are skipped. If that leaves none, the whole
        // file fails with the anomaly below.
        if (nullo(row.at(2)) || row.at(2).toDouble() <= 0)
            continue;
        // The counts are written as plain integers, and the total cost as an amount with two
        // decimals.
        const shell::TotaliPFA totali = shell::LeggiTotaliPFA(numDoma, shell::NonNull(row.at(0)));
        RecordCancelletto r = prefissoRichiedente(QLatin1Char('J'), numDoma);
        r.campo(u"PFA"_s, comeMemorizzato(row.at(0)))
            .campo(u"DenPFA"_s, comeMemorizzato(row.at(1)))
            .campo(u"COD_AREA"_s, comeMemorizzato(row.at(2)))
            .campo(u"Professionale_Descr"_s, shell::NonNull(row.at(3)))
            .campo(u"chkPOC"_s, SN(row.at(4)))
            .campo(u"chkPOC2"_s, SN(row.at(5)))
            .campo(QString(), QString::number(totali.numCorsi))
            .campo(QString(), QString::number(totali.numAllievi))
            .campo(QString(), QString::number(totali.oreAllievo))
            .campo(QString(), Importo(totali.totCosto))
            .campo(QString(), m_dataCreazione);
        righe << r.riga();
        ++scritti;
    }
    if (scritti == 0)
        throw Anomalia{u"ANOMALIA: nessuna scheda PFA trovata. Impossibile continuare"_s};
}

// Communes and sectors only of the plans that are sent (J): a plan without an area may keep its lists.
void FileTrasmissione::ScriviRec_K(qint32 numDoma, Righe& righe)
{
    // COD_AREA > 0 is not true for a NULL area, so this keeps exactly the plans that J writes.
    const db::Rows rows = shell::DE::CorsiDB().query(
        u"SELECT c.PFA, c.CodComune FROM SchedePFA_Comuni c JOIN SchedePFA p ON p.NumDoma = c.NumDoma"
        u" AND p.PFA = c.PFA WHERE c.NumDoma = ? AND p.COD_AREA > 0 ORDER BY c.PFA, c.CodComune"_s,
        {numDoma});
    for (const QVariantList& row : rows.rows) {
        RecordCancelletto r = prefissoRichiedente(QLatin1Char('K'), numDoma);
        r.campo(u"PFA"_s, comeMemorizzato(row.at(0)))
            .campo(u"CodComune"_s, comeMemorizzato(row.at(1)))
            .campo(QString(), m_dataCreazione);
        righe << r.riga();
    }
}

void FileTrasmissione::ScriviRec_L(qint32 numDoma, Righe& righe)
{
    // Uses the same plan filter as K and J, so ATECO codes of skipped plans are not sent.
    const db::Rows rows = shell::DE::CorsiDB().query(
        u"SELECT a.PFA, a.ID_ATECO FROM SchedePFA_ATECO a JOIN SchedePFA p ON p.NumDoma = a.NumDoma"
        u" AND p.PFA = a.PFA WHERE a.NumDoma = ? AND p.COD_AREA > 0 ORDER BY a.PFA, a.ID_ATECO"_s,
        {numDoma});
    for (const QVariantList& row : rows.rows) {
        RecordCancelletto r = prefissoRichiedente(QLatin1Char('L'), numDoma);
        r.campo(u"PFA"_s, comeMemorizzato(row.at(0)))
            .campo(u"ID_ATECO"_s, comeMemorizzato(row.at(1)))
            .campo(QString(), m_dataCreazione);
        righe << r.riga();
    }
}

// TipoErogazione goes through VuotoSeN: "N" becomes empty and a Null value fails with error 94.
void FileTrasmissione::ScriviRec_O(qint32 numDoma, Righe& righe)
{
    const db::Rows rows = shell::DE::CorsiDB().query(
        u"SELECT GrupOpe, Operatore, Capofila, Componente, TipoErogazione FROM CorsiOperAtt WHERE NumDoma = ?"
        u" ORDER BY GrupOpe, Operatore, Componente"_s,
        {numDoma});
    for (const QVariantList& row : rows.rows) {
        RecordCancelletto r = prefisso(QLatin1Char('O'), numDoma);
        r.campo(u"GrupOpe"_s, comeMemorizzato(row.at(0)))
            .campo(u"Operatore"_s, comeMemorizzato(row.at(1)))
            .campo(u"Capofila"_s, SN(row.at(2)))
            .campo(u"Componente"_s, comeMemorizzato(row.at(3)))
            .campo(u"TipoErogazione"_s, VuotoSeN(row.at(4)))
            .campo(QString(), m_dataCreazione);
        righe << r.riga();
    }
}

void FileTrasmissione::ScriviRec_E(qint32 numDoma, Righe& righe)
{
    const db::Rows rows = shell::DE::CorsiDB().query(
        u"SELECT * FROM CorsiProp WHERE NumDoma = ? ORDER BY PFA, SedeInteressata, Corso"_s, {numDoma});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto v = [&rows, i](const char16_t* colonna) { return rows.value(i, QString::fromUtf16(colonna)); };
        const auto t = [&v](const char16_t* colonna) { return comeMemorizzato(v(colonna)); };
        // A Null amount stops the record with error 94, and text that cannot be read stops it with
        // error 13.
        const auto importo = [&v](const char16_t* colonna) { return numero(v(colonna), Errore::UsoNonValidoNull); };

        RecordCancelletto r = prefissoRichiedente(QLatin1Char('E'), numDoma);
        r.campo(u"PFA"_s, t(u"PFA"))
            .campo(u"Corso"_s, t(u"Corso"))
            .campo(u"IF_1"_s, SN(v(u"IF_1")))
            .campo(u"PresenzaMinimaOre"_s, t(u"PresenzaMinimaOre"))
            .campo(u"DenCorso"_s, t(u"DenCorso"))
            .campo(u"CodAsse"_s, t(u"CodAsse"))
            .campo(u"CodMisura"_s, t(u"CodMisura"))
            .campo(u"CodAzione"_s, t(u"CodAzione"))
            .campo(u"Finalita"_s, CodiceFinalita(v(u"Finalita")))
            .campo(u"CodDest"_s, t(u"CodDest"))
            .campo(u"CodScol"_s, t(u"CodScol"))
            .campo(u"ID_AMBITO"_s, CercaIdAmbito(v(u"Area"), v(u"SottoArea")))
            .campo(u"CodCert"_s, t(u"CodCert"))
            .campo(u"NumAll"_s, t(u"NumAll"))
            .campo(u"DurataAnnOre"_s, intero16(v(u"DurataAnnOre")));
        // Example: ParamA1 10, Ore 100, ParamC1 12 and Spesa1_10euro 500 give 10*100*12+500 =
        // 12500, written as 12500.00.
        const double costo =
            importo(u"a11_ParamA1") * importo(u"a11_Ore") * importo(u"a11_ParamC1") + importo(u"Spesa1_10euro");
        r.campo(QString(), Importo(costo))
            .campo(u"a11_ParamA1"_s, Importo(importo(u"a11_ParamA1")))
            .campo(u"a11_Ore"_s, intero32(v(u"a11_Ore")))
            .campo(u"a11_ParamC1"_s, intero32(v(u"a11_ParamC1")))
            .campo(u"chkPOC_0"_s, SN(v(u"chkPOC_0")))
            .campo(u"chkPOC_1"_s, SN(v(u"chkPOC_1")))
            .campo(QString(), m_dataCreazione);
        righe << r.riga();
    }
    // Checked after the loop, so an application with no courses fails only after every earlier
    // record has been built.
    if (rows.isEmpty())
        throw Anomalia{u"ANOMALIA: nessun corso trovato. Impossibile continuare"_s};
}

// fileName receives the written name, or "" on any failure. The result is true only when a file
// was completed.
bool ScriviFileTrasmissione(const QString& folder, qint32 numDoma, QString* fileName)
{
    if (fileName)
        fileName->clear();
    FileTrasmissione file(folder);
    const QString nome = file.Nomina_e_Crea(numDoma);
    if (fileName)
        *fileName = nome;
    return !nome.isEmpty();
}

// Writes into the application folder and keeps the name in gNomeFileTrasm. That name is cleared
// first, so it stays empty after any failure.
bool CreaFile(qint32 numDoma)
{
    shell::State& st = shell::state();
    st.gNomeFileTrasm.clear();
    QString nome;
    ScriviFileTrasmissione(st.gPathApp, numDoma, &nome);
    st.gNomeFileTrasm = nome;
    return !nome.isEmpty();
}

} // namespace transmission
