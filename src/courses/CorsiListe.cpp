/*
 * Fills the course window's reference lists from their Ini fillers and runs the cascade between
 * them. Every fill goes through riempi with signals blocked, so filling a list never starts a
 * cascade by itself. A cascade starts only from clic, which is reached from a user's activation or
 * from scegliIndice after any choice the program makes. clic hands each of the six cascading lists
 * to its _Click handler, which refills the lists below it and, through scegliIndice, can set off
 * the next handler down. All lists live in the shared CorsiWidgets, and each fill reads the
 * province from the shell state.
 */
#include "courses/CorsiListe.h"

#include "courses/CourseLists.h"
#include "courses/CourseRecord.h"
#include "db/Connection.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/Totals.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace courses {

namespace {

// The list holds the items with none chosen.
void riempi(QComboBox* list, const QList<Voce>& items)
{
    // Blocking signals keeps clear and addItem from reporting index changes while the list is
    // rebuilt.
    const QSignalBlocker block(list);
    list->clear();
    for (const Voce& v : items)
        list->addItem(v.testo, v.codice);
    // Index -1 leaves the list with no current item, so its current text stays empty until
    // something chooses.
    list->setCurrentIndex(-1);
}

// The code of the current choice, as CodiceVoce reads it from the shown text; with no choice the
// shown text is empty.
QString codice(const QComboBox* list)
{
    return CodiceVoce(list->currentText());
}

} // namespace

CorsiListe::CorsiListe(CorsiWidgets& w, std::function<bool()> nuovoCorso, QWidget* window)
    : QObject(window)
    , m_w(w)
    , m_nuovoCorso(std::move(nuovoCorso))
    , m_window(window)
{
    // Only these six lists cascade; activated fires on user choices only, re-choosing the same
    // item included, so the handler runs again then.
    for (QComboBox* list : {w.cmbAsse, w.cmbMisura, w.cmbAzione, w.cmbSetto, w.cmbArea, w.cmbQualifica})
        connect(list, &QComboBox::activated, this, [this, list] { clic(list); });
}

void CorsiListe::clic(QComboBox* list)
{
    // Pointer comparison picks the handler; for any other list nothing happens, so scegliIndice on
    // it only sets the index.
    if (list == m_w.cmbAsse)
        cmbAsse_Click();
    else if (list == m_w.cmbMisura)
        cmbMisura_Click();
    else if (list == m_w.cmbAzione)
        cmbAzione_Click();
    else if (list == m_w.cmbSetto)
        cmbSetto_Click();
    else if (list == m_w.cmbArea)
        cmbArea_Click();
    else if (list == m_w.cmbQualifica)
        cmbQualifica_Click();
}

void CorsiListe::caricaTutte()
{
    // Read once, so every filler below works with the same province.
    const QString prov = shell::state().gProv;
    riempi(m_w.cmbQualifica, shell::riprovaOFine(u"IniQualifica"_s, [] { return IniQualifica(); }));
    // Order matters: each dependent filler reads its parent's current text, which riempi has just
    // left unchosen.
    riempi(m_w.cmbAsse, shell::riprovaOFine(u"IniAsse"_s, [&] { return IniAsse(prov); }));
    riempi(m_w.cmbMisura, shell::riprovaOFine(u"IniMisura"_s, [&] { return IniMisura(prov, codice(m_w.cmbAsse)); }));
    riempi(m_w.cmbAzione, shell::riprovaOFine(u"IniAzione"_s, [&] {
               return IniAzione(prov, codice(m_w.cmbAsse), codice(m_w.cmbMisura));
           }));
    riempi(m_w.cmbDest, shell::riprovaOFine(u"IniDesta"_s, [&] {
               return IniDesta(codice(m_w.cmbAsse), codice(m_w.cmbMisura), codice(m_w.cmbAzione));
           }));
    riempi(m_w.cmbScol, shell::riprovaOFine(u"IniScol"_s, [&] {
               return IniScol(codice(m_w.cmbAsse), codice(m_w.cmbMisura), codice(m_w.cmbAzione));
           }));
    riempi(m_w.cmbSetto, shell::riprovaOFine(u"IniSetto"_s, [] { return IniSetto(); }));
    riempi(m_w.cmbCompa,
           shell::riprovaOFine(u"IniComp"_s, [&] { return IniComp(CodicePadre(m_w.cmbSetto->currentText())); }));
    riempi(m_w.cmbCert, shell::riprovaOFine(u"IniCert"_s, [] { return IniCert(); }));
    riempi(m_w.cmbArea, shell::riprovaOFine(u"IniCmbArea"_s, [] { return IniCmbArea(); }));
    riempi(m_w.cmbSottoArea, shell::riprovaOFine(u"IniCmbSottoArea"_s, [&] {
               return IniCmbSottoArea(CodicePadre(m_w.cmbArea->currentText()));
           }));
    riempi(m_w.cmbFinalita, shell::riprovaOFine(u"IniCmbFinalita"_s, [] { return IniCmbFinalita(); }));
}

