/*
 * Fills the templates of the application's opening sheets: the cover letter, the province picture,
 * the attachments and the proposing entity. Each sheet has a form that reads the application's row
 * and a Vuoto form that supplies fixed filler. Both forms go through one private filler, so they
 * set the same placeholders. Empty values on the attachments sheet print as underscore blanks. The
 * picture sheet is the only one here that checks the print mode: a missing picture is a sheet
 * error for a final print and a warning otherwise.
 */
#include "printing/FogliDomanda.h"

#include "printing/ErroreStampa.h"
#include "printing/Foglio.h"
#include "printing/LavoroFoglio.h"
#include "printing/ValoreCampo.h"
#include "shell/LookUps.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "ui/Messages.h"

#include <QImageReader>
#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace printing {

namespace {

const QString Mod01 = u"_SAVRENO_01.html"_s;
const QString Mod02 = u"_SAVRENO_02.html"_s;
const QString Mod03 = u"_SAVRENO_03.html"_s;
const QString Mod05 = u"_SAVRENO_05.html"_s;

// ---- cover letter ----

void lettera(LavoroFoglio& lavoro, const QString& denominazione)
{
    Foglio f(lavoro, Mod01);
    f.testo(u"<n1>"_s, destinatarioLettera());
    // The sector line is blanked in bold, and the sub-sector line gets a fixed text in bold.
    f.testo(u"<Settore>"_s, QString(), true);
    f.testo(u"<SottoSettore>"_s, u"Servizio Formazione Professionale"_s, true);
    f.testo(u"<Indirizzo>"_s, indirizzoUfficio());
    f.testo(u"<DenominazioneAttuatore>"_s, denominazione);
    f.chiudi();
}

// ---- province picture ----

// The picture of the province is read from the program folder; a name that is not a plain code, a
// missing file or one that is not a picture leaves the page without it. A final print must be whole,
// so there it is a sheet error (no PDF); a draft or a template test is only warned and goes on.
void immagineProvincia(LavoroFoglio& lavoro)
{
    Foglio f(lavoro, Mod02);
    // An unopened sheet returns before any file lookup or picture read.
    if (!f.aperto())
        return;
    const QString prov = shell::state().gProv;
    if (!prov.isEmpty()) {
        // Only 1 to 8 letters or digits pass. Any other province code, one with a dot or slash
        // included, leaves the path empty and never reaches the file lookup.
        static const QRegularExpression codice(u"^[A-Za-z0-9]{1,8}$"_s);
        const QString cartella = shell::state().gPathApp;
        const QString percorso = codice.match(prov).hasMatch() ? shell::ProgramFiles::find(cartella, prov) : QString();
        // The reader is built even on an empty path so that its error can be read below. The read
        // itself runs only when the path is not empty.
        QImageReader lettore(percorso);
        // The format is decided from the file's bytes, not from its extension.
        lettore.setDecideFormatFromContent(true);
        const QImage immagine = percorso.isEmpty() ? QImage() : lettore.read();
        const QString mancante = u"Immagine della provincia non trovata o non leggibile: "_s + cartella + prov;
        // For a final print, the error is FileNonTrovato when there is no path, the file is
        // missing or there is a device error. Any other read failure, such as content that is not
        // a picture, gives ImmagineNonValida.
        if (!immagine.isNull())
            f.doc().aggiungiImmagine(immagine, QPointF(176, 700), 0.5);
        else if (lavoro.definitiva())
            lavoro.erroreFoglio(Mod02,
                                percorso.isEmpty() || lettore.error() == QImageReader::FileNotFoundError ||
                                        lettore.error() == QImageReader::DeviceError
                                    ? ErroreStampa::FileNonTrovato
                                    : ErroreStampa::ImmagineNonValida,
                                mancante);
        else
            ui::warn(mancante + u"\nLa pagina viene stampata senza l'immagine."_s, u"Errore in fase di stampa"_s);
    }
    f.chiudi();
}

// ---- attachments ----

const QString SottoDomanda = QString(14, u'_');
// Underscore blanks are printed in place of empty values: a blank date line and blank runs of 14,
// 24 and 7 characters.
const QString SottoData = u"____/____/________"_s;
const QString Sotto24 = QString(24, u'_');
const QString Sotto7 = QString(7, u'_');

// Only an empty string counts as missing, so text made only of spaces prints as it is.
QString oppure(const QString& valore, const QString& vuoto)
{
    return valore.isEmpty() ? vuoto : valore;
}

void allegati(LavoroFoglio& lavoro, const std::array<bool, 7>& caselle, const QString& domPrece,
              const QString& dataPrece, const QString& domProv, const QString& direttiva, const QString& anno)
{
    Foglio f(lavoro, Mod03);
    // caselle[0] to caselle[6] tick <chk1> to <chk7>.
    for (int k = 0; k < 7; ++k)
        f.check(u"<chk"_s + QString::number(k + 1) + u">"_s, caselle[size_t(k)]);
    f.testo(u"<SA_DomPrece>"_s, domPrece, true);
    f.testo(u"<SA_DataPrece>"_s, dataPrece, true);
    f.testo(u"<SA_DomProv>"_s, domProv, true);
    f.testo(u"<SA_Direttiva>"_s, direttiva, true);
    f.testo(u"<SA_AnnoDirettiva>"_s, anno, true);
    f.chiudi();
}

// ---- proposing entity ----

struct Campo05 {
    // Points at one of the static string literals in Campi05.
    const char16_t* segnaposto;
    bool grassetto;
};

// The 32 text placeholders in the order they are filled, then "<chk1>".
constexpr std::array<Campo05, 32> Campi05{{
    {u"<GrupOpe>", true},
    {u"<CodFisc>", false},
    {u"<TipoOpe>", false},
    {u"<Corrispondenza>", false},
    {u"<LegNome>", false},
    {u"<LegComNasc>", false},
    {u"<LegProvNasc>", false},
    {u"<LegDataNasc>", false},
    {u"<ContIntCC>", false},
    {u"<ContDesBanca>", false},
    {u"<ContIBAN>", false},
    {u"<ContAge>", false},
    {u"<ContIndirAge>", false},
    {u"<ContNumCC>", false},
    {u"<Componente>", true},
    {u"<DenominazioneOp>", false},
    {u"<DenominazioneCom>", false},
    {u"<CodComune>", false},
    {u"<Cap>", false},
    {u"<Indirizzo>", false},
    {u"<StatoEstero>", false},
    {u"<CittaEstero>", false},
    {u"<ProvCCIAA>", false},
    {u"<CodCCIAA>", false},
    {u"<AnnoCCIAA>", false},
    {u"<Descrizione>", false},
    {u"<AttEcono>", false},
    {u"<Tel>", false},
    {u"<Fax>", false},
    {u"<Email>", false},
    {u"<pec>", false},
    {u"<Riferimento>", false},
}};

QString dataNascita(const Riga& d)
{
    const QString gg = Testo(d[u"LegGGNasc"_s]);
    const QString mm = Testo(d[u"LegMMNasc"_s]);
    const QString aaaa = Testo(d[u"LegAAAANasc"_s]);
    // The result is empty only when all three parts are empty. A missing part still prints with
    // its slashes: 05, empty and 1970 give 05//1970.
    return QString(gg + mm + aaaa).isEmpty() ? QString() : gg + u"/"_s + mm + u"/"_s + aaaa;
}

std::array<QString, 32> valori05(const Riga& d)
{
    const auto v = [&](const char16_t* colonna) { return ValoreCampo(d[QString::fromUtf16(colonna)]); };
    // Order must match Campi05 index by index, since soggetto pairs value i with placeholder i.
    // Group and operator are separated by three spaces.
    return {
        Testo(d[u"GrupOpe"_s]) + u"   "_s + Cifre(d[u"Operatore"_s]),
        v(u"CodFisc"),
        v(u"TipoOper"),
        v(u"Corrispondenza"),
        v(u"LegNome"),
        v(u"LegComNasc"),
        v(u"LegProvNasc"),
        dataNascita(d),
        v(u"ContIntCC"),
        v(u"ContDesBanca"),
        v(u"ContIBAN"),
        v(u"ContAge"),
        v(u"ContIndirAge"),
        v(u"ContNumCC"),
        Cifre(d[u"Componente"_s]),
        Testo(d[u"DenominazioneOp"_s]).trimmed(),
        v(u"QryDomande.QryComuniProv.Denominazione"),
        v(u"CodComune"),
        v(u"Domande.Cap"),
        v(u"Domande.Indirizzo"),
        v(u"StatoEstero"),
        v(u"CittaEstero"),
        v(u"ProvCCIAA"),
        v(u"CodCCIAA"),
        v(u"AnnoCCIAA"),
        Testo(d[u"DESCR_GRUPPO"_s]).trimmed(),
        Cifre(d[u"AttEcono"_s]),
        v(u"Tel"),
        v(u"Fax"),
        v(u"Email"),
        v(u"pecSL"),
        v(u"Riferimento"),
    };
}

void soggetto(LavoroFoglio& lavoro, const std::array<QString, 32>& valori, bool ats)
{
    Foglio f(lavoro, Mod05);
    // Placeholder i gets valori[i], in bold when its Campi05 entry says so.
    for (size_t i = 0; i < Campi05.size(); ++i)
        f.testo(QString::fromUtf16(Campi05[i].segnaposto), valori[i], Campi05[i].grassetto);
    f.check(u"<chk1>"_s, ats);
    f.chiudi();
}

} // namespace

