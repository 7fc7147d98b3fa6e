/*
 * A dialog that collects the companies to download as list items made by frmInstOper::voce from a
 * group and a code. Single entries come from TxtGrup/TxtOper, ranges from TxtGr1/Txtda1/Txta1, and
 * typing in one mode clears the other. The sorted list is capped at MaxVoci items, which the
 * progress bar counts. On "Conferma", parametri compresses the list into request pairs and text.
 * CreaParametriScarico then checks the limits, keeps the pairs in m_coppie and puts the text in
 * gParametriScarico, and only then is gModoScarico set to "aziende". Every rejection sets
 * "annulla".
 */
#include "maintenance/FrmScaricoAziende.h"

#include "maintenance/FieldConversions.h"
#include "maintenance/frmInstOper.h"
#include "shell/Immagini.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

QLabel* etichetta(const QString& text, QWidget* parent, bool wrap = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(wrap);
    return label;
}

QLineEdit* casella(const QString& name, int length, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    // One-character boxes (the groups) are drawn narrower than the five-digit code boxes.
    box->setMaximumWidth(length == 1 ? 40 : 80);
    return box;
}

} // namespace

// Walks the items in list order. An item followed by one of the same group whose code is one
// higher opens a run or continues it. The first item that breaks the sequence closes the run as
// its last code. For codes 1, 2, 3 and 7 of group A, the text is "g=A&c=7&grda=A&da=1&a=3".
FrmScaricoAziende::Parametri FrmScaricoAziende::parametri(const QStringList& voci)
{
    Parametri result;
    Coppie singoli;
    Coppie runs;
    qsizetype inizio = -1; // first item of the run under way
    for (qsizetype i = 0; i < voci.size(); ++i) {
        // The group is the item's first character only.
        const QString gruppo = voci.at(i).left(1);
        const QString codice = shell::TestoDopoTrattino(voci.at(i));
        if (i + 1 < voci.size()) {
            const QString prossimo = voci.at(i + 1);
            // Codes compare by their numeric value.
            if (prossimo.left(1) == gruppo &&
                numeroIniziale(shell::TestoDopoTrattino(prossimo)) == numeroIniziale(codice) + 1) {
                if (inizio < 0)
                    inizio = i;
                // Items inside a run add nothing until the run closes.
                continue;
            }
        }
        // An item reached with no run open stands alone.
        if (inizio < 0) {
            singoli.append({u"g"_s, gruppo});
            singoli.append({u"c"_s, codice});
            ++result.singoli;
        } else {
            runs.append({u"grda"_s, gruppo});
            // The run's first code is taken from the item where it opened, and its last code from
            // the current one.
            runs.append({u"da"_s, shell::TestoDopoTrattino(voci.at(inizio))});
            runs.append({u"a"_s, codice});
            ++result.range;
            inizio = -1;
        }
    }
    // Singles always come before runs, whatever their place in the list.
    result.coppie = singoli + runs;
    QStringList parti;
    for (const auto& [chiave, valore] : std::as_const(result.coppie))
        parti << chiave + u'=' + valore;
    result.testo = parti.join(u'&');
    return result;
}