void CorsiListe::scegliCodice(QComboBox* list, const QString& code)
{
    int index = -1;
    // The search starts at item 1, so item 0 never matches a code; an empty code skips the loop
    // entirely.
    for (int i = 1; i < list->count() && !code.isEmpty(); ++i) {
        if (shell::TestoDiValore(list->itemData(i)).compare(code, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    // An empty code chooses item 0; a code found in no item keeps index at -1, and clic still runs
    // for the cleared list.
    scegliIndice(list, code.isEmpty() ? 0 : index);
}

void CorsiListe::scegliIndice(QComboBox* list, int index)
{
    {
        const QSignalBlocker block(list);
        // An index past the end becomes -1: with 3 items, index 5 leaves the list with no choice.
        list->setCurrentIndex(index < list->count() ? index : -1);
    }
    // Run after the blocker is gone, so the cascade follows as it would for the user.
    clic(list);
}

bool CorsiListe::mostraVoce(QComboBox* list, const QString& item)
{
    // Example: a stored value whose code equals item 4's data chooses item 4 and returns true.
    const QString code = CodiceVoce(item);
    for (int i = 1; i < list->count() && !code.isEmpty(); ++i) {
        if (shell::TestoDiValore(list->itemData(i)).compare(code, Qt::CaseInsensitive) == 0) {
            scegliIndice(list, i);
            return true;
        }
    }
    if (code.isEmpty()) {
        scegliIndice(list, 0);
        return true;
    }
    // The added item carries the code as its data, so a later scegliCodice or mostraVoce finds it.
    aggiungiScelta(list, item.trimmed(), code);
    return false;
}

bool CorsiListe::mostraTesto(QComboBox* list, const QString& text)
{
    // Empty text picks item 0; otherwise findText gives -1 when no item's text matches.
    const int index = text.isEmpty() ? 0 : list->findText(text, Qt::MatchExactly);
    if (index >= 0) {
        scegliIndice(list, index);
        return true;
    }
    // The added item has no data, so code searches never match it.
    aggiungiScelta(list, text, QVariant());
    return false;
}

void CorsiListe::aggiungiScelta(QComboBox* list, const QString& text, const QVariant& code)
{
    {
        const QSignalBlocker block(list);
        list->addItem(text, code);
    }
    // Choosing the new last item goes through scegliIndice, so the list's cascade runs for it.
    scegliIndice(list, list->count() - 1);
}

void CorsiListe::svuota(QComboBox* list)
{
    // One item with empty text and no data.
    riempi(list, {{QString(), QVariant()}});
    scegliIndice(list, 0);
}

void CorsiListe::cmbAsse_Click()
{
    const QString prov = shell::state().gProv;
    riempi(m_w.cmbMisura, shell::riprovaOFine(u"IniMisura"_s, [&] { return IniMisura(prov, codice(m_w.cmbAsse)); }));
    // Choosing item 0 runs cmbMisura_Click through clic, which refills the actions and runs
    // cmbAzione_Click: a new axis rebuilds measures, actions, recipients and schooling levels.
    scegliIndice(m_w.cmbMisura, 0);
}

void CorsiListe::cmbMisura_Click()
{
    const QString prov = shell::state().gProv;
    riempi(m_w.cmbAzione, shell::riprovaOFine(u"IniAzione"_s, [&] {
               return IniAzione(prov, codice(m_w.cmbAsse), codice(m_w.cmbMisura));
           }));
    scegliIndice(m_w.cmbAzione, 0);
}

void CorsiListe::cmbAzione_Click()
{
    // Checked only for a new course with an action chosen; an action with empty text skips the
    // rule.
    if (m_nuovoCorso() && !m_w.cmbAzione->currentText().isEmpty()) {
        QString domanda;
        bool letta = false;
        // Repeats the read until it succeeds or the user declines the retry.
        while (!letta) {
            try {
                domanda = shell::AzioniDomanda();
                letta = true;
            } catch (const db::Error& error) {
                // Without the application's courses the rule cannot be checked: the choice stands.
                if (!shell::erroreImprevistoRiprova(error, u"AzioniDomanda"_s))
                    break;
            }
        }
        // A returned text is the refusal to show; the action then falls back to item 0, which runs
        // this method again through clic.
        if (const std::optional<QString> refusal = RegolaAzione(
                domanda, m_w.cmbAsse->currentText(), m_w.cmbMisura->currentText(), m_w.cmbAzione->currentText())) {
            ui::msgBox(*refusal, ui::Buttons::Ok, ui::Icon::Critical);
            scegliIndice(m_w.cmbAzione, 0);
        }
    }
    riempi(m_w.cmbDest, shell::riprovaOFine(u"IniDesta"_s, [&] {
               return IniDesta(codice(m_w.cmbAsse), codice(m_w.cmbMisura), codice(m_w.cmbAzione));
           }));
    {
        const QSignalBlocker block(m_w.cmbDest);
        // Set with signals blocked; recipients and schooling levels have no cascade of their own.
        m_w.cmbDest->setCurrentIndex(0);
    }
    riempi(m_w.cmbScol, shell::riprovaOFine(u"IniScol"_s, [&] {
               return IniScol(codice(m_w.cmbAsse), codice(m_w.cmbMisura), codice(m_w.cmbAzione));
           }));
    const QSignalBlocker block(m_w.cmbScol);
    m_w.cmbScol->setCurrentIndex(0);
}

void CorsiListe::cmbSetto_Click()
{
    // CodicePadre of the sector's shown text selects the compartments.
    riempi(m_w.cmbCompa,
           shell::riprovaOFine(u"IniComp"_s, [&] { return IniComp(CodicePadre(m_w.cmbSetto->currentText())); }));
    const QSignalBlocker block(m_w.cmbCompa);
    m_w.cmbCompa->setCurrentIndex(0);
}

void CorsiListe::cmbArea_Click()
{
    // Unlike the compartments, sub-areas are left with no choice after the refill.
    riempi(m_w.cmbSottoArea, shell::riprovaOFine(u"IniCmbSottoArea"_s, [&] {
               return IniCmbSottoArea(CodicePadre(m_w.cmbArea->currentText()));
           }));
}

void CorsiListe::cmbQualifica_Click()
{
    // Any qualification other than Altro() names the course directly.
    if (m_w.cmbQualifica->currentText() != Altro()) {
        m_w.txtDenCorso->setText(m_w.cmbQualifica->currentText());
        return;
    }
    // Altro() swaps the qualification list for the free text box inside Shape37, emptied and
    // focused for typing the name.
    m_w.cmbQualifica->hide();
    m_w.txtDenCorso->clear();
    m_w.Shape37->show();
    m_w.txtDenCorso->show();
    m_w.txtDenCorso->setFocus();
}

} // namespace courses
