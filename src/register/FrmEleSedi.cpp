/*
 * Lists the operator's seats in the current province, one formatted line each, and hands the
 * chosen seat number back through shell::state(). The constructor builds the list and buttons and
 * loads it at once. Choosing writes gComponenteVai and sets gComponenteVaiOK before accepting,
 * while cancelling rejects and leaves both untouched.
 */
#include "register/FrmEleSedi.h"

#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/WindowLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace reg {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

FrmEleSedi::FrmEleSedi(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEleSedi"));
    setWindowTitle(QStringLiteral("Elenco Sedi Interessate"));

    auto* label = new QLabel(QStringLiteral("Selezionare la sede interessata"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstSedi"));
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_list->setFont(fixed);
    // A double click on a line confirms just as the confirm button does.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { cmdSele2_Click(); });

    QHBoxLayout* buttons = shell::rigaConfermaAnnulla(
        this, QStringLiteral("cmdSele2"), QStringLiteral("cmdEsci2"), [this] { cmdSele2_Click(); },
        [this] { cmdEsci2_Click(); });
    shell::tastoAiuto(this, HelpTopic);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(620, 360);

    Form_Load();
}

// The number is fitted to 5 characters and the name, cut to 20 plus SegnoTroncamento's mark, to
// 21, so with the fixed font the columns line up; cmdSele2_Click relies on the number lying in the
// first six characters.
QString FrmEleSedi::riga(const QVariant& componente, const QVariant& denominazione, const QVariant& tipoCompo,
                         const QVariant& indirizzo)
{
    const QString nome = text(denominazione);
    const QString sx = QStringLiteral("sx");
    return shell::AllineaTesto(text(componente).trimmed(), 5, sx) + QStringLiteral(" - ") +
           shell::AllineaTesto(nome.left(20) + shell::SegnoTroncamento(nome, 20), 21, sx) + QStringLiteral(" - ") +
           text(tipoCompo) + QStringLiteral(" - ") + text(indirizzo);
}

void FrmEleSedi::Form_Load()
{
    const shell::State& s = shell::state();
    db::Rows rows;
    // The query is retried until it succeeds or erroreImprevistoRiprova declines, in which case
    // the program ends.
    for (;;) {
        try {
            rows = shell::DE::CorsiDB().query(
                QStringLiteral("SELECT C.Componente, C.Denominazione, C.TipoCompo, C.Indirizzo FROM CorsiCompo C "
                               "INNER JOIN Comuni M ON C.CodComune = M.CodComune "
                               "WHERE C.GrupOpe = ? AND C.Operatore = ? AND M.Prov = ? "
                               "ORDER BY C.GrupOpe, C.Operatore, C.Componente"),
                {s.gGrupOpe, s.gOperatore.toLongLong(), s.gProv});
            break;
        } catch (const db::Error& error) {
            if (!shell::erroreImprevistoRiprova(error, QStringLiteral("FrmEleSedi_Load")))
                shell::endProgram();
        }
    }
    int selected = -1;
    bool ok = false;
    // gComponenteVai preselects its seat only when it parses as a number; otherwise, or with no
    // matching row, row -1 leaves no line current.
    const qlonglong vai = s.gComponenteVai.trimmed().toLongLong(&ok);
    for (const QVariantList& row : rows.rows) {
        m_list->addItem(riga(row.at(0), row.at(1), row.at(2), row.at(3)));
        if (ok && !row.at(0).isNull() && row.at(0).toLongLong() == vai)
            selected = m_list->count() - 1;
    }
    m_list->setCurrentRow(selected);
}

void FrmEleSedi::cmdSele2_Click()
{
    // With no line chosen the caller stays on its seat, as after "Annulla".
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        cmdEsci2_Click();
        return;
    }
    const QListWidgetItem* item = selected.first();
    shell::State& s = shell::state();
    // Reads the seat number back from the line's first six characters, the 5-wide number field
    // plus the space after it.
    s.gComponenteVai = item->text().left(6).trimmed();
    s.gComponenteVaiOK = true;
    accept();
}

void FrmEleSedi::cmdEsci2_Click()
{
    reject();
}

} // namespace reg
