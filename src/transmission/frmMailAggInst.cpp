/*
 * Asks for an e-mail address in a frameless dialog and accepts only a valid one. It shares the
 * stored E-Mail setting with the sending window, preloading it and saving it back on confirm.
 */
#include "transmission/frmMailAggInst.h"

#include "shell/EmailRules.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "shell/WindowLook.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace transmission {

frmMailAggInst::frmMailAggInst(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(u"frmMailAggInst"_s);
    setWindowTitle(u"Inserire l'indirizzo e-mail"_s);
    shell::applicaSfondo(this);
    shell::tastoAiuto(this, HelpTopic);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* label = new QLabel(u"Inserire l'indirizzo e-mail"_s, frame);
    m_txtEMail = new QLineEdit(frame);
    m_txtEMail->setObjectName(u"txtEMail"_s);
    m_txtEMail->setMinimumWidth(320);
    auto* conferma = shell::pulsanteImmagine(this, u"imgConferma"_s, u"Conferma"_s, u"imgConferma"_s);
    auto* annulla = shell::pulsanteImmagine(this, u"imgAnnulla"_s, u"Annulla"_s, u"imgAnnulla"_s);
    // The box is the only control that takes the focus: a click on a button leaves the typed text alone.
    conferma->setFocusPolicy(Qt::NoFocus);
    annulla->setFocusPolicy(Qt::NoFocus);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(label);
    inner->addWidget(m_txtEMail);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(conferma);
    buttons->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(conferma, &QToolButton::clicked, this, &frmMailAggInst::imgConferma_Click);
    connect(annulla, &QToolButton::clicked, this, &frmMailAggInst::imgAnnulla_Click);
    // Enter in the box confirms, just as the Conferma button does.
    connect(m_txtEMail, &QLineEdit::returnPressed, this, &frmMailAggInst::imgConferma_Click);

    // Each showing is a new window, so loading here is loading when the box first gets the focus.
    const QString stored = shell::GetSetting(u"E-Mail"_s, u"Indirizzo e-mail..."_s);
    m_txtEMail->setText(stored);
    // The whole stored text is selected, so typing replaces it.
    m_txtEMail->setSelection(0, int(stored.size()));
    m_txtEMail->setFocus();
}

void frmMailAggInst::imgConferma_Click()
{
    // The check reports through the shared `gEmailValida` flag. An invalid address keeps the
    // window open without saving.
    shell::VerificaEmailCampo(m_txtEMail);
    if (!shell::state().gEmailValida)
        return;
    // The confirmed address is saved under the same E-Mail key the sending window reads.
    shell::SaveSetting(u"E-Mail"_s, m_txtEMail->text());
    accept();
}

void frmMailAggInst::imgAnnulla_Click()
{
    reject();
}

} // namespace transmission
