/*
 * Collects group and operator pairs, sends them to the AGGIORNADB service and keeps the returned
 * package only once frmConferma confirms it. The list holds text rows built by voce: CmdIns_Click
 * adds a row, LstElenco_Click copies a row back into the boxes and CmdCanc_Click removes the
 * selected row. cmdConferma_Click turns the rows into g/c form fields and calls scarica. scarica
 * posts the fields, writes the reply to a temporary package, unpacks it through SpacchettaFile and
 * checks that oper.tx1 arrived. m_scaricati names the unpacked files until confirmation ends, so
 * either frmConferma or eliminaScaricati can delete them.
 */
#include "maintenance/frmInstOper.h"

#include "maintenance/DownloadFailure.h"
#include "maintenance/FileProcedures.h"
#include "maintenance/PackageFiles.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/frmConferma.h"
#include "net/ServiceClient.h"
#include "shell/Immagini.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace maintenance {

namespace {

const QString crlf = u"\r\n"_s;
// The package name is joined directly to gPathApp to form the write path, but SpacchettaFile is
// given the bare name.
const QString pacchetto = u"$tmpDenOp.tx1"_s;

// Enter in the number box inserts the operator.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                // Returning true consumes the key, so Enter in the number box goes no further than
                // the insertion.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

frmInstOper::frmInstOper(QWidget* parent)
    : QDialog(parent)
    , m_client(new ServiceClient(this))
{
    setObjectName(u"frmInstOper"_s);
    setWindowTitle(u"Selezione Operatori"_s);
    setWindowIcon(shell::Immagini::icon(u"imgSfondoForm"_s));
    shell::tastoAiuto(this, shell::state().gPrimaInstallazione ? 15000 : 18000);

    m_label1 = new QLabel(u"Selezionare gli operatori per il quale si vuole installare l'applicativo"_s, this);
    m_label1->setObjectName(u"Label1"_s);
    m_label1->setWordWrap(true);

    m_txtGrup = new QLineEdit(this);
    m_txtGrup->setObjectName(u"TxtGrup"_s);
    // The group is a single character, turned to upper case by the attached filter.
    m_txtGrup->setMaxLength(1);
    m_txtGrup->setMaximumWidth(40);
    ui::attachFilter(m_txtGrup, ui::Filter::Maiuscole);
    m_txtOper = new QLineEdit(this);
    m_txtOper->setObjectName(u"TxtOper"_s);
    m_txtOper->setMaxLength(5);
    m_txtOper->setMaximumWidth(80);
    m_txtOper->installEventFilter(new EnterFilter(this, [this] { CmdIns_Click(); }));

    auto* cmdIns = new QPushButton(u"Inserisci"_s, this);
    cmdIns->setObjectName(u"CmdIns"_s);
    cmdIns->setAutoDefault(false);
    auto* cmdCanc = new QPushButton(u"Cancella"_s, this);
    cmdCanc->setObjectName(u"CmdCanc"_s);
    cmdCanc->setAutoDefault(false);

    m_lstElenco = new QListWidget(this);
    m_lstElenco->setObjectName(u"LstElenco"_s);
    // Rows sort as plain text: by group first, then by the number, which voce aligns to the right.
    m_lstElenco->setSortingEnabled(true);
    m_lstElenco->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont fixed(u"Courier New"_s);
    fixed.setStyleHint(QFont::Monospace);
    m_lstElenco->setFont(fixed);

    auto* label2 = new QLabel(u"ATTENZIONE:\nSono abilitati allo scarico della base dati tutti gli operatori "
                              u"appartenenti ai gruppi A, B, C, D"_s,
                              this);
    label2->setObjectName(u"Label2"_s);
    label2->setWordWrap(true);

    m_cmdConferma = new QPushButton(u"CONFERMA"_s, this);
    m_cmdConferma->setObjectName(u"cmdConferma"_s);
    m_cmdConferma->setAutoDefault(false);
    m_cmdAnnulla = new QPushButton(u"ANNULLA"_s, this);
    m_cmdAnnulla->setObjectName(u"cmdAnnulla"_s);
    m_cmdAnnulla->setAutoDefault(false);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"Gruppo: "_s, this), 0, 0);
    boxes->addWidget(m_txtGrup, 0, 1);
    boxes->addWidget(new QLabel(u"Operatore:"_s, this), 1, 0);
    boxes->addWidget(m_txtOper, 1, 1);
    boxes->addWidget(cmdIns, 0, 2);
    boxes->addWidget(cmdCanc, 1, 2);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(u"Gruppo"_s, this));
    heading->addWidget(new QLabel(u"Cod. Operatore"_s, this));
    heading->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdConferma);
    buttons->addWidget(m_cmdAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addLayout(boxes);
    layout->addLayout(heading);
    layout->addWidget(m_lstElenco);
    layout->addWidget(label2);
    layout->addLayout(buttons);

    connect(cmdIns, &QPushButton::clicked, this, &frmInstOper::CmdIns_Click);
    connect(cmdCanc, &QPushButton::clicked, this, &frmInstOper::CmdCanc_Click);
    connect(m_lstElenco, &QListWidget::itemClicked, this, &frmInstOper::LstElenco_Click);
    connect(m_cmdConferma, &QPushButton::clicked, this, &frmInstOper::cmdConferma_Click);
    connect(m_cmdAnnulla, &QPushButton::clicked, this, &frmInstOper::cmdAnnulla_Click);
}

