/*
 * Converts one course row into the texts of the course window, and those texts back into the
 * column list that is written. SchermoDaRiga reads each column by name from the first row, builds
 * list items from code and description pairs, and sets the GI/SL answer pairs and the five check
 * boxes. CampiDaSchermo reverses this: it splits codes out of list items, reads numbers with
 * shell::LeggiNumero (unreadable text counts as 0), and zeroes the cost line when the shown
 * training total is not above 0. VoceCodice and CodiceVoce share the two-blank separator, so an
 * item built by one splits back with the other.
 */
#include "courses/CourseRecord.h"

#include "shell/TextHelpers.h"

#include <cmath>

namespace courses {

namespace {

QVariant campo(const db::Rows& row, const char* name)
{
    // Only the first row of the result is read; the column is looked up by name.
    return row.value(0, QString::fromLatin1(name));
}

QString testo(const db::Rows& row, const char* name)
{
    return shell::TestoDiValore(campo(row, name));
}

// A whole-number box shows "0" for nothing stored, as an emptied window does.
QString numero(const db::Rows& row, const char* name)
{
    const QVariant value = campo(row, name);
    // Example: Null or an empty value gives "0"; a stored 12 gives "12".
    return shell::TestoDiValore(value).isEmpty() ? QStringLiteral("0") : shell::TestoDiValore(value);
}

bool vero(const db::Rows& row, const char* name)
{
    const QVariant value = campo(row, name);
    // Null counts as unticked; any nonzero whole number, -1 included, counts as ticked.
    return !value.isNull() && value.toLongLong() != 0;
}

qint64 intero(const QString& text)
{
    // Empty or unreadable text becomes 0; other values round to the nearest whole number under the
    // default rounding mode, so 2.5 gives 2.
    return qint64(std::nearbyint(shell::LeggiNumero(text).value_or(0)));
}

double decimale(const QString& text)
{
    return shell::LeggiNumero(text).value_or(0);
}

// Codes of numeric columns go in as numbers; the empty item stores nothing.
QVariant codiceNumerico(const QString& item)
{
    const QString code = CodiceVoce(item);
    if (code.isEmpty())
        return QVariant();
    bool ok = false;
    const qint64 number = code.toLongLong(&ok);
    // Example: the item "3  Diploma" yields code "3", stored as the number 3; a code that is not a
    // whole number stays text.
    return ok ? QVariant(number) : QVariant(code);
}

} // namespace

QString VoceCodice(const QVariant& code, const QVariant& description)
{
    return shell::NonNull(code) + QStringLiteral("  ") + shell::NonNull(description);
}

QString CodiceVoce(const QString& item)
{
    return shell::EstraiElemento(item, QStringLiteral("  "), 0);
}

CourseScreen SchermoDaRiga(const db::Rows& row)
{
    CourseScreen sc;
    CourseForm& f = sc.form;
    f.chkIF_1 = vero(row, "IF_1");
    f.txtPresenza = testo(row, "PresenzaMinimaOre");
    f.txtDenCorso = testo(row, "DenCorso");
    f.cmbAsse = VoceCodice(campo(row, "CodAsse"), campo(row, "DesAsse"));
    f.cmbMisura = VoceCodice(campo(row, "CodMisura"), campo(row, "DesMisura"));
    f.cmbAzione = VoceCodice(campo(row, "CodAzione"), campo(row, "DesAzione"));
    f.cmbDest = VoceCodice(campo(row, "CodDest"), campo(row, "DesDest"));
    f.cmbScol = VoceCodice(campo(row, "CodScol"), campo(row, "DesScol"));
    f.cmbArea = testo(row, "Area");
    f.cmbSottoArea = testo(row, "SottoArea");
    f.cmbFinalita = testo(row, "Finalita");
    f.txtDurataOre = numero(row, "DurataAnnOre");
    f.txtDurataOreFaD = numero(row, "DurataAnnOreFAD");
    f.txtNumAll = numero(row, "NumAll");
    f.cmbCert = VoceCodice(campo(row, "CodCert"), campo(row, "DesCert"));
    const bool gi = vero(row, "GI");
    const bool sl = vero(row, "SL");
    // Each pair gets one box per answer: a stored True ticks the first box and clears the second,
    // while Null or 0 ticks the second. CampiDaSchermo reads only the second box of each pair
    // back.
    sc.flags = {gi, !gi, sl, !sl};
    // Amounts go through FormatoImporto; a Null amount converts to 0 before formatting.
    f.txt11A1 = FormatoImporto(campo(row, "a11_ParamA1").toDouble());
    f.txt11Ore = numero(row, "a11_Ore");
    f.txt11C1 = numero(row, "a11_ParamC1");
    f.txtSpesa1_10euro = FormatoImporto(campo(row, "Spesa1_10euro").toDouble());
    f.txtSpesa1_10NumAll = numero(row, "Spesa1_10allievi");
    for (int i = 0; i < 5; ++i)
        sc.chkPOC[size_t(i)] = vero(row, QStringLiteral("chkPOC_%1").arg(i).toLatin1().constData());
    sc.txtMotivCorso = testo(row, "Motivaz_Corso");
    sc.txtConAzi = testo(row, "Cont_Azio");
    sc.txtProfIn = testo(row, "Profilo_In");
    return sc;
}

db::Fields CampiDaSchermo(const CourseScreen& screen, const QString& grupOpe, const QString& operatore)
{
    const CourseForm& f = screen.form;
    // The cost line is stored only with a training total, as the label shows it.
    const double totale =
        shell::LeggiNumero(FormatoImporto(TotFormazione(f.txt11A1, f.txt11Ore, f.txt11C1))).value_or(0);
    const bool costo = totale > 0;
    const auto flag = [](bool ticked) { return ticked ? 1 : 0; };

    db::Fields fields = {
        {QStringLiteral("GrupOpe"), grupOpe},
        {QStringLiteral("Operatore"), intero(operatore)},
        {QStringLiteral("IF_1"), flag(f.chkIF_1)},
        {QStringLiteral("PresenzaMinimaOre"), f.txtPresenza},
        {QStringLiteral("DenCorso"), f.txtDenCorso},
        {QStringLiteral("CodAsse"), CodiceVoce(f.cmbAsse)},
        {QStringLiteral("CodMisura"), CodiceVoce(f.cmbMisura)},
        {QStringLiteral("CodAzione"), CodiceVoce(f.cmbAzione)},
        {QStringLiteral("CodDest"), codiceNumerico(f.cmbDest)},
        {QStringLiteral("CodScol"), codiceNumerico(f.cmbScol)},
        {QStringLiteral("Area"), f.cmbArea},
        {QStringLiteral("SottoArea"), f.cmbSottoArea},
        {QStringLiteral("Finalita"), f.cmbFinalita},
        {QStringLiteral("CodCert"), codiceNumerico(f.cmbCert)},
        {QStringLiteral("GI"), flag(!screen.flags.giNo)},
        {QStringLiteral("SL"), flag(!screen.flags.slNo)},
        {QStringLiteral("NumAll"), intero(f.txtNumAll)},
        {QStringLiteral("DurataAnnOre"), intero(f.txtDurataOre)},
        {QStringLiteral("DurataAnnOreFAD"), intero(f.txtDurataOreFaD)},
        {QStringLiteral("a11_ParamA1"), costo ? decimale(f.txt11A1) : 0.0},
        {QStringLiteral("a11_Ore"), costo ? intero(f.txt11Ore) : 0},
        {QStringLiteral("a11_ParamC1"), costo ? intero(f.txt11C1) : 0},
        {QStringLiteral("Spesa1_10euro"), decimale(f.txtSpesa1_10euro)},
        {QStringLiteral("Spesa1_10allievi"), intero(f.txtSpesa1_10NumAll)},
    };
    // The check columns and the three long texts follow the fixed columns, which keeps the column
    // order that is written.
    for (int i = 0; i < 5; ++i)
        fields.append({QStringLiteral("chkPOC_%1").arg(i), flag(screen.chkPOC[size_t(i)])});
    fields.append({QStringLiteral("Motivaz_Corso"), screen.txtMotivCorso});
    fields.append({QStringLiteral("Cont_Azio"), screen.txtConAzi});
    fields.append({QStringLiteral("Profilo_In"), screen.txtProfIn});
    return fields;
}

} // namespace courses
