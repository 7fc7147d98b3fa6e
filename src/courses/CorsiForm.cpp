/*
 * Moves the course window's state between its widgets and plain values. leggi takes a CourseScreen
 * snapshot of what the controls show, including combo texts, box texts as formatted, enabled
 * states, flags and long texts. abilitaCampi switches the editable inputs on or off. pulsanti and
 * navigazione apply the boolean arrays from ComandiAbilitati and NavAbilitata to the widget
 * arrays, index by index.
 */
#include "courses/CorsiForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace courses::CorsiForm {

CourseScreen leggi(const CorsiWidgets& w)
{
    CourseScreen sc;
    CourseForm& f = sc.form;
    f.chkIF_1 = w.chkIF_1->isChecked();
    f.txtPresenza = w.txtPresenza->text();
    f.txtDenCorso = w.txtDenCorso->text();
    f.cmbAsse = w.cmbAsse->currentText();
    f.cmbMisura = w.cmbMisura->currentText();
    f.cmbAzione = w.cmbAzione->currentText();
    f.cmbDest = w.cmbDest->currentText();
    f.cmbScol = w.cmbScol->currentText();
    f.cmbArea = w.cmbArea->currentText();
    f.cmbSottoArea = w.cmbSottoArea->currentText();
    f.cmbFinalita = w.cmbFinalita->currentText();
    f.cmbCert = w.cmbCert->currentText();
    f.txtNumAll = w.txtNumAll->text();
    // Whether the students' box could be edited is captured along with its text.
    f.numAllAbilitato = w.txtNumAll->isEnabled();
    f.txtDurataOre = w.txtDurataOre->text();
    f.txtDurataOreFaD = w.txtDurataOreFaD->text();
    f.txt11A1 = w.txt11A1->text();
    // Whether A1 could be edited is captured too.
    f.a1Abilitato = w.txt11A1->isEnabled();
    f.txt11Ore = w.txt11Ore->text();
    f.txt11C1 = w.txt11C1->text();
    f.txtSpesa1_10euro = w.txtSpesa1_10euro->text();
    f.txtSpesa1_10NumAll = w.txtSpesa1_10NumAll->text();
    sc.flags = {w.chkGISI->isChecked(), w.chkGINO->isChecked(), w.chkSLSI->isChecked(), w.chkSLNO->isChecked()};
    // Copied index by index, so sc.chkPOC follows the order of w.chkPOC.
    for (size_t i = 0; i < w.chkPOC.size(); ++i)
        sc.chkPOC[i] = w.chkPOC[i]->isChecked();
    sc.txtMotivCorso = w.txtMotivCorso->toPlainText();
    sc.txtConAzi = w.txtConAzi->toPlainText();
    sc.txtProfIn = w.txtProfIn->toPlainText();
    return sc;
}

void abilitaCampi(CorsiWidgets& w, bool on, bool stampata)
{
    const std::initializer_list<QWidget*> inputs = {
        w.txtDenCorso,     w.cmbQualifica,     w.chkIF_1,
        w.txtPresenza,     w.cmbDest,          w.cmbScol,
        w.cmbSetto,        w.cmbCompa,         w.cmbCert,
        w.chkGINO,         w.chkGISI,          w.chkSLNO,
        w.chkSLSI,         w.txtNumAll,        w.txtDurataOre,
        w.txtDurataOreFaD, w.txt11A1,          w.txt11Ore,
        w.txt11C1,         w.txtSpesa1_10euro, w.txtSpesa1_10NumAll,
        w.txtMotivCorso,   w.txtConAzi,        w.txtProfIn,
        w.GrdIter,         w.cmdInsIter,       w.cmdModIter,
        w.cmdCancIter,     w.GrdStrum,         w.cmdInsStru,
        w.cmdModStru,      w.cmdCancStru,      w.cmbArea,
        w.cmbSottoArea,    w.cmbFinalita,
    };
    for (QWidget* input : inputs)
        input->setEnabled(on);
    for (QCheckBox* box : w.chkPOC)
        box->setEnabled(on);
    // The tick boxes are found as children of the frames, so the boxes built by CorsiCheckList are
    // covered without a list of their own.
    for (QFrame* frame : w.Frm) {
        for (QCheckBox* box : frame->findChildren<QCheckBox*>())
            box->setEnabled(on);
    }
    // These three lists stay off whatever on is, so they cannot be edited in this window.
    for (QComboBox* list : {w.cmbAsse, w.cmbMisura, w.cmbAzione})
        list->setEnabled(false);
    // The view buttons depend only on whether the application was printed, not on on. They open
    // the long texts read-only.
    for (QPushButton* view : {w.cmdViewA, w.cmdViewB, w.cmdViewC}) {
        view->setVisible(stampata);
        view->setEnabled(stampata);
    }
}

void pulsanti(CorsiWidgets& w, StatoComandi stato, bool nessunCorso)
{
    // Element i drives w.comandi[i], so the order of the seven entries must match that array.
    const std::array<bool, 7> on = ComandiAbilitati(stato, nessunCorso);
    for (size_t i = 0; i < on.size(); ++i)
        w.comandi[i]->setEnabled(on[i]);
}

void navigazione(CorsiWidgets& w, StatoNav stato)
{
    const std::array<bool, 5> on = NavAbilitata(stato);
    for (size_t i = 0; i < on.size(); ++i)
        w.navigazione[i]->setEnabled(on[i]);
}

} // namespace courses::CorsiForm