QString destinatarioLettera()
{
    return u"Alla CITTA' METROPOLITANA di MORLAN"_s;
}

QString indirizzoUfficio()
{
    return u"Via dei Tessitori, 14 - 10901 MORLAN"_s;
}

void StampaMod01(LavoroFoglio& lavoro, const Riga& domanda)
{
    lettera(lavoro, Testo(domanda[u"DenominazioneOp"_s]));
}

void StampaMod01Vuoto(LavoroFoglio& lavoro)
{
    lettera(lavoro, u"XXXXX"_s);
}

void StampaMod02(LavoroFoglio& lavoro)
{
    immagineProvincia(lavoro);
}

void StampaMod02Vuoto(LavoroFoglio& lavoro)
{
    immagineProvincia(lavoro);
}

void StampaMod03(LavoroFoglio& lavoro, const Riga& d)
{
    // Boxes 1 to 7 follow Allega_1 to Allega_7.
    std::array<bool, 7> caselle{};
    for (int k = 0; k < 7; ++k)
        caselle[size_t(k)] = Vero(d[u"Allega_"_s + QString::number(k + 1)]);
    const QString gg = Testo(d[u"A_GGPrece"_s]);
    const QString mm = Testo(d[u"A_MMPrece"_s]);
    const QString aaaa = Testo(d[u"A_AAAAPrece"_s]);
    // The earlier application's date prints as day/month/year from three fields, or as the blank
    // date line when all three are empty.
    const QString data = QString(gg + mm + aaaa).isEmpty() ? SottoData : gg + u"/"_s + mm + u"/"_s + aaaa;
    const QString prov = Testo(d[u"A_DomPROV"_s]);
    QString domProv = Sotto24;
    // The code VLD prints the fixed regional text, any other code prints the province's
    // description, and an empty code leaves the blank.
    if (prov == u"VLD"_s)
        domProv = u"REGIONE VALDORIA"_s;
    else if (!prov.isEmpty())
        domProv = u"PROVINCIA DI "_s + shell::RecuperaDesProv(prov);
    allegati(lavoro, caselle, oppure(Testo(d[u"A_DomPrece"_s]), SottoDomanda), data, domProv,
             oppure(Testo(d[u"A_Direttiva"_s]), Sotto24), oppure(Testo(d[u"A_AnnoDirettiva"_s]), Sotto7));
}

void StampaMod03Vuoto(LavoroFoglio& lavoro)
{
    // The template test ticks boxes 1, 3, 5 and 7 and leaves 2, 4 and 6 clear.
    allegati(lavoro, {true, false, true, false, true, false, true}, SottoDomanda, SottoData, Sotto24, Sotto24, Sotto7);
}

void StampaMod05(LavoroFoglio& lavoro, const Riga& domanda)
{
    soggetto(lavoro, valori05(domanda), Vero(domanda[u"ATS"_s]));
}

void StampaMod05Vuoto(LavoroFoglio& lavoro)
{
    std::array<QString, 32> valori;
    // All 32 fields get XXX and the ATS box is ticked, so every placeholder of the template is
    // filled.
    valori.fill(u"XXX"_s);
    soggetto(lavoro, valori, true);
}

} // namespace printing
