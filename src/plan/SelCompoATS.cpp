/*
 * Picks, for one member of the temporary association, the seat it brings, its delivery type and
 * the lead flag. The constructor fills the seat list with `righeSedi` for the selected member and
 * the applicant, then preselects the previous seat (`gSedeSelPrec`) and delivery type
 * (`gTipoErogazionePrec`). Only the applicant may set the lead flag. Every result goes through
 * `shell::state()`: Conferma writes the seat, the first letter of the type and the flag, then
 * accepts. Annulla sets `gSedeSel` back to "0", so the caller reads `gSedeSel` once `exec`
 * returns.
 */
#include "plan/SelCompoATS.h"

#include "plan/AssociationStore.h"
#include "shell/Errors.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace plan {

SelCompoATS::SelCompoATS(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"SelCompoATS"_s);
    setWindowTitle(u"Selezione SEDE INTERESSATA"_s);
    shell::State& s = shell::state();
    // Closing the window in any way but Conferma hands back no seat.
    s.gSedeSel = u"0"_s;

    m_cmbCompo = new QComboBox(this);
    m_cmbCompo->setObjectName(u"cmbCompo"_s);
    m_cmbCompo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_cmbTipoEroga = new QComboBox(this);
    m_cmbTipoEroga->setObjectName(u"CmbTipoEroga"_s);
    m_chkCapofila = new QCheckBox(u"Capofila"_s, this);
    m_chkCapofila->setObjectName(u"chkCapofila"_s);
    QHBoxLayout* buttons = shell::rigaConfermaAnnulla(
        this, u"cmdConfer"_s, u"cmdAnnul"_s, [this] { cmdConfer_Click(); }, [this] { cmdAnnul_Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Selezionare la Sede Interessata per la gestione dei Progetti Generali"_s, this));
    layout->addWidget(m_cmbCompo);
    layout->addWidget(new QLabel(u"Tipologia Erogazione"_s, this));
    layout->addWidget(m_cmbTipoEroga);
    layout->addWidget(m_chkCapofila);
    layout->addLayout(buttons);

    // A non-numeric `gOperatoreSel` parses to 0, and that 0 is used both for the list and for the
    // applicant check below.
    const qint64 operatore = s.gOperatoreSel.trimmed().toLongLong();
    // A database error is reported and leaves the seat list empty; the window still opens, and
    // Conferma then refuses with its message.
    try {
        m_cmbCompo->addItems(righeSedi(s.gGrupOpeSel, operatore, s.gGrupOpe, s.gOperatore.trimmed().toLongLong()));
    } catch (const db::Error& error) {
        shell::erroreInatteso(u"SelCompoATS"_s, error.description());
    }
    // Nothing is chosen unless a line matches the previous seat; with index -1 the box's current
    // text is empty.
    m_cmbCompo->setCurrentIndex(-1);
    for (int i = 0; i < m_cmbCompo->count(); ++i) {
        // A line matches on its first space-delimited word, e.g. "12 - Sede centrale" is
        // preselected when `gSedeSelPrec` is "12".
        if (m_cmbCompo->itemText(i).section(u' ', 0, 0) == s.gSedeSelPrec) {
            m_cmbCompo->setCurrentIndex(i);
            break;
        }
    }

    // True only when the selected member is the applicant itself: same group and the same number
    // once both are trimmed and parsed.
    const bool richiedente = s.gGrupOpeSel == s.gGrupOpe && operatore == s.gOperatore.trimmed().toLongLong();
    if (richiedente) {
        m_chkCapofila->setEnabled(true);
        m_chkCapofila->setChecked(s.gCapofilaSel);
    } else {
        m_chkCapofila->setEnabled(false);
        m_chkCapofila->setChecked(false);
        // Clearing the stored flag as well keeps a non-applicant from handing back a lead flag
        // left over from an earlier choice.
        s.gCapofilaSel = false;
    }
    CaricaTipoErogazione();
}

void SelCompoATS::CaricaTipoErogazione()
{
    m_cmbTipoEroga->clear();
    // Clears a placeholder left from an earlier load, so an "L"/"E" text shows only when the
    // stored type is one of them.
    m_cmbTipoEroga->setPlaceholderText({});
    m_cmbTipoEroga->addItems({u"F - Formazione"_s, u"N - No formazione"_s});
    const QString prec = shell::state().gTipoErogazionePrec;
    // An empty stored type defaults to "F - Formazione".
    if (prec.isEmpty() || prec == u"F"_s) {
        m_cmbTipoEroga->setCurrentIndex(0);
    } else if (prec == u"N"_s) {
        m_cmbTipoEroga->setCurrentIndex(1);
    } else {
        // A stored "L" or "E" is shown, and kept unless the user picks one of the two types offered.
        m_cmbTipoEroga->setCurrentIndex(-1);
        if (prec == u"L"_s || prec == u"E"_s)
            m_cmbTipoEroga->setPlaceholderText(prec == u"L"_s ? u"L - Lavoro"_s : u"E - Entrambi"_s);
    }
}

QString SelCompoATS::testoTipoErogazione() const
{
    // With no index chosen, the placeholder stands in: a stored "E" gives "E - Entrambi"; any
    // other unoffered value gives an empty text.
    return m_cmbTipoEroga->currentIndex() >= 0 ? m_cmbTipoEroga->currentText() : m_cmbTipoEroga->placeholderText();
}

void SelCompoATS::cmdConfer_Click()
{
    shell::State& s = shell::state();
    // With no seat the window stays open and `gSedeSel` becomes empty rather than "0".
    if (m_cmbCompo->currentText().isEmpty()) {
        ui::msgBox(u"Nessuna componente selezionata."_s);
        s.gSedeSel.clear();
        return;
    }
    // Keeps only the code letter: "N - No formazione" gives "N", an unoffered stored "L" stays
    // "L", and no type at all gives "".
    const QString tipo = testoTipoErogazione().left(1);
    // The seat code is the text before " - ": "12 - Sede centrale" gives "12".
    s.gSedeSel = m_cmbCompo->currentText().section(u" - "_s, 0, 0).trimmed();
    s.gTipoErogazioneSel = tipo;
    s.gCapofilaSel = m_chkCapofila->isChecked();
    accept();
}

void SelCompoATS::cmdAnnul_Click()
{
    shell::state().gSedeSel = u"0"_s;
    reject();
}

} // namespace plan
