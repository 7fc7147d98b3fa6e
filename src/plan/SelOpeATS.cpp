/*
 * Lets the user pick the operator to add to the temporary association from the lines built by
 * `vociOperatori`. On confirmation, `OperatoreInAmbito` checks the choice against the applicant
 * (`gGrupOpe`, `gOperatore`). Group and number are handed back through `gGrupOpeSel` and
 * `gOperatoreSel` in `shell::state()`, both cleared on refusal or Annulla.
 */
#include "plan/SelOpeATS.h"

#include "plan/AssociationStore.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace plan {

SelOpeATS::SelOpeATS(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"SelOpeATS"_s);
    setWindowTitle(u"Selezionare componente ATS"_s);
    m_cmbOpe = new QComboBox(this);
    m_cmbOpe->setObjectName(u"cmbOpe"_s);
    QHBoxLayout* buttons = shell::rigaConfermaAnnulla(
        this, u"cmdConfer"_s, u"cmdAnnul"_s, [this] { cmdConfer_Click(); }, [this] { cmdAnnul_Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Selezionare l' Operatore che appartiene all'ATS"_s, this));
    layout->addWidget(m_cmbOpe);
    layout->addLayout(buttons);

    // Loading retries after each database error until the user declines, which ends the program;
    // the window never opens with a failed list.
    for (;;) {
        try {
            m_cmbOpe->addItems(vociOperatori());
            break;
        } catch (const db::Error& error) {
            if (!shell::erroreImprevistoRiprova(error))
                shell::endProgram();
        }
    }
    if (m_cmbOpe->count() > 0)
        m_cmbOpe->setCurrentIndex(0);
}

void SelOpeATS::cmdConfer_Click()
{
    shell::State& s = shell::state();
    // A line is split on double spaces: group first, operator number second, e.g. "A  123" gives
    // "A" and "123".
    const QStringList parti = m_cmbOpe->currentText().split(u"  "_s);
    bool numero = false;
    // `value(1)` yields an empty string when there is no second part, so `numero` is false and the
    // click does nothing.
    const qint64 operatore = parti.value(1).toLongLong(&numero);
    if (parti.size() < 2 || !numero)
        return; // no listed operator chosen: nothing to hand back
    bool ambito = false;
    try {
        // The check is made against the applicant's group and number, parsed from the trimmed
        // `gOperatore`.
        ambito = OperatoreInAmbito(parti.at(0), operatore, s.gGrupOpe, s.gOperatore.trimmed().toLongLong());
    } catch (const db::Error& error) {
        // A database error leaves the window open and the handed-back state as it was.
        shell::erroreInatteso(u"OperatoreInAmbito"_s, error.description());
        return;
    }
    if (!ambito) {
        ui::msgBox(u"L'ente selezionato, "_s + parti.at(0) + u"-"_s + parti.at(1) +
                       u", non ha sedi nell'ambito territoriale indicato nella domanda."_s,
                   ui::Buttons::Ok, ui::Icon::Information, u"Operatore non selezionabile"_s);
        // A refused operator clears both values so the caller sees no choice; the window stays
        // open for another pick.
        s.gGrupOpeSel.clear();
        s.gOperatoreSel.clear();
        return;
    }
    s.gGrupOpeSel = parti.at(0);
    // The number is stored as the text of the line, not the parsed value.
    s.gOperatoreSel = parti.at(1);
    accept();
}

void SelOpeATS::cmdAnnul_Click()
{
    shell::State& s = shell::state();
    s.gGrupOpeSel.clear();
    s.gOperatoreSel.clear();
    reject();
}

} // namespace plan