FrmScaricoAziende::FrmScaricoAziende(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"FrmScaricoAziende"_s);
    setWindowTitle(u"Scarico Soggetti Proponenti / Sostenitori"_s);
    setWindowIcon(shell::Immagini::icon(u"imgSfondoForm"_s));
    shell::tastoAiuto(this, 18000);

    m_txtGrup = casella(u"TxtGrup"_s, 1, this);
    m_txtOper = casella(u"TxtOper"_s, 5, this);
    m_txtGr1 = casella(u"TxtGr1"_s, 1, this);
    m_txtda1 = casella(u"Txtda1"_s, 5, this);
    m_txta1 = casella(u"Txta1"_s, 5, this);
    ui::attachFilter(m_txtGrup, ui::Filter::Maiuscole);
    ui::attachFilter(m_txtGr1, ui::Filter::Maiuscole);
    ui::attachFilter(m_txtOper, ui::Filter::Numerico);
    ui::attachFilter(m_txtda1, ui::Filter::Numerico);
    ui::attachFilter(m_txta1, ui::Filter::Numerico);
    // Installed after the key filters, so these see the keys first.
    for (QLineEdit* box : {m_txtOper, m_txta1, m_txtGr1})
        box->installEventFilter(this);

    auto* cmdIns = new QPushButton(u"Inserisci"_s, this);
    cmdIns->setObjectName(u"CmdIns"_s);
    cmdIns->setAutoDefault(false);
    auto* cmdCanc = new QPushButton(u"Cancella"_s, this);
    cmdCanc->setObjectName(u"CmdCanc"_s);
    cmdCanc->setAutoDefault(false);

    m_lstElenco = new QListWidget(this);
    m_lstElenco->setObjectName(u"LstElenco"_s);
    // Sorting keeps voci() in sorted order, which is the order parametri scans for runs.
    m_lstElenco->setSortingEnabled(true);
    m_lstElenco->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A fixed-width font keeps the items lined up.
    QFont fixed(u"Courier New"_s);
    fixed.setStyleHint(QFont::Monospace);
    m_lstElenco->setFont(fixed);

    m_prgBar = new QProgressBar(this);
    m_prgBar->setObjectName(u"PrgBar"_s);
    // The bar's maximum is the list's cap, so a full bar means no more items can be added.
    m_prgBar->setRange(0, MaxVoci);
    m_prgBar->setValue(0);
    m_prgBar->setToolTip(u"Indica quante aziende sono state inserite"_s);

    auto* cmdOk = new QPushButton(u"Conferma"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdOk->setAutoDefault(false);
    auto* cmdEsci = new QPushButton(u"Annulla"_s, this);
    cmdEsci->setObjectName(u"cmdEsci"_s);
    cmdEsci->setAutoDefault(false);

    auto* singolo = new QGridLayout;
    singolo->addWidget(etichetta(u"Gruppo: "_s, this), 0, 0);
    singolo->addWidget(m_txtGrup, 0, 1);
    singolo->addWidget(etichetta(u"Operatore:"_s, this), 0, 2);
    singolo->addWidget(m_txtOper, 0, 3);
    singolo->setColumnStretch(4, 1);
    auto* range = new QGridLayout;
    range->addWidget(etichetta(u"Gruppo: "_s, this), 0, 0);
    range->addWidget(m_txtGr1, 0, 1);
    range->addWidget(etichetta(u"da:"_s, this), 0, 2);
    range->addWidget(m_txtda1, 0, 3);
    range->addWidget(etichetta(u"a:"_s, this), 0, 4);
    range->addWidget(m_txta1, 0, 5);
    range->setColumnStretch(6, 1);
    auto* modifiche = new QHBoxLayout;
    modifiche->addWidget(cmdIns);
    modifiche->addWidget(cmdCanc);
    modifiche->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdEsci);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(etichetta(u"Indicare gli operatori da scaricare:"_s, this));
    layout->addWidget(etichetta(u"1 . Modalità Singolo Operatore"_s, this));
    layout->addWidget(etichetta(u"Indicare il gruppo e il codice del singolo operatore da scaricare.E' possibile "
                                u"indicare massimo 100 operatori singoli."_s,
                                this, true));
    layout->addLayout(singolo);
    layout->addWidget(etichetta(u"2 . Modalità Range di Operatori"_s, this));
    layout->addWidget(etichetta(u"Indicare un gruppo e un intervallo di operatori da scaricare.E' possibile indicare "
                                u"un massimo di 50 intervalli diversi."_s,
                                this, true));
    layout->addLayout(range);
    layout->addLayout(modifiche);
    layout->addWidget(m_lstElenco);
    layout->addWidget(m_prgBar);
    layout->addWidget(etichetta(u"Il numero di operatori da scaricare deve essere inferiore a 5000."_s, this, true));
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // The two modes exclude each other: a change of the single group empties the range.
    connect(m_txtGrup, &QLineEdit::textChanged, this, [this] {
        m_txtGr1->clear();
        m_txtda1->clear();
        m_txta1->clear();
    });
    connect(cmdIns, &QPushButton::clicked, this, &FrmScaricoAziende::CmdIns_Click);
    connect(cmdCanc, &QPushButton::clicked, this, &FrmScaricoAziende::CmdCanc_Click);
    connect(m_lstElenco, &QListWidget::itemClicked, this, &FrmScaricoAziende::LstElenco_Click);
    connect(cmdOk, &QPushButton::clicked, this, &FrmScaricoAziende::cmdOk_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &FrmScaricoAziende::cmdEsci_Click);
}

bool FrmScaricoAziende::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((watched == m_txtOper || watched == m_txta1) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            CmdIns_Click();
            // Returning true stops the key here, so it neither reaches the box nor triggers a
            // dialog button.
            return true;
        }
        // A key typed into the range's group leaves the single mode; Tab and Delete type nothing,
        // so moving through the boxes keeps what was typed in the other mode.
        if (watched == m_txtGr1 && (ui::digitaCarattere(key->text()) || key->key() == Qt::Key_Backspace)) {
            m_txtGrup->clear();
            m_txtOper->clear();
        }
    }
    // Every other event, and the group key after the clearing above, continues normally.
    return QDialog::eventFilter(watched, event);
}

QStringList FrmScaricoAziende::voci() const
{
    QStringList list;
    for (int i = 0; i < m_lstElenco->count(); ++i)
        list << m_lstElenco->item(i)->text();
    return list;
}

bool FrmScaricoAziende::EsisteInElenco(const QString& text) const
{
    for (int i = 0; i < m_lstElenco->count(); ++i)
        if (m_lstElenco->item(i)->text() == text)
            return true;
    return false;
}