// For group "A" and operator "123" the row is "A", six spaces, "- ", then "123" right-aligned to 5
// by AllineaDestra. LstElenco_Click and TestoDopoTrattino read rows back by this shape.
QString frmInstOper::voce(const QString& gruppo, const QString& operatore)
{
    return gruppo + u"      - "_s + shell::AllineaDestra(operatore, 5);
}

// The comparison is on exact text, so the same group and number typed twice build the same row,
// and the second one is not added.
bool frmInstOper::TrovaDoppi(const QString& text) const
{
    for (int i = 0; i < m_lstElenco->count(); ++i)
        if (m_lstElenco->item(i)->text() == text)
            return true;
    return false;
}

void frmInstOper::setIstruzioni(const QString& text)
{
    m_label1->setText(text);
}

void frmInstOper::CmdIns_Click()
{
    // An empty group ignores the click; an empty operator number is still accepted.
    if (m_txtGrup->text().isEmpty())
        return;
    // The limit is checked before the duplicate check, so a duplicate typed at the limit still
    // shows the message.
    if (m_lstElenco->count() >= MaxVoci) {
        ui::msgBox(u"E' stato raggiunto il limite massimo di aziende scaricabili da Internet"_s, ui::Buttons::Ok,
                   ui::Icon::Information, u"Attenzione"_s);
        return;
    }
    const QString item = voce(m_txtGrup->text(), m_txtOper->text());
    if (!TrovaDoppi(item))
        m_lstElenco->addItem(item);
    // The boxes are cleared even when the row was a duplicate and was not added.
    m_txtGrup->clear();
    m_txtOper->clear();
}

void frmInstOper::CmdCanc_Click()
{
    QListWidgetItem* item = m_lstElenco->currentItem();
    // Nothing happens unless a row is both current and selected.
    if (!item || !item->isSelected())
        return;
    m_txtGrup->clear();
    m_txtOper->clear();
    // Deleting the item also removes it from the list.
    delete item;
}

void frmInstOper::LstElenco_Click()
{
    const QListWidgetItem* item = m_lstElenco->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    const qsizetype dash = text.indexOf(u'-');
    // For "A" plus six spaces and "- ", the dash is at index 7 and left(6) is "A" plus five
    // spaces, which the box's one-character limit cuts to "A". Without a dash both boxes end up
    // empty.
    m_txtGrup->setText(text.left(dash < 1 ? 0 : dash - 1));
    // mid skips the dash and the following space, so the box gets the aligned number, leading
    // spaces included.
    m_txtOper->setText(dash < 0 ? QString() : text.mid(dash + 2));
}

void frmInstOper::cmdAnnulla_Click()
{
    reject();
}

void frmInstOper::reject()
{
    // While a request is in flight, closing the window and ANNULLA are both ignored.
    if (m_client->isBusy())
        return;
    shell::state().gModoScarico = u"annulla"_s;
    QDialog::reject();
}

