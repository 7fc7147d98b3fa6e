/*
 * Chooses the operator's seat for course management, normally without the operator's help.
 * Form_Load fills the combo from QryCompo, looks up the legal seat (TipoCompo 'SL') in CorsiCompo,
 * selects it and calls cmdConfer_Click, which sets the seat state and opens the "Corsi" window
 * while the constructor is still running. m_caricata, m_corsiAperti, m_chiusa and m_AnomaliaSede
 * then let exec() end the dialog without showing it: Accepted when the course window was opened,
 * Rejected when no legal seat was found. An empty combo with a legal seat leaves the dialog to be
 * shown.
 */
#include "courses/SelComp.h"

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace courses {

namespace {

const QString Titolo = u"Selezione componente"_s;

// "seat - name cut to 35 - type - address": the seat number is always the text before the first " - ".
QString voce(const QVariantList& row)
{
    // QList::value gives an empty QVariant past the end, so a shorter row yields empty parts
    // instead of failing.
    return row.value(0).toString() + u" - "_s + row.value(1).toString().left(35) + u" - "_s + row.value(2).toString() +
           u" - "_s + row.value(3).toString();
}

} // namespace

SelComp::SelComp(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"SelComp"_s);
    setWindowTitle(u"Selezione Componente"_s);
    shell::tastoAiuto(this, HelpTopic);

    auto* label = new QLabel(u"Selezionare il Componente per la gestione corsi"_s, this);
    m_cmbCompo = new QComboBox(this);
    m_cmbCompo->setObjectName(u"cmbCompo"_s);
    m_cmbCompo->setMinimumWidth(480);
    QHBoxLayout* buttons = shell::rigaConfermaAnnulla(
        this, u"cmdConfer"_s, u"cmdAnnul"_s, [this] { cmdConfer_Click(); }, [this] { cmdAnnul_Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_cmbCompo);
    layout->addLayout(buttons);

    Form_Load();
    // Set only after Form_Load, so the confirmation triggered while loading does not call
    // Form_Activate; closing is left to exec().
    m_caricata = true;
}

void SelComp::Form_Load()
{
    // Loading steps have no title of their own: Retry repeats the failing step, Cancel ends the program.
    const shell::State& s = shell::state();
    const QVariantList operatore{s.gGrupOpe, s.gOperatore.trimmed().toLongLong()};

    const db::Rows sedi = shell::riprovaOFine({}, [&] {
        return shell::DE::CorsiDB().query(u"SELECT Componente, \"CorsiCompo.Denominazione\", TipoCompo, Indirizzo "
                                          "FROM QryCompo WHERE GrupOpe = ? AND Operatore = ? "
                                          "ORDER BY GrupOpe, Operatore, Componente"_s,
                                          operatore);
    });
    for (const QVariantList& row : sedi.rows)
        m_cmbCompo->addItem(voce(row), row.value(1).toString());

    const db::Rows legale = shell::riprovaOFine({}, [&] {
        return shell::DE::CorsiDB().query(u"SELECT Componente, Denominazione, TipoCompo, Indirizzo FROM CorsiCompo "
                                          "WHERE GrupOpe = ? AND Operatore = ? AND TipoCompo = 'SL' "
                                          "ORDER BY Componente LIMIT 1"_s,
                                          operatore);
    });
    // Disabling the combo and setting m_AnomaliaSede make daChiudere true, so exec() ends with
    // Rejected, because m_corsiAperti stays false.
    if (legale.isEmpty()) {
        ui::critical(u"ANOMALIA: Non è presente la sede legale dell'operatore"_s, Titolo);
        m_cmbCompo->setEnabled(false);
        m_AnomaliaSede = true;
        return;
    }
    const QString testo = voce(legale.rows.first());
    m_denSedeLegale = legale.rows.first().value(1).toString();
    const int indice = m_cmbCompo->findText(testo);
    m_cmbCompo->setCurrentIndex(indice);
    // When QryCompo lacks the legal seat, index -1 leaves no current item; the placeholder shows
    // the text and testoCompo returns it.
    if (indice < 0)
        m_cmbCompo->setPlaceholderText(testo);
    cmdConfer_Click();
}

QString SelComp::testoCompo() const
{
    return m_cmbCompo->currentIndex() >= 0 ? m_cmbCompo->currentText() : m_cmbCompo->placeholderText();
}

bool SelComp::daChiudere() const
{
    // A disabled combo means either cmdConfer_Click has already opened the course window or no
    // legal seat was found.
    return m_AnomaliaSede || !m_cmbCompo->isEnabled();
}

int SelComp::exec()
{
    if (daChiudere()) {
        Form_Activate();
        // done() in Form_Activate has set the result; when the chooser was already closed, the
        // earlier result is returned.
        return result();
    }
    return QDialog::exec();
}

void SelComp::Form_Activate()
{
    // m_chiusa makes the close happen once, whether reached from exec, cmdConfer_Click or Annulla.
    if (m_chiusa || !daChiudere())
        return;
    m_chiusa = true;
    done(m_corsiAperti ? QDialog::Accepted : QDialog::Rejected);
}

void SelComp::cmdConfer_Click()
{
    shell::State& s = shell::state();
    // With an empty combo nothing is set and the dialog stays open; this is the case in which it
    // is shown.
    if (m_cmbCompo->count() == 0) {
        ui::warn(u"Non è presente nessuna sede."_s, Titolo);
        return;
    }
    // Example: "12 - Sede centrale - SL - Via Roma 1" gives gComponente "12".
    s.gComponente = testoCompo().section(u" - "_s, 0, 0).trimmed();
    s.gDenComponente = m_cmbCompo->currentIndex() >= 0 ? m_cmbCompo->currentData().toString() : m_denSedeLegale;
    // The seat goes into the filter unquoted, as a number. Example: gNumDoma 345 and seat "12"
    // give "NumDoma=345 AND SedeInteressata=12".
    s.gFiltroSede = u"NumDoma="_s + QString::number(s.gNumDoma) + u" AND SedeInteressata="_s + s.gComponente;
    ui::openWindow(u"Corsi"_s, this);
    m_corsiAperti = true;
    // Disabling the combo makes daChiudere true for the Form_Activate below or a later exec().
    m_cmbCompo->setEnabled(false);
    // Back from the course window the chooser is active again, and closes.
    if (m_caricata)
        Form_Activate();
}

void SelComp::cmdAnnul_Click()
{
    // A later Form_Activate then does nothing.
    m_chiusa = true;
    reject();
}

} // namespace courses