void FrmScaricoAziende::limiteRaggiunto()
{
    ui::msgBox(u"E' stato raggiunto il limite massimo di operatori scaricabili da Internet"_s, ui::Buttons::Ok,
               ui::Icon::Information, u"Attenzione"_s);
}

void FrmScaricoAziende::aggiornaBarra()
{
    // The bar never shows more than its maximum.
    m_prgBar->setValue(std::min(m_lstElenco->count(), MaxVoci));
}

void FrmScaricoAziende::CmdIns_Click()
{
    // Any text in the single group makes this a single insert; the operator code may be empty.
    if (!m_txtGrup->text().isEmpty()) {
        // The cap is checked before the duplicate test, so a full list refuses even an item
        // already present.
        if (m_lstElenco->count() >= MaxVoci) {
            limiteRaggiunto();
            return;
        }
        const QString item = frmInstOper::voce(m_txtGrup->text(), m_txtOper->text());
        if (!EsisteInElenco(item))
            m_lstElenco->addItem(item);
        aggiornaBarra();
        m_txtGrup->clear();
        m_txtOper->clear();
        return;
    }
    // A range needs all three boxes filled; otherwise the click does nothing.
    if (m_txtGr1->text().isEmpty() || m_txtda1->text().isEmpty() || m_txta1->text().isEmpty())
        return;
    // numeroIniziale gives 0 for a box with no leading digit. When "a" is below "da", nothing is
    // added and the boxes are still cleared.
    const qint64 da = qint64(numeroIniziale(m_txtda1->text()));
    const qint64 a = qint64(numeroIniziale(m_txta1->text()));
    // The whole range counts, including codes already listed: with 4990 items, a range of 1 to 20
    // needs 5010 and is refused.
    if (m_lstElenco->count() + (a - da + 1) > MaxVoci) {
        limiteRaggiunto();
        return;
    }
    {
        shell::WaitCursor wait;
        const QStringList esistenti = voci();
        // A set makes each of up to thousands of lookups cheap, where EsisteInElenco would scan
        // the list every time.
        QSet<QString> presenti(esistenti.begin(), esistenti.end());
        QStringList nuove;
        for (qint64 codice = da; codice <= a; ++codice) {
            const QString item = frmInstOper::voce(m_txtGr1->text(), QString::number(codice));
            if (!presenti.contains(item)) {
                presenti.insert(item);
                nuove << item;
            }
        }
        // Added in one call, after the loop has dropped duplicates.
        m_lstElenco->addItems(nuove);
        aggiornaBarra();
    }
    m_txtGr1->clear();
    m_txtda1->clear();
    m_txta1->clear();
}

void FrmScaricoAziende::CmdCanc_Click()
{
    // Clearing the group also empties the range boxes through its textChanged connection.
    m_txtOper->clear();
    m_txtGrup->clear();
    // Deleting the selected items removes them from the list.
    qDeleteAll(m_lstElenco->selectedItems());
    aggiornaBarra();
}

void FrmScaricoAziende::LstElenco_Click()
{
    const QListWidgetItem* item = m_lstElenco->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    const qsizetype dash = text.indexOf(u'-');
    // For "A - 12", the dash is at 2, giving group "A" and operator "12". With no dash, both boxes
    // are emptied; setting the group also empties the range boxes.
    m_txtGrup->setText(text.left(dash < 1 ? 0 : dash - 1));
    m_txtOper->setText(dash < 0 ? QString() : text.mid(dash + 2));
}

bool FrmScaricoAziende::CreaParametriScarico()
{
    const Parametri p = parametri(voci());
    // Ranges are checked before singles. A failure returns before gParametriScarico or m_coppie
    // change.
    if (p.range > MaxRange) {
        ui::msgBox(u"Il numero di range indicati è superiore a 50, si prega di unire uno o più range in un singolo "
                   u"range."_s,
                   ui::Buttons::Ok, ui::Icon::Exclamation, u"Attenzione"_s);
        return false;
    }
    if (p.singoli > MaxSingoli) {
        ui::msgBox(u"Il numero di operatori singoli indicato è superiore a 100, impossibile continuare."_s,
                   ui::Buttons::Ok, ui::Icon::Exclamation, u"Attenzione"_s);
        return false;
    }
    // An empty list fails with no message, so "Conferma" simply does nothing.
    if (p.coppie.isEmpty())
        return false;
    m_coppie = p.coppie;
    shell::state().gParametriScarico = p.testo;
    return true;
}

void FrmScaricoAziende::cmdOk_Click()
{
    if (!CreaParametriScarico())
        return;
    // Set only after the parameters are stored, so "aziende" always comes with a request body.
    shell::state().gModoScarico = u"aziende"_s;
    accept();
}

void FrmScaricoAziende::cmdEsci_Click()
{
    reject();
}

// Escape and closing the window also call reject, so every way out other than "Conferma" leaves
// "annulla".
void FrmScaricoAziende::reject()
{
    shell::state().gModoScarico = u"annulla"_s;
    QDialog::reject();
}

} // namespace maintenance
