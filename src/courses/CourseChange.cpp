#include "courses/CourseChange.h"

#include "shell/TextHelpers.h"

#include <cmath>
#include <optional>

namespace courses {

namespace {

class Confronto {
public:
    explicit Confronto(const db::Rows& stored)
        : m_stored(stored)
    {
    }

    QVariant campo(const char* name) const { return m_stored.value(0, QString::fromLatin1(name)); }

    // A stored Null compares as the empty text.
    bool testo(const QString& box, const char* name) const { return box == shell::TestoDiValore(campo(name)); }
    bool flag(bool ticked, const char* name) const
    {
        const QVariant value = campo(name);
        return ticked == (!value.isNull() && value.toLongLong() != 0);
    }
    // Whole numbers round half to even; a box that is not a number is a change; a stored Null is 0.
    bool intero(const QString& box, const char* name) const
    {
        const std::optional<double> typed = numero(box);
        if (!typed)
            return false;
        return std::nearbyint(*typed) == std::nearbyint(campo(name).toDouble());
    }
    bool decimale(const QString& box, const char* name) const
    {
        const std::optional<double> typed = numero(box);
        if (!typed)
            return false;
        return *typed == campo(name).toDouble();
    }
    // A list whose items start with their code: empty is 0, a stored Null is 0.
    bool codice(const QString& list, int width, const char* name) const
    {
        qint64 typed = 0;
        if (!list.isEmpty()) {
            const std::optional<double> number = shell::LeggiNumero(list.left(width).trimmed());
            if (!number)
                return false;
            typed = qint64(std::nearbyint(*number));
        }
        const QVariant value = campo(name);
        const qint64 storedCode = value.isNull() ? 0 : qint64(std::nearbyint(value.toDouble()));
        return typed == storedCode;
    }
    bool elemento(const QString& list, const char* name) const
    {
        return testo(shell::EstraiElemento(list, QStringLiteral(" "), 0).trimmed(), name);
    }

private:
    // A box showing 0 is emptied while it has the focus and gets its 0 back on leaving.
    static std::optional<double> numero(const QString& box)
    {
        if (box.trimmed().isEmpty())
            return 0.0;
        return shell::LeggiNumero(box);
    }

    const db::Rows& m_stored;
};

} // namespace

bool CorsoInvariato(const CourseScreen& screen, bool nuovoCorso, const db::Rows& stored,
                    const QMap<qint64, bool>& storedTicks)
{
    if (nuovoCorso || stored.isEmpty())
        return false;
    for (auto it = screen.spunte.cbegin(); it != screen.spunte.cend(); ++it) {
        if (it.value() != storedTicks.value(it.key(), false))
            return false;
    }
    const CourseForm& f = screen.form;
    const Confronto c(stored);
    // A pair counts by what it stores: No when its NO box is ticked, Yes otherwise.
    return c.flag(!screen.flags.giNo, "GI") && c.flag(!screen.flags.slNo, "SL") && c.flag(f.chkIF_1, "IF_1") &&
           c.testo(f.txtDenCorso, "DenCorso") && c.testo(f.txtPresenza, "PresenzaMinimaOre") &&
           c.elemento(f.cmbAsse, "CodAsse") && c.elemento(f.cmbMisura, "CodMisura") &&
           c.elemento(f.cmbAzione, "CodAzione") && c.codice(f.cmbDest, 3, "CodDest") &&
           c.codice(f.cmbScol, 2, "CodScol") && c.testo(f.cmbArea, "Area") && c.testo(f.cmbSottoArea, "SottoArea") &&
           c.testo(f.cmbFinalita, "Finalita") && c.intero(f.txtDurataOre, "DurataAnnOre") &&
           c.intero(f.txtDurataOreFaD, "DurataAnnOreFAD") && c.intero(f.txtNumAll, "NumAll") &&
           c.codice(f.cmbCert, 2, "CodCert") && c.decimale(f.txt11A1, "a11_ParamA1") &&
           c.intero(f.txt11Ore, "a11_Ore") && c.intero(f.txt11C1, "a11_ParamC1") &&
           c.decimale(f.txtSpesa1_10euro, "Spesa1_10euro") && c.intero(f.txtSpesa1_10NumAll, "Spesa1_10allievi") &&
           c.flag(screen.chkPOC[0], "chkPOC_0") && c.flag(screen.chkPOC[1], "chkPOC_1") &&
           c.flag(screen.chkPOC[2], "chkPOC_2") && c.flag(screen.chkPOC[3], "chkPOC_3") &&
           c.flag(screen.chkPOC[4], "chkPOC_4") && c.testo(screen.txtMotivCorso, "Motivaz_Corso") &&
           c.testo(screen.txtConAzi, "Cont_Azio") && c.testo(screen.txtProfIn, "Profilo_In");
}

} // namespace courses
