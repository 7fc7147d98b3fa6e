/*
 * Dialog for the legal seats of the selected application. It loads the operator's seats into
 * m_sedi, shows the one at m_pos, and lets the user edit the contact boxes; when the shown seat's
 * type starts with "SL", those contacts are also read from and saved to the application row.
 * Form_Load takes the operator, application and printed state from the shared state, then fills
 * the type list and the seat set. Every move through the set (navigation buttons, Vai al Modulo)
 * first runs salvaPrimaDiMuovere. Saving goes through shell::SaveFlow, whose outcome decides
 * whether the set is refreshed, reloaded or the window closed. m_solaLettura blocks every write.
 */
#include "register/Componen.h"

#include "register/ComboCodes.h"
#include "register/FrmEleSedi.h"
#include "shell/DE.h"
#include "shell/EmailRules.h"
#include "shell/Errors.h"
#include "shell/Immagini.h"
#include "shell/LookUps.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/KeyFilters.h"
#include "ui/LeaveStepFirst.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace reg {

namespace {

// NULL becomes empty text, so a missing value clears a box instead of leaving the previous seat's
// text in it.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QLabel* named(QLabel* label, const char* name)
{
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Non-editable boxes are made both read-only and disabled.
QLineEdit* box(QWidget* parent, const char* name, int maxLength, bool editable, Qt::Alignment align = Qt::AlignLeft)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->setAlignment(align | Qt::AlignVCenter);
    if (!editable) {
        edit->setReadOnly(true);
        edit->setEnabled(false);
    }
    return edit;
}

} // namespace

Componen::Componen(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Componen"));
    setWindowTitle(QStringLiteral("Sede Legale"));
    setWindowIcon(shell::Immagini::icon(QStringLiteral("imgComponen")));
    shell::applicaSfondo(this);
    buildUi();
    shell::tastoAiuto(this, HelpTopic);
    ui::leaveStepFirst(this);
    // Form_Load must follow buildUi because it fills the widgets built there.
    Form_Load();
}

