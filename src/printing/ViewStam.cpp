/*
 * A progress window owns the print job and runs it on the GUI thread. The constructor builds the
 * job with a Finestra of callbacks: progress text, the PDF step, a yield that processes pending
 * events, and a timed wait. The first paint schedules Form_Activate through a zero timer, and the
 * job then runs inside that call. Because the yield and the wait keep events flowing, the cancel
 * button and Escape reach cmAnnStamp_Click during the job. That handler stops the job and breaks
 * any wait. Form_Activate then closes the window with Accepted or Rejected from pdfCreato().
 */
#include "printing/ViewStam.h"

#include "db/Connection.h"
#include "shell/Immagini.h"
#include "shell/State.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace printing {

ViewStam::ViewStam(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"ViewStam"_s);
    setWindowTitle(u"Stampa in corso..."_s);
    setWindowIcon(shell::Immagini::icon(u"imgStBozza"_s));

    m_Label4 = new QLabel(this);
    m_Label4->setObjectName(u"Label4"_s);
    QFont grassetto = m_Label4->font();
    grassetto.setBold(true);
    m_Label4->setFont(grassetto);
    m_lblPagina = new QLabel(u"Pagina"_s, this);
    m_lblPagina->setObjectName(u"lblPagina"_s);
    m_lblPag = new QLabel(this);
    m_lblPag->setObjectName(u"lblPag"_s);
    m_lblPag->setMinimumWidth(260);
    m_cmAnnStamp = new QPushButton(u"Annulla"_s, this);
    m_cmAnnStamp->setObjectName(u"cmAnnStamp"_s);
    // Without auto-default, pressing Enter does not trigger the cancel button.
    m_cmAnnStamp->setAutoDefault(false);
    connect(m_cmAnnStamp, &QPushButton::clicked, this, [this] { cmAnnStamp_Click(); });

    auto* pagina = new QHBoxLayout;
    pagina->addWidget(m_lblPagina);
    pagina->addWidget(m_lblPag, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_cmAnnStamp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Label4);
    layout->addLayout(pagina);
    layout->addLayout(pulsanti);
    setMinimumWidth(380);

    // Form_Load: the job line, today's date and the program's version.
    const QString tipo = shell::state().gTipoStampa;
    m_Label4->setText(u"Compilazione "_s + tipo + u" in corso ..."_s);
    // These lambdas capture this; the job lives in m_lavoro, so it is destroyed together with the
    // window.
    LavoroStampa::Finestra finestra;
    finestra.mostraPagina = [this](const QString& testo) { mostraPagina(testo); };
    finestra.mostraCreazionePdf = [this](bool sinistra) {
        m_lblPagina->hide();
        m_lblPag->setAlignment(sinistra ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        mostraPagina(u"Creazione del file PDF in corso..."_s);
    };
    // Lets clicks and repaints reach the window while the job holds the GUI thread.
    finestra.cedi = [] { QCoreApplication::processEvents(); };
    finestra.attendi = [this](int ms) { attendi(ms); };
    m_lavoro = std::make_unique<LavoroStampa>(tipo, std::move(finestra));
}

ViewStam::~ViewStam() = default;

void ViewStam::mostraPagina(const QString& testo)
{
    m_lblPag->setText(testo);
    // repaint draws at once, since the job does not return to the event loop between pages.
    m_lblPag->repaint();
    emit paginaMostrata(testo);
}

// The wait runs a nested event loop, so the window stays responsive. m_attesa lets a cancel quit
// the loop early and is reset afterwards, because the loop is a local.
void ViewStam::attendi(int ms)
{
    QEventLoop attesa;
    m_attesa = &attesa;
    QTimer::singleShot(ms, &attesa, &QEventLoop::quit);
    attesa.exec();
    m_attesa = nullptr;
}

void ViewStam::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Paint events repeat, so m_programmato lets only one timer be queued. The zero delay runs the
    // job after this paint has finished.
    if (!m_avviato && !m_programmato) {
        m_programmato = true;
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

void ViewStam::Form_Activate()
{
    if (m_avviato)
        return;
    m_avviato = true;
    m_inCorso = true;
    // An error is shown to the user and the window still closes below; the result depends only on
    // whether the PDF was created.
    try {
        m_lavoro->esegui();
    } catch (const db::Error& errore) {
        ui::warn(u"Errore "_s + QString::number(errore.code()) + u" --> "_s + errore.description(),
                 u"Errore generico"_s);
    } catch (const std::exception& errore) {
        ui::warn(u"Errore --> "_s + QString::fromLocal8Bit(errore.what()), u"Errore generico"_s);
    }
    m_inCorso = false;
    done(m_lavoro->pdfCreato() ? QDialog::Accepted : QDialog::Rejected);
}

void ViewStam::cmAnnStamp_Click()
{
    m_lavoro->annulla();
    if (m_attesa)
        m_attesa->quit();
    // When the job has not started yet, the window closes at once, and m_avviato keeps the queued
    // Form_Activate from starting it later.
    if (!m_inCorso && !m_avviato) {
        m_avviato = true;
        done(QDialog::Rejected);
    }
}

void ViewStam::reject()
{
    // While the job runs, closing becomes a cancel; the window then closes through Form_Activate
    // once esegui returns.
    if (m_inCorso)
        cmAnnStamp_Click();
    else
        QDialog::reject();
}

} // namespace printing