void frmInstOper::cmdConferma_Click()
{
    QList<std::pair<QString, QString>> pairs;
    for (int i = 0; i < m_lstElenco->count(); ++i) {
        const QString text = m_lstElenco->item(i)->text();
        // Each row gives two fields, in list order: the group letter and the text after the dash.
        pairs.append({u"g"_s, text.left(1)});
        pairs.append({u"c"_s, shell::TestoDopoTrattino(text)});
    }
    // An empty list sends no request.
    if (pairs.isEmpty()) {
        ui::msgBox(u"E' necessario imputare almeno un Operatore."_s, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (scarica(ServiceClient::formBody(pairs)))
        accept();
}

// Sends the list, unpacks the package and has it confirmed; true when the user confirmed it.
bool frmInstOper::scarica(const QByteArray& body)
{
    shell::WaitCursor wait;
    m_cmdConferma->setEnabled(false);
    m_cmdAnnulla->setEnabled(false);
    const QUrl url = ServiceClient::serviceUrl(u"AGGIORNADB"_s);
    // post returns the reply itself, so this call waits for it under the wait cursor with both
    // buttons disabled.
    ServiceClient::Reply reply = m_client->post({url, body, ServiceClient::Body::Form, shell::state().gPwdServer});
    // Each return path below calls this before any message or the confirmation window opens, so
    // the buttons and cursor come back.
    auto riabilita = [this, &wait] {
        wait.restore();
        m_cmdConferma->setEnabled(true);
        m_cmdAnnulla->setEnabled(true);
    };

    // Only a completed reply that is neither an error of the service nor an HTML page is a package.
    const ServiceClient::Outcome outcome = ServiceClient::classify(reply, false);
    if (outcome != ServiceClient::Outcome::Good) {
        // The cursor is restored before the failure report, so its message is not shown under the
        // wait cursor.
        wait.restore();
        reportDownloadFailure(reply, url);
        riabilita();
        return false;
    }

    const QString folder = shell::state().gPathApp;
    const QString packagePath = folder + pacchetto;
    {
        QFile file(packagePath);
        // The reply bytes are written with a trailing CRLF. Truncate overwrites any package left
        // by an earlier attempt. On failure nothing is unpacked and m_scaricati keeps its old
        // value.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(reply.bytes + "\r\n") < 0) {
            riabilita();
            ui::msgBox(u"Impossibile scrivere il file "_s + packagePath + u": "_s + file.errorString(), ui::Buttons::Ok,
                       ui::Icon::Critical, u"Selezione Operatori"_s);
            return false;
        }
    }
    // The reply is released before unpacking, as its bytes are now on disk.
    reply = {};
    // Only names accepted by registerDownloadNames are written; the others come back in refused.
    const UnpackResult unpacked = SpacchettaFile(pacchetto, PackageFiles::registerDownloadNames());
    // The package is removed whatever the unpack result was.
    QFile::remove(packagePath);
    m_scaricati = unpacked.written;
    riabilita();

    if (!unpacked.refused.isEmpty()) {
        ui::msgBox(u"Il pacchetto ricevuto dal server contiene file non ammessi, che non sono stati scritti:"_s + crlf +
                       crlf + unpacked.refused.join(crlf),
                   ui::Buttons::Ok, ui::Icon::Exclamation, u"Selezione Operatori"_s);
    }
    // Without operators there is nothing to confirm: the download is undone and the list stays.
    bool operatori = false;
    const QString oper = shell::ProgramFiles::find(folder, u"oper.tx1"_s);
    if (!oper.isEmpty()) {
        try {
            // oper.tx1 counts only if this download wrote it (compared case-insensitively) and it
            // is not empty, so a copy left from an earlier run is not enough. A read error from
            // FileVuoto counts as no operators.
            operatori = m_scaricati.contains(u"oper.tx1"_s, Qt::CaseInsensitive) && !FileVuoto(oper);
        } catch (const RuntimeError&) {
            operatori = false;
        }
    }
    if (!operatori) {
        eliminaScaricati();
        ui::msgBox(u"Nessun operatore ricevuto: il pacchetto scaricato non contiene l'anagrafica degli operatori "
                   u"(oper.tx1)."_s +
                       crlf + u"Controllare l'elenco degli operatori e ritentare l'operazione."_s,
                   ui::Buttons::Ok, ui::Icon::Critical, u"Selezione Operatori"_s);
        return false;
    }

    // On rejection frmConferma deletes the files itself, so only the list is cleared here.
    frmConferma conferma(m_scaricati, this);
    if (ui::openModal(conferma) == QDialog::Accepted)
        return true;
    m_scaricati.clear();
    return false;
}

// Files that are already missing are skipped, and the list is emptied at the end so a later call
// deletes nothing.
void frmInstOper::eliminaScaricati()
{
    const QString folder = shell::state().gPathApp;
    for (const QString& name : std::as_const(m_scaricati)) {
        const QString path = shell::ProgramFiles::find(folder, name);
        if (!path.isEmpty())
            QFile::remove(path);
    }
    m_scaricati.clear();
}

} // namespace maintenance