void Componen::buildUi()
{
    auto* header = new QGroupBox(QStringLiteral(" Domanda selezionata"), this);
    auto* h = new QGridLayout(header);
    lblGrOpePres = named(new QLabel(header), "lblGrOpePres");
    lblOpePres = named(new QLabel(header), "lblOpePres");
    lblDenOpePres = named(new QLabel(header), "lblDenOpePres");
    lblProposta = named(new QLabel(header), "lblProposta");
    lblProvincia = named(new QLabel(header), "lblProvincia");
    h->addWidget(lblGrOpePres, 0, 0);
    h->addWidget(lblOpePres, 0, 1);
    h->addWidget(lblDenOpePres, 0, 2, 1, 3);
    h->addWidget(new QLabel(QStringLiteral("Domanda"), header), 1, 0);
    h->addWidget(lblProposta, 1, 1);
    h->addWidget(new QLabel(QStringLiteral("Prov."), header), 1, 2);
    h->addWidget(lblProvincia, 1, 3);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget(SSTab1);
    SSTab1->addTab(page, QStringLiteral("Sede Legale"));
    auto* frame = new QGroupBox(QStringLiteral("Dati anagrafici riferiti alla sede legale"), page);
    auto* g = new QGridLayout(frame);
    lblComponente = named(new QLabel(frame), "lblComponente");
    txtDenominazione = new QPlainTextEdit(frame);
    txtDenominazione->setObjectName(QStringLiteral("txtDenominazione"));
    txtDenominazione->setReadOnly(true);
    txtDenominazione->setEnabled(false);
    // Room for two text lines plus a small margin.
    txtDenominazione->setFixedHeight(txtDenominazione->fontMetrics().lineSpacing() * 2 + 12);
    cmbTipoCompo = new QComboBox(frame);
    cmbTipoCompo->setObjectName(QStringLiteral("cmbTipoCompo"));
    cmbTipoCompo->setEnabled(false);
    txtIndirizzo = box(frame, "txtIndirizzo", 50, false);
    txtComDes = box(frame, "txtComDes", 30, false);
    txtComDes->setMinimumWidth(txtComDes->fontMetrics().averageCharWidth() * 24);
    lblCodComune = named(new QLabel(frame), "lblCodComune");
    lblProv = named(new QLabel(frame), "lblProv");
    txtCap = box(frame, "txtCap", 5, true);
    txtTel = box(frame, "txtTel", 20, true, Qt::AlignRight);
    txtFax = box(frame, "txtFax", 20, true, Qt::AlignRight);
    txtStatoEstero = box(frame, "txtStatoEstero", 30, false);
    txtCittaEstero = box(frame, "txtCittaEstero", 30, false);
    txtRiferimento = box(frame, "txtRiferimento", 30, true);
    txtPostaElettronica = box(frame, "txtPostaElettronica", 80, true);
    txtPEC = box(frame, "txtPEC", 80, true);

    int row = 0;
    const auto add = [&](const QString& caption, QWidget* w, int span = 3) {
        g->addWidget(new QLabel(caption, frame), row, 0);
        g->addWidget(w, row, 1, 1, span);
        ++row;
    };
    add(QStringLiteral("Progressivo  anagrafico regionale della sede legale"), lblComponente);
    add(QStringLiteral("Denominazione"), txtDenominazione);
    add(QStringLiteral("Tipo Sede"), cmbTipoCompo);
    add(QStringLiteral("Indirizzo"), txtIndirizzo);
    auto* comune = new QHBoxLayout;
    comune->addWidget(txtComDes, 1);
    comune->addWidget(new QLabel(QStringLiteral("codice istat"), frame));
    comune->addWidget(lblCodComune);
    comune->addWidget(new QLabel(QStringLiteral("Prov."), frame));
    comune->addWidget(lblProv);
    g->addWidget(new QLabel(QStringLiteral("Comune"), frame), row, 0);
    g->addLayout(comune, row++, 1, 1, 3);
    add(QStringLiteral("C.A.P."), txtCap, 1);
    g->addWidget(new QLabel(QStringLiteral("Telefono"), frame), row, 0);
    g->addWidget(txtTel, row, 1);
    g->addWidget(new QLabel(QStringLiteral("Fax"), frame), row, 2);
    g->addWidget(txtFax, row++, 3);
    add(QStringLiteral("Stato Estero"), txtStatoEstero);
    add(QStringLiteral("Città Estera"), txtCittaEstero);
    add(QStringLiteral("Persone di riferimento"), txtRiferimento);
    add(QStringLiteral("Indirizzo di posta elettronica"), txtPostaElettronica);
    add(QStringLiteral("P.E.C. Indirizzo Posta Elettronica Certificata"), txtPEC);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);

    cmdSalva =
        shell::pulsanteImmagine(this, QStringLiteral("cmdSalva"), QStringLiteral("Salva"), QStringLiteral("imgSalva"));
    cmdAiuto =
        shell::pulsanteImmagine(this, QStringLiteral("cmdAiuto"), QStringLiteral("Aiuto"), QStringLiteral("imgHelp"));
    cmdEsci =
        shell::pulsanteImmagine(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QStringLiteral("imgExit"));
    const auto nav = [this](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(32, 32));
        return b;
    };
    cmdFirst = nav("cmdFirst", QStyle::SP_MediaSkipBackward);
    cmdPrevious = nav("cmdPrevious", QStyle::SP_MediaSeekBackward);
    cmdNext = nav("cmdNext", QStyle::SP_MediaSeekForward);
    cmdLast = nav("cmdLast", QStyle::SP_MediaSkipForward);
    cmdVai = shell::pulsanteImmagine(this, QStringLiteral("cmdVai"), QStringLiteral("Vai al Modulo"),
                                     QStringLiteral("imgVai"));
    // Falls back to a standard arrow when the image gives no icon.
    if (cmdVai->icon().isNull())
        cmdVai->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));

    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {cmdSalva, cmdAiuto, cmdEsci})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QToolButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdVai})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    using ui::Filter;
    // E-mail and PEC travel in the '#' record lines too: "#" is kept out of them.
    ui::attachFilters({
        {txtIndirizzo, Filter::Maiuscole},
        {txtComDes, Filter::Maiuscole},
        {txtCap, Filter::Numerico},
        {txtTel, Filter::Numerico},
        {txtFax, Filter::Numerico},
        {txtStatoEstero, Filter::Maiuscole},
        {txtCittaEstero, Filter::Maiuscole},
        {txtRiferimento, Filter::Maiuscole},
        {txtPostaElettronica, Filter::Cancelletto},
        {txtPEC, Filter::Cancelletto},
    });

    // The change handlers keep a comune and a foreign state or city from being filled together;
    // see txtComDes_Change and luogoEstero_Change.
    connect(txtComDes, &QLineEdit::textChanged, this, [this] { txtComDes_Change(); });
    connect(txtStatoEstero, &QLineEdit::textChanged, this, [this] { luogoEstero_Change(txtStatoEstero); });
    connect(txtCittaEstero, &QLineEdit::textChanged, this, [this] { luogoEstero_Change(txtCittaEstero); });
    connect(cmdSalva, &QToolButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(cmdAiuto, &QToolButton::clicked, this, [] { shell::VisualizzaAiuto(HelpTopic); });
    connect(cmdEsci, &QToolButton::clicked, this, [this] { cmdEsci_Click(); });
    connect(cmdFirst, &QToolButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(cmdPrevious, &QToolButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdNext, &QToolButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdLast, &QToolButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdVai, &QToolButton::clicked, this, [this] { cmdVai_Click(); });
}

// ---- Loading --------------------------------------------------------------------------------

void Componen::Form_Load()
{
    const shell::State& s = shell::state();
    m_grupOpe = s.gGrupOpe;
    // The operator text is trimmed and narrowed to 32 bits; text that is not a number gives 0.
    m_operatore = static_cast<qint32>(s.gOperatore.trimmed().toLongLong());
    m_solaLettura = s.gDomandaStampata;

    lblGrOpePres->setText(s.gGrupOpe);
    lblOpePres->setText(s.gOperatore.trimmed());
    lblDenOpePres->setText(s.gDenominazioneOP);
    lblProposta->setText(QString::number(s.gNumDoma));
    lblProvincia->setText(shell::RecuperaSigProv(s.gProv));

    CaricaTipiCompo();
    // Cleared on every load. Only the no-seat branch sets it, and showEvent then closes the
    // window.
    m_chiudiAllAttivazione = false;
    SSTab1->setCurrentIndex(0);

    bool trovate = false;
    // A db::Error is reported and leaves trovate false, so the window takes the no-seat path.
    try {
        trovate = caricaSedi(false);
    } catch (const db::Error& error) {
        ui::critical(QStringLiteral("Errore in Componen.Load - ") + QString::number(error.code()) +
                     QStringLiteral(" - ") + error.description());
    }

    if (trovate) {
        VisualizzaComponente();
        AbilitaPulsanti();
        // With a single seat there is nowhere to move, so every navigation button is off. With
        // more, the window starts on the first seat.
        if (m_sedi.size() == 1)
            PulsantiSpenti();
        else
            PulsantiPrimo();
        // A printed application can still be browsed: PulsantiPrimo is reapplied, even for a
        // single seat, while saving and the contact boxes are disabled.
        if (m_solaLettura) {
            ui::msgBox(QStringLiteral("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Sezione 1.4 - Sede Legale"));
            BloccaSalva();
            PulsantiPrimo();
            AbilitaContatti(false);
        }
    } else {
        ui::msgBox(QStringLiteral("Nessuna Sede Legale per l'Operatore selezionato.\nImpossibile gestire la "
                                  "quintavel"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Sede Legale"));
        PulsantiSpenti();
        BloccaSalva();
        // Closing is deferred to showEvent, which rejects the window once it is shown.
        m_chiudiAllAttivazione = true;
    }
}

void Componen::CaricaTipiCompo()
{
    // Loops until the list loads. If the user declines the retry, the program ends.
    for (;;) {
        try {
            combo::riempi(cmbTipoCompo, ComponenStore::tipiCompo(shell::DE::CorsiDB()));
            return;
        } catch (const db::Error& error) {
            if (!shell::erroreImprevistoRiprova(error))
                shell::endProgram();
        }
    }
}

bool Componen::caricaSedi(bool tutte)
{
    // Replaces the set and returns to its first seat. m_tutte records which set was loaded, so the
    // reload after a failed reinsert asks for the same one.
    m_sedi = ComponenStore::sedi(shell::DE::CorsiDB(), m_grupOpe, m_operatore, !tutte);
    m_tutte = tutte;
    m_pos = 0;
    return !m_sedi.isEmpty();
}

void Componen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The reject goes through a zero-delay timer, so the show completes before the window closes.
    if (m_chiudiAllAttivazione)
        QTimer::singleShot(0, this, [this] { reject(); });
}

void Componen::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the window past the unsaved-changes question.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void Componen::done(int result)
{
    // Every close passes here, including a reject issued by the save outcome. salvaPrimaDiMuovere
    // and the exit paths read m_chiusa to avoid acting on a closed window.
    m_chiusa = true;
    QDialog::done(result);
}

// ---- Display --------------------------------------------------------------------------------

qint32 Componen::componenteCorrente() const
{
    // 0 when no seat is loaded.
    return m_sedi.isEmpty() ? 0 : m_sedi.value(m_pos, QStringLiteral("Componente")).toInt();
}

bool Componen::sedeLegale() const
{
    // The seat type is judged by the first two characters of the shown type text, so it depends on
    // cmbTipoCompo having been set for the current seat.
    return cmbTipoCompo->currentText().left(2) == QLatin1String("SL");
}

void Componen::VisualizzaComponente()
{
    SSTab1->setCurrentIndex(0);
    if (m_sedi.isEmpty())
        return;
    // Every column is read Null-safe, so nothing of the seat shown before stays in a box.
    const auto t = [this](const char* column) { return text(m_sedi.value(m_pos, QString::fromLatin1(column))); };

    shell::state().gComponente = t("Componente");
    lblComponente->setText(t("Componente"));
    txtDenominazione->setPlainText(t("CorsiCompo.Denominazione"));
    // A seat with no type description shows the empty item. A code with no matching item also
    // falls back to index 0 through qMax.
    const int tipo = m_sedi.value(m_pos, QStringLiteral("QryCompo.TipoCompo.Descrizione")).isNull()
                         ? 0
                         : combo::trova(cmbTipoCompo, t("TipoCompo"));
    cmbTipoCompo->setCurrentIndex(qMax(tipo, 0));
    lblCodComune->setText(t("CodComune"));
    txtComDes->setText(t("QryComuniProv.Denominazione"));
    lblProv->setText(t("SIGPROV"));
    txtCap->setText(t("Cap"));
    txtIndirizzo->setText(t("Indirizzo"));
    txtTel->setText(t("Tel"));
    txtFax->setText(t("Fax"));
    txtStatoEstero->setText(t("StatoEstero"));
    txtCittaEstero->setText(t("CittaEstero"));
    txtRiferimento->setText(t("Riferimento"));
    txtPostaElettronica->setText(t("Email"));
    txtPEC->setText(t("PEC"));

    try {
        const db::Connection& connection = shell::DE::CorsiDB();
        // The seat row is kept so that SalvaComponente's reinsert step can write it back if the
        // seat disappears during a save.
        m_rigaSede = ComponenStore::rigaSede(connection, m_grupOpe, m_operatore, componenteCorrente());
        // For an SL seat, the contact boxes switch to the application row's values, overriding the
        // seat values just set above. The PEC box then comes from PECSL.
        if (sedeLegale()) {
            const db::Rows d = ComponenStore::contattiDomanda(connection, shell::state().gNumDoma);
            const auto c = [&d](const char* column) { return text(d.value(0, QString::fromLatin1(column))); };
            txtCap->setText(c("Cap"));
            txtTel->setText(c("Tel"));
            txtFax->setText(c("Fax"));
            txtPostaElettronica->setText(c("Email"));
            txtRiferimento->setText(c("Riferimento"));
            txtPEC->setText(c("PECSL"));
        }
    } catch (const db::Error& error) {
        ui::critical(QString::number(error.code()) + QLatin1Char('\n') + error.description(),
                     QStringLiteral("Sede Legale"));
    }
}

void Componen::txtComDes_Change()
{
    // Emptying the comune clears its code, province and CAP. Any other comune text clears the
    // foreign state and city.
    if (txtComDes->text().isEmpty()) {
        lblCodComune->clear();
        lblProv->clear();
        txtCap->clear();
    } else {
        txtStatoEstero->clear();
        txtCittaEstero->clear();
    }
}

void Componen::luogoEstero_Change(const QLineEdit* luogo)
{
    // In read-only mode the loaded values stay as stored. An empty foreign field clears nothing,
    // so wiping a foreign field keeps the comune.
    if (m_solaLettura || luogo->text().isEmpty())
        return;
    txtComDes->clear();
    lblCodComune->clear();
    txtCap->clear();
    lblProv->clear();
}

void Componen::AbilitaContatti(bool abilita)
{
    // Only the six contact boxes change. The other boxes were built disabled.
    for (QLineEdit* e : {txtCap, txtTel, txtFax, txtRiferimento, txtPostaElettronica, txtPEC})
        e->setEnabled(abilita);
}

void Componen::AbilitaPulsanti()
{
    for (QToolButton* b : {cmdAiuto, cmdEsci, cmdSalva})
        b->setEnabled(true);
}

void Componen::BloccaSalva()
{
    cmdSalva->setEnabled(false);
    cmdAiuto->setEnabled(true);
    cmdEsci->setEnabled(true);
}

// Arguments are, in order: first, previous, next, last and Vai al Modulo.
void Componen::pulsanti(bool first, bool previous, bool next, bool last, bool vai)
{
    cmdFirst->setEnabled(first);
    cmdPrevious->setEnabled(previous);
    cmdNext->setEnabled(next);
    cmdLast->setEnabled(last);
    cmdVai->setEnabled(vai);
}

void Componen::PulsantiPrimo()
{
    pulsanti(false, false, true, true, true);
}
void Componen::PulsantiUltimo()
{
    pulsanti(true, true, false, false, true);
}
void Componen::PulsantiSpenti()
{
    pulsanti(false, false, false, false, false);
}
void Componen::PulsantiAccesi()
{
    pulsanti(true, true, true, true, true);
}

// ---- Navigation -----------------------------------------------------------------------------

bool Componen::salvaPrimaDiMuovere()
{
    // An application printed in final is never written, not even silently.
    if (m_solaLettura)
        return true;
    // Clearing the request makes ControllaDati pass, so a move saves without the checks. The
    // result is false only when that save closed the window.
    m_controlloRichiesto = false;
    if (ControllaDati())
        SalvaComponente();
    return !m_chiusa;
}

void Componen::Naviga(const QString& direzione)
{
    if (m_sedi.isEmpty() || !salvaPrimaDiMuovere())
        return;
    // n is at least 1 here because the empty set returned above.
    const qsizetype n = m_sedi.size();
    if (direzione == QLatin1String("Primo")) {
        m_pos = 0;
        PulsantiPrimo();
    } else if (direzione == QLatin1String("Ultimo")) {
        m_pos = n - 1;
        PulsantiUltimo();
    } else if (direzione == QLatin1String("Successivo")) {
        // Moves to the last seat when the next index would be the last. With 5 seats, position 2
        // goes to 3 with every button on, while position 3 goes to 4 with the last-seat buttons.
        if (m_pos + 2 >= n) {
            m_pos = n - 1;
            PulsantiUltimo();
        } else {
            ++m_pos;
            PulsantiAccesi();
        }
    } else if (direzione == QLatin1String("Precedente")) {
        // Mirror of the case above: position 1 goes to 0 with the first-seat buttons, while
        // position 2 goes to 1 with every button on.
        if (m_pos - 2 < 0) {
            m_pos = 0;
            PulsantiPrimo();
        } else {
            --m_pos;
            PulsantiAccesi();
        }
    }
    VisualizzaComponente();
}

void Componen::cmdVai_Click()
{
    if (m_sedi.isEmpty() || !salvaPrimaDiMuovere())
        return;
    shell::State& s = shell::state();
    const qint32 prima = componenteCorrente();
    // The current seat goes to the picker through the shared state. The OK flag is cleared first
    // so that closing the picker without a choice counts as cancel.
    s.gComponenteVai = QString::number(prima);
    s.gComponenteVaiOK = false;
    {
        // The picker is scoped so it is destroyed before its results are read.
        FrmEleSedi picker(this);
        ui::openModal(picker);
    }
    if (!s.gComponenteVaiOK)
        return;
    const qint32 vai = s.gComponenteVai.trimmed().toInt();
    try {
        // The set is reloaded with tutte true before searching, which also resets m_pos to 0.
        caricaSedi(true);
    } catch (const db::Error& error) {
        shell::erroreInatteso(QStringLiteral("Vai al Modulo"), error.description());
        return;
    }
    // A seat the set no longer holds leaves the window on the seat it had.
    qsizetype trovata = -1;
    // Looks for the picked seat first, then for the seat shown before. If neither is in the set,
    // m_pos stays at 0.
    for (const qint32 cercata : {vai, prima}) {
        for (qsizetype i = 0; i < m_sedi.size() && trovata < 0; ++i)
            if (m_sedi.value(i, QStringLiteral("Componente")).toInt() == cercata)
                trovata = i;
        if (trovata >= 0)
            break;
    }
    m_pos = qMax<qsizetype>(trovata, 0);
    // Button states come from the store's first and last seat numbers rather than from m_pos; the
    // seat is then shown.
    ControllaPuls(componenteCorrente());
}

void Componen::ControllaPuls(qint32 componente)
{
    PulsantiAccesi();
    const db::Connection& connection = shell::DE::CorsiDB();
    // Both checks run. A seat that is both first and last ends with PulsantiUltimo, because it is
    // applied last.
    if (ComponenStore::PrimoComponente(connection, m_grupOpe, m_operatore) == componente)
        PulsantiPrimo();
    if (ComponenStore::UltimoComponente(connection, m_grupOpe, m_operatore) == componente)
        PulsantiUltimo();
    VisualizzaComponente();
}

// ---- Validation, change detection, saving, leaving ------------------------------------------

ComponenForm Componen::modulo() const
{
    return {txtCap->text(), txtTel->text(), txtFax->text(), txtRiferimento->text(), txtPostaElettronica->text(),
            txtPEC->text()};
}

bool Componen::ControllaDati()
{
    // Only cmdSalva_Click and the Yes answer on exit set m_controlloRichiesto; navigation clears
    // it, so moves skip the checks.
    if (!m_controlloRichiesto)
        return true;
    // The callback checks an e-mail field by name. It resets gEmailValida, lets VerificaEmailCampo
    // check the widget, and returns the flag that call left.
    const auto failure = ControllaDatiComponen(modulo(), [this](const QString& name) {
        shell::state().gEmailValida = false;
        shell::VerificaEmailCampo(findChild<QWidget*>(name));
        return shell::state().gEmailValida;
    });
    if (!failure)
        return true;
    // A failure with no message stops the save without showing anything.
    if (!failure->message.isEmpty()) {
        ui::msgBox(failure->message, ui::Buttons::Ok, ui::Icon::Critical, failure->title);
        if (QWidget* target = failure->focus.isEmpty() ? nullptr : findChild<QWidget*>(failure->focus))
            target->setFocus();
    }
    return false;
}

bool Componen::DatiInvariati() const
{
    // A seat that is not SL always counts as changed, so leaving it asks whether to save.
    if (!sedeLegale())
        return false;
    const db::Rows d = ComponenStore::contattiDomanda(shell::DE::CorsiDB(), shell::state().gNumDoma);
    // The application row gone: whatever the boxes hold counts as a change.
    if (d.isEmpty())
        return false;
    const auto v = [&d](const char* column) { return d.value(0, QString::fromLatin1(column)); };
    return DatiInvariatiComponen({v("Cap"), v("Tel"), v("Fax"), v("Email"), v("Riferimento"), v("PECSL")}, modulo());
}

shell::SaveFlow::Outcome Componen::SalvaComponente()
{
    const qint32 numDoma = shell::state().gNumDoma;
    // Read before the save, because sedeLegale depends on the combo's current text.
    const bool legale = sedeLegale();
    // Group, operator and seat number are taken from the labels on screen, not from m_grupOpe and
    // m_operatore.
    const ComponenStore::Contatti contatti{lblGrOpePres->text(),
                                           static_cast<qint32>(lblOpePres->text().toLongLong()),
                                           lblComponente->text().toInt(),
                                           txtCap->text(),
                                           txtTel->text(),
                                           txtFax->text(),
                                           txtPostaElettronica->text(),
                                           txtRiferimento->text(),
                                           txtPEC->text()};
    const auto outcome = shell::SaveFlow(QStringLiteral("Accesso concorrente"))
                             .save([&] {
                                 db::Connection& connection = shell::DE::CorsiDB();
                                 // For an SL seat, the application row is written before the seat,
                                 // inside the same save step.
                                 if (legale)
                                     ComponenStore::salvaDomanda(connection, numDoma, contatti);
                                 ComponenStore::salvaSede(connection, contatti);
                             })
                             .reinsert([this] { ComponenStore::reinserisciSede(shell::DE::CorsiDB(), m_rigaSede); },
                                       QStringLiteral("Componente reinserito."))
                             .run();
    try {
        const db::Connection& connection = shell::DE::CorsiDB();
        switch (outcome) {
        case shell::SaveFlow::Outcome::Saved: {
            // The seat set keeps the saved values, as a recordset row does after its update.
            const db::Rows saved = ComponenStore::sede(connection, m_grupOpe, m_operatore, contatti.componente);
            // The set row is replaced only when the re-read has the same column layout; otherwise
            // m_sedi keeps its older values.
            if (!saved.isEmpty() && saved.columns == m_sedi.columns)
                m_sedi.rows[m_pos] = saved.rows.first();
            m_rigaSede = ComponenStore::rigaSede(connection, m_grupOpe, m_operatore, contatti.componente);
            break;
        }
        case shell::SaveFlow::Outcome::NotReinserted:
            // After a failed reinsert the same set is reloaded. If no seat remains, the window
            // closes.
            if (caricaSedi(m_tutte)) {
                VisualizzaComponente();
            } else {
                ui::msgBox(QStringLiteral("Nessuna Sede Legale per l'Operatore selezionato.\nImpossibile gestire la "
                                          "quintavel"),
                           ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Sede Legale"));
                reject();
            }
            break;
        case shell::SaveFlow::Outcome::Cancelled: reject(); break;
        // GaveUp leaves the set and the window as they are.
        case shell::SaveFlow::Outcome::GaveUp: break;
        }
    } catch (const db::Error& error) {
        shell::erroreInatteso(QStringLiteral("SalvaComponente"), error.description());
    }
    return outcome;
}

bool Componen::VerificaESalva()
{
    // Returns true whenever a save was attempted, whatever its outcome. Callers learn about a
    // closed window from m_chiusa.
    if (m_solaLettura || !ControllaDati())
        return false;
    SalvaComponente();
    return true;
}

void Componen::cmdSalva_Click()
{
    m_controlloRichiesto = true;
    VerificaESalva();
}

void Componen::cmdEsci_Click()
{
    bool invariati = true;
    try {
        // A read-only application, an empty set or unchanged data closes at once. A db::Error
        // during the comparison counts as a change, so the user is asked.
        invariati = m_solaLettura || m_sedi.isEmpty() || DatiInvariati();
    } catch (const db::Error&) {
        invariati = false;
    }
    if (invariati) {
        accept();
        return;
    }
    switch (ui::msgBox(QStringLiteral("Sono stati modificati uno o più dati del COMPONENTE\nSalvare le modifiche ?"),
                       ui::Buttons::YesNoCancel, ui::Icon::Information, QStringLiteral("Anagrafica Componenti"))) {
    case ui::Button::Yes:
        m_controlloRichiesto = true;
        // Accepts only when the checks passed and the save did not already close the window. A
        // failed check keeps the window open.
        if (VerificaESalva() && !m_chiusa)
            accept();
        break;
    case ui::Button::No: accept(); break;
    // Cancel keeps the window open with its edits.
    default: break;
    }
}

} // namespace reg
