/*
 * Asks which of the application's two plans, "0001" or "0002", its courses belong to, and admits
 * one only when SchedePFA has rows with a positive COD_AREA for it. An admitted plan goes into
 * gPFA and gPFAcopia and the dialog is accepted. An incomplete plan or a failed count clears gPFA
 * and leaves the window open; Annulla clears gPFA and rejects.
 */
#include "courses/selezionaPFA.h"

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/Messages.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace courses {

selezionaPFA::selezionaPFA(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"selezionaPFA"_s);
    setWindowTitle(u"Selezione del PFA"_s);

    auto* label1 = new QLabel(
        u"Per la domanda possono essere presenti 2 PFA, selezionare quello al quale si vogliono associare i corsi."_s,
        this);
    label1->setObjectName(u"Label1"_s);
    label1->setWordWrap(true);
    m_opt0001 = new QRadioButton(u"PFA 0001"_s, this);
    m_opt0001->setObjectName(u"Opt0001"_s);
    m_opt0002 = new QRadioButton(u"PFA 0002"_s, this);
    m_opt0002->setObjectName(u"Opt0002"_s);
    // A group keeps the two exclusive while letting the window open with neither chosen.
    auto* group = new QButtonGroup(this);
    group->addButton(m_opt0001);
    group->addButton(m_opt0002);

    auto* conferma = shell::pulsanteImmagine(this, u"cmdConfer"_s, QString(), u"imgConferma"_s);
    auto* annulla = shell::pulsanteImmagine(this, u"cmdAnnul"_s, QString(), u"imgAnnulla"_s);
    annulla->setToolTip(u"Annulla"_s);
    connect(conferma, &QToolButton::clicked, this, [this] { cmdConfer_Click(); });
    connect(annulla, &QToolButton::clicked, this, [this] { cmdAnnul_Click(); });

    auto* options = new QHBoxLayout;
    options->addWidget(m_opt0001);
    options->addWidget(m_opt0002);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(conferma);
    buttons->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(options);
    layout->addLayout(buttons);
    // Fixed width of 420, with the height the layout asks for.
    resize(420, sizeHint().height());
}

bool selezionaPFA::PFACompleto(const QString& PFA)
{
    const QVariant numRec = shell::DE::CorsiDB().scalar(
        u"SELECT count(*) AS numRec FROM SchedePFA WHERE COD_AREA > 0 AND NumDoma = ? AND PFA = ?"_s,
        {shell::state().gNumDoma, PFA});
    // Any matching row makes the plan complete; an empty or non-numeric result converts to 0 and
    // gives false.
    return numRec.toLongLong() > 0;
}

void selezionaPFA::cmdConfer_Click()
{
    shell::State& s = shell::state();
    // Only Opt0001 is tested, so Conferma with neither option checked checks plan "0002".
    const QString plan = m_opt0001->isChecked() ? u"0001"_s : u"0002"_s;
    bool completo = false;
    try {
        completo = PFACompleto(plan);
    } catch (const db::Error& error) {
        // A failed count chooses nothing; the window stays for another try or Annulla.
        s.gPFA.clear();
        // The error is reported under the name PFACompleto, and control goes back to the open
        // window.
        shell::erroreInatteso(u"PFACompleto"_s, error.description());
        return;
    }
    if (completo) {
        s.gPFA = plan;
    } else {
        ui::msgBox(u"Il PFA "_s + plan + u" non è stato compilato in modo completo, non è possibile selezionarlo"_s,
                   ui::Buttons::Ok, ui::Icon::Information, u"PFA incompleto."_s);
        s.gPFA.clear();
    }
    if (!s.gPFA.isEmpty()) {
        // gPFAcopia changes only when a plan is admitted and keeps its earlier value otherwise.
        s.gPFAcopia = s.gPFA;
        accept();
    }
}

void selezionaPFA::cmdAnnul_Click()
{
    // Cleared so the caller finds no plan chosen.
    shell::state().gPFA.clear();
    reject();
}

} // namespace courses
