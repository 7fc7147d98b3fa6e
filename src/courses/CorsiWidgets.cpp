/*
 * Builds every control of the course window in code and returns their pointers gathered in a
 * CorsiWidgets value. Each widget is given a parent under the window, so Qt's parent ownership
 * keeps them alive with it while CorsiWidgets only points at them. The window is laid out as a
 * header of the chosen application and course, a row of navigation buttons, a tab widget of course
 * pages and a column of command buttons. Most controls get object names equal to their member
 * names. The two grids get RowsModels of their own, and the check list pages are left as empty
 * grey frames.
 */
#include "courses/CorsiWidgets.h"

#include "courses/CourseModes.h"
#include "db/RowsModel.h"
#include "shell/WindowLook.h"
#include "ui/KeyFilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace courses {

namespace {

template <typename W> W* named(W* widget, const QString& name)
{
    // Sets the Qt object name and hands the same pointer back, so creation, naming and assignment
    // fit in one expression.
    widget->setObjectName(name);
    return widget;
}

QComboBox* lista(QWidget* parent, const QString& name)
{
    auto* combo = named(new QComboBox(parent), name);
    // With this policy the combo asks room for 30 characters instead of for its longest item, so
    // long items do not widen the page.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    return combo;
}

QLineEdit* casella(QWidget* parent, const QString& name, int maxLength, int width = 110)
{
    auto* box = named(new QLineEdit(parent), name);
    // maxLength goes to limitaDigitazione for this box; the width is fixed, 110 unless given, and
    // the text sits at the right.
    ui::limitaDigitazione(box, maxLength);
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLabel* totale(QWidget* parent, const QString& name)
{
    auto* label = named(new QLabel(parent), name);
    // A sunken panel label shows a total that is not typed.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(130);
    return label;
}

QPlainTextEdit* testoLungo(QWidget* parent, const QString& name)
{
    auto* box = named(new QPlainTextEdit(parent), name);
    // Edited in the long-text dialog: a key or a click here opens it.
    box->setReadOnly(true);
    // With no text interaction the box neither selects text nor shows a caret.
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    // Fixed at 72 pixels: the box shows the start of the text instead of growing with it.
    box->setFixedHeight(72);
    return box;
}

QTableView* griglia(QWidget* parent, const QString& name, db::RowsModel* model)
{
    auto* grid = named(new QTableView(parent), name);
    grid->setModel(model);
    // Cells are never edited in place; a whole single row is selected at a time.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// A page whose framed group stands at its top.
void pagina(QTabWidget* tabs, QWidget* page, QGroupBox* group, const QString& title)
{
    // The stretch after the group keeps it at the top of a taller page.
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    tabs->addTab(page, title);
}

// A framed list of rows: its instructions, the grid (named gridName, showing model) and, beside it, the
// grid's "Aggiungi riga", "Modifica riga" and "Elimina riga" (object names in names).
QGroupBox* gruppoRighe(QWidget* page, const QString& title, const QStringList& instructions, db::RowsModel* model,
                       const QString& gridName, QTableView*& grid, const std::array<QString, 3>& names,
                       std::array<QPushButton**, 3> buttons)
{
    auto* group = new QGroupBox(title, page);
    grid = griglia(group, gridName, model);
    auto* layout = new QGridLayout(group);
    int row = 0;
    // Each instruction takes a row of its own across both columns.
    for (const QString& text : instructions) {
        auto* label = new QLabel(text, group);
        label->setWordWrap(true);
        layout->addWidget(label, row++, 0, 1, 2);
    }
    // Example: two instructions take rows 0 and 1; the grid spans rows 2 to 5 of column 0 and the
    // buttons take rows 2, 3 and 4 of column 1.
    layout->addWidget(grid, row, 0, 4, 1);
    const QStringList captions = {u"Aggiungi riga"_s, u"Modifica riga"_s, u"Elimina riga"_s};
    for (int i = 0; i < 3; ++i) {
        *buttons[size_t(i)] = named(new QPushButton(captions.at(i), group), names[size_t(i)]);
        layout->addWidget(*buttons[size_t(i)], row + i, 1);
    }
    // Only the grid's column grows with the group.
    layout->setColumnStretch(0, 1);
    return group;
}

} // namespace

CorsiWidgets CorsiWidgets::build(QDialog* window)
{
    CorsiWidgets w;
    // Caption labels with no name, parented to the window and then placed by the layouts below.
    auto label = [window](const QString& text) { return new QLabel(text, window); };

    // Header
    auto* testata = new QGroupBox(u"Domanda e corso selezionati"_s, window);
    w.lblGrOpe = named(label({}), u"lblGrOpe"_s);
    w.lblOpe = named(label({}), u"lblOpe"_s);
    w.lblDenOpe = named(label({}), u"lblDenOpe"_s);
    w.lblProposta = named(label({}), u"lblProposta"_s);
    w.lblProvincia = named(label({}), u"lblProvincia"_s);
    w.lblPiano = named(label({}), u"lblPiano"_s);
    // lblCorso starts as " ---- "; the other value labels start empty.
    w.lblCorso = named(label(u" ---- "_s), u"lblCorso"_s);
    w.lblDenCorso = named(label({}), u"lblDenCorso"_s);
    for (QLabel* value :
         {w.lblGrOpe, w.lblOpe, w.lblDenOpe, w.lblProposta, w.lblProvincia, w.lblPiano, w.lblCorso, w.lblDenCorso}) {
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
    }
    w.lblDenCorso->setWordWrap(true);
    // Captions stand in column 0 with their values beside them; column 7 takes the spare width.
    auto* th = new QGridLayout(testata);
    th->addWidget(label(u"Operatore"_s), 0, 0);
    th->addWidget(w.lblGrOpe, 0, 1);
    th->addWidget(w.lblOpe, 0, 2);
    th->addWidget(w.lblDenOpe, 0, 3, 1, 5);
    th->addWidget(label(u"Domanda"_s), 1, 0);
    th->addWidget(w.lblProposta, 1, 1, 1, 2);
    th->addWidget(label(u"Prov."_s), 1, 3);
    th->addWidget(w.lblProvincia, 1, 4);
    th->addWidget(label(u"PFA"_s), 1, 5);
    th->addWidget(w.lblPiano, 1, 6);
    th->addWidget(label(u"Corso"_s), 2, 0);
    th->addWidget(w.lblCorso, 2, 1, 1, 2);
    th->addWidget(w.lblDenCorso, 2, 3, 1, 5);
    th->setColumnStretch(7, 1);

    for (size_t i = 0; i < w.comandi.size(); ++i) {
        // PulsantiComando is indexed by the slots of comandi, so it needs at least as many
        // entries; the navigation loop holds PulsantiNavigazione to the same rule.
        const Pulsante& p = PulsantiComando()[i];
        // Names and picture names are read as Latin-1, captions as UTF-8.
        QToolButton* b = shell::pulsanteImmagine(window, QString::fromLatin1(p.nome), QString::fromUtf8(p.testo),
                                                 QString::fromLatin1(p.immagine));
        b->setToolTip(QString::fromUtf8(p.testo));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The captions stay whole; the pages give way.
        b->setMinimumWidth(b->sizeHint().width());
        w.comandi[i] = b;
    }
    for (size_t i = 0; i < w.navigazione.size(); ++i) {
        const Pulsante& p = PulsantiNavigazione()[i];
        QToolButton* b = shell::pulsanteImmagine(window, QString::fromLatin1(p.nome), QString::fromUtf8(p.testo),
                                                 QString::fromLatin1(p.immagine));
        b->setToolTip(QString::fromUtf8(p.testo));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Navigation pictures are 24 by 24 pixels; command buttons keep the size pulsanteImmagine
        // gives.
        b->setIconSize(QSize(24, 24));
        w.navigazione[i] = b;
    }

    // Pages are added in order, so tab indexes run course 0, duration 1, estimate 2, priorities 3,
    // then the check list pages, the long texts and the rows.
    w.SSTab1 = named(new QTabWidget(window), u"SSTab1"_s);

    // Page 0: the course card
    auto* p0 = new QWidget(w.SSTab1);
    w.Shape37 = named(new QFrame(p0), u"Shape37"_s);
    w.Shape37->setFrameShape(QFrame::StyledPanel);
    w.Shape37->setFrameShadow(QFrame::Raised);
    // txtDenCorso lives inside the Shape37 frame; cmbQualifica_Click shows that frame when Altro
    // is chosen.
    w.txtDenCorso = named(new QLineEdit(w.Shape37), u"txtDenCorso"_s);
    w.txtDenCorso->setMaxLength(100);
    (new QHBoxLayout(w.Shape37))->addWidget(w.txtDenCorso);
    w.Shape37->layout()->setContentsMargins(2, 2, 2, 2);
    w.cmbQualifica = lista(p0, u"cmbQualifica"_s);
    w.chkIF_1 = named(new QCheckBox(u"Intervento formativo soggetto a particolari vincoli"_s, p0), u"chkIF_1"_s);
    // Presence takes up to 6 characters.
    w.txtPresenza = casella(p0, u"txtPresenza"_s, 6);
    auto* misure = new QGroupBox(u"Misura, linea intervento, azione"_s, p0);
    w.cmbAsse = lista(misure, u"cmbAsse"_s);
    w.cmbMisura = lista(misure, u"cmbMisura"_s);
    w.cmbAzione = lista(misure, u"cmbAzione"_s);
    auto* ml = new QGridLayout(misure);
    ml->addWidget(new QLabel(u"Asse Priorità"_s, misure), 0, 0);
    ml->addWidget(w.cmbAsse, 0, 1);
    ml->addWidget(new QLabel(u"Obiettivo Specifico"_s, misure), 1, 0);
    ml->addWidget(w.cmbMisura, 1, 1);
    ml->addWidget(new QLabel(u"Azione Attività"_s, misure), 2, 0);
    ml->addWidget(w.cmbAzione, 2, 1);
    ml->setColumnStretch(1, 1);
    w.cmbDest = lista(p0, u"cmbDest"_s);
    w.cmbScol = lista(p0, u"cmbScol"_s);
    w.cmbSetto = lista(p0, u"cmbSetto"_s);
    w.cmbCompa = lista(p0, u"cmbCompa"_s);
    auto* lblSetto = named(new QLabel(u"Settore"_s, p0), u"lblSetto"_s);
    auto* lblCompa = named(new QLabel(u"Comparto"_s, p0), u"lblCompa"_s);
    // Nothing stores the sector lists: they stay hidden.
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.cmbSetto, w.cmbCompa, lblSetto, lblCompa, w.cmbQualifica})
        hidden->hide();
    // The name frame and the hidden qualification list share columns 1 and 2 in rows 0 and 1;
    // column 2 and row 9 take the spare room.
    auto* g0 = new QGridLayout(p0);
    g0->addWidget(new QLabel(u"Denominazione del corso"_s, p0), 0, 0);
    g0->addWidget(w.Shape37, 0, 1, 1, 2);
    g0->addWidget(w.cmbQualifica, 1, 1, 1, 2);
    g0->addWidget(w.chkIF_1, 2, 0, 1, 3);
    g0->addWidget(new QLabel(u"Presenza minima obbligatoria richiesta dalla normativa"_s, p0), 3, 0);
    g0->addWidget(w.txtPresenza, 3, 1, Qt::AlignLeft);
    g0->addWidget(misure, 4, 0, 1, 3);
    g0->addWidget(new QLabel(u"Destinatari prevalenti"_s, p0), 5, 0);
    g0->addWidget(w.cmbDest, 5, 1, 1, 2);
    g0->addWidget(new QLabel(u"Scolarità degli allievi"_s, p0), 6, 0);
    g0->addWidget(w.cmbScol, 6, 1, 1, 2);
    g0->addWidget(lblSetto, 7, 0);
    g0->addWidget(w.cmbSetto, 7, 1, 1, 2);
    g0->addWidget(lblCompa, 8, 0);
    g0->addWidget(w.cmbCompa, 8, 1, 1, 2);
    g0->setColumnStretch(2, 1);
    g0->setRowStretch(9, 1);
    w.SSTab1->addTab(p0, u"Sez. 3.1 Corso"_s);

    // Page 1: duration, students, purpose and area
    auto* p1 = new QWidget(w.SSTab1);
    w.cmbCert = lista(p1, u"cmbCert"_s);
    // Duration takes up to 6 characters, FaD hours and students up to 5.
    w.txtDurataOre = casella(p1, u"txtDurataOre"_s, 6);
    w.txtDurataOreFaD = casella(p1, u"txtDurataOreFaD"_s, 5);
    w.txtNumAll = casella(p1, u"txtNumAll"_s, 5);
    auto* finalita = new QGroupBox(u"L'intervento è finalizzato a sostenere:"_s, p1);
    w.cmbFinalita = lista(finalita, u"cmbFinalita"_s);
    // SI and NO are separate check boxes; nothing here makes one clear the other.
    w.chkGISI = named(new QCheckBox(u"SI"_s, finalita), u"chkGISI"_s);
    w.chkGINO = named(new QCheckBox(u"NO"_s, finalita), u"chkGINO"_s);
    w.chkSLSI = named(new QCheckBox(u"SI"_s, finalita), u"chkSLSI"_s);
    w.chkSLNO = named(new QCheckBox(u"NO"_s, finalita), u"chkSLNO"_s);
    auto* fl = new QGridLayout(finalita);
    fl->addWidget(w.cmbFinalita, 0, 0, 1, 3);
    fl->addWidget(new QLabel(u"L'intervento è relativo alla: "_s, finalita), 1, 0, 1, 3);
    fl->addWidget(new QLabel(u"Gestione o Innovazione in campo ambientale?"_s, finalita), 2, 0);
    fl->addWidget(w.chkGISI, 2, 1);
    fl->addWidget(w.chkGINO, 2, 2);
    fl->addWidget(new QLabel(u"Sicurezza sul lavoro?"_s, finalita), 3, 0);
    fl->addWidget(w.chkSLSI, 3, 1);
    fl->addWidget(w.chkSLNO, 3, 2);
    // The question column takes the spare width, so the boxes line up at the right.
    fl->setColumnStretch(0, 1);
    w.cmbArea = lista(p1, u"cmbArea"_s);
    w.cmbSottoArea = lista(p1, u"cmbSottoArea"_s);
    auto* g1 = new QGridLayout(p1);
    g1->addWidget(new QLabel(u"Certificazione rilasciata"_s, p1), 0, 0);
    g1->addWidget(w.cmbCert, 0, 1, 1, 2);
    g1->addWidget(new QLabel(u"Durata complessiva del corso (ore)"_s, p1), 1, 0);
    g1->addWidget(w.txtDurataOre, 1, 1, Qt::AlignLeft);
    g1->addWidget(new QLabel(u"di cui in Formazione a Distanza (ore di FaD)"_s, p1), 2, 0);
    g1->addWidget(w.txtDurataOreFaD, 2, 1, Qt::AlignLeft);
    g1->addWidget(new QLabel(u"Numero totale degli allievi previsti"_s, p1), 3, 0);
    g1->addWidget(w.txtNumAll, 3, 1, Qt::AlignLeft);
    g1->addWidget(finalita, 4, 0, 1, 3);
    g1->addWidget(new QLabel(u"Area"_s, p1), 5, 0);
    g1->addWidget(w.cmbArea, 5, 1, 1, 2);
    g1->addWidget(new QLabel(u"SottoArea"_s, p1), 6, 0);
    g1->addWidget(w.cmbSottoArea, 6, 1, 1, 2);
    g1->setColumnStretch(2, 1);
    g1->setRowStretch(7, 1);
    w.SSTab1->addTab(p1, u"Sez. 3.1 Durata e allievi"_s);

    // Page 2: the cost estimate
    auto* p2 = new QWidget(w.SSTab1);
    auto* preventivo = new QGroupBox(u" PREVENTIVO DI SPESA DEL CORSO"_s, p2);
    // Parameter A1 takes up to 7 characters.
    w.txt11A1 = casella(preventivo, u"txt11A1"_s, 7);
    w.txt11Ore = casella(preventivo, u"txt11Ore"_s, 5);
    w.txt11C1 = casella(preventivo, u"txt11C1"_s, 4);
    // Copies of the duration and of the students: they take no key.
    w.txt11Ore->setReadOnly(true);
    w.txt11C1->setReadOnly(true);
    // The row total is a label, not a box.
    w.lbl11Tot = totale(preventivo, u"lbl11Tot"_s);
    // The transfer amount takes up to 9 characters, its students up to 4.
    w.txtSpesa1_10euro = casella(preventivo, u"txtSpesa1_10euro"_s, 9);
    w.txtSpesa1_10NumAll = casella(preventivo, u"txtSpesa1_10NumAll"_s, 4);
    w.lblSpesa1_10Tot = totale(preventivo, u"lblSpesa1_10Tot"_s);
    w.lblTot = totale(preventivo, u"lblTot"_s);
    auto* pl = new QGridLayout(preventivo);
    pl->addWidget(new QLabel(u"Parametro A1"_s, preventivo), 0, 1);
    pl->addWidget(new QLabel(u"Num. Ore"_s, preventivo), 0, 2);
    pl->addWidget(new QLabel(u"Valore Atteso (C1)"_s, preventivo), 0, 3);
    pl->addWidget(new QLabel(u"Totale"_s, preventivo), 0, 4);
    pl->addWidget(new QLabel(u"FORMAZIONE"_s, preventivo), 1, 0);
    pl->addWidget(w.txt11A1, 1, 1);
    pl->addWidget(w.txt11Ore, 1, 2);
    pl->addWidget(w.txt11C1, 1, 3);
    pl->addWidget(w.lbl11Tot, 1, 4);
    pl->addWidget(new QLabel(u"Importo"_s, preventivo), 2, 1);
    pl->addWidget(new QLabel(u"Allievi interessati"_s, preventivo), 2, 2);
    pl->addWidget(new QLabel(u"TRASFERTE DEGLI ALLIEVI"_s, preventivo), 3, 0);
    pl->addWidget(w.txtSpesa1_10euro, 3, 1);
    pl->addWidget(w.txtSpesa1_10NumAll, 3, 2);
    pl->addWidget(w.lblSpesa1_10Tot, 3, 4);
    // The grand total caption spans columns 0 to 3, right aligned against lblTot in column 4.
    pl->addWidget(new QLabel(u"Totale PREVENTIVO SPESE   E."_s, preventivo), 4, 0, 1, 4, Qt::AlignRight);
    pl->addWidget(w.lblTot, 4, 4);
    // Column 5 takes the spare width, so the figures stay packed at the left.
    pl->setColumnStretch(5, 1);
    pagina(w.SSTab1, p2, preventivo, u"Sez. 3.2"_s);

    // Page 3: priorities
    auto* p3 = new QWidget(w.SSTab1);
    auto* priorita = new QGroupBox(u"PRIORITA' TERRITORIALI"_s, p3);
    const char* const poc[] = {
        "Corsi rivolti a micro o piccole imprese committenti o a cooperative sociali",
        "Corsi sui temi del turismo, della cultura, dell'automotive, della riqualificazione edilizia, "
        "dell'edilizia a impatto zero o dei servizi per il benessere",
        "Lavoratori adulti o con bassa qualificazione pari almeno al 60% degli allievi ammissibili a rendiconto",
        "Corso di sensibilizzazione delle imprese sulle tematiche ambientali ed energetiche",
        "Corso a sostegno di tecnologie e prodotti innovativi in campo ambientale ed energetico",
    };
    auto* prl = new QVBoxLayout(priorita);
    // poc holds five captions indexed by chkPOC's slots, so chkPOC can have at most five; names
    // run chkPOC_0, chkPOC_1 and on.
    for (size_t i = 0; i < w.chkPOC.size(); ++i) {
        w.chkPOC[i] = named(new QCheckBox(QString::fromUtf8(poc[i]), priorita), u"chkPOC_"_s + QString::number(i));
        prl->addWidget(w.chkPOC[i]);
    }
    pagina(w.SSTab1, p3, priorita, u"Sez. 3.3 Priorità"_s);

    // Pages 4 to 7: the province check list
    for (size_t i = 0; i < w.Frm.size(); ++i) {
        auto* area = named(new QScrollArea(w.SSTab1), u"paginaChk_"_s + QString::number(i));
        // Not resizable: the frame keeps its own size and the area scrolls when the frame is
        // larger.
        area->setWidgetResizable(false);
        area->setFrameShape(QFrame::NoFrame);
        // Created without a parent; setWidget hands it to the scroll area.
        auto* frame = named(new QFrame, u"Frm_"_s + QString::number(i));
        // The grey Window colour shows only because the frame fills its own background.
        frame->setAutoFillBackground(true);
        QPalette grey = frame->palette();
        grey.setColor(QPalette::Window, QColor(224, 224, 224));
        frame->setPalette(grey);
        area->setWidget(frame);
        w.Frm[i] = frame;
        w.pagineChk[i] = area;
        // Example: i = 0 gives "Sez. 3.3 Requisiti", i = 1 gives "Requisiti (2)".
        w.SSTab1->addTab(area, i == 0 ? u"Sez. 3.3 Requisiti"_s : u"Requisiti ("_s + QString::number(i + 1) + u")"_s);
        // The check list opens the pages after the first as it needs them.
        w.SSTab1->setTabVisible(w.SSTab1->count() - 1, i == 0);
    }

    // Page 8: the long texts
    auto* p8 = new QWidget(w.SSTab1);
    auto* programma = new QGroupBox(u" PROGRAMMAZIONE DEL CORSO "_s, p8);
    w.txtMotivCorso = testoLungo(programma, u"txtMotivCorso"_s);
    w.txtConAzi = testoLungo(programma, u"txtConAzi"_s);
    w.txtProfIn = testoLungo(programma, u"txtProfIn"_s);
    w.cmdViewC = named(new QPushButton(u"Visualizza tutto il testo"_s, programma), u"cmdViewC"_s);
    w.cmdViewA = named(new QPushButton(u"Visualizza tutto il testo"_s, programma), u"cmdViewA"_s);
    w.cmdViewB = named(new QPushButton(u"Visualizza tutto il testo"_s, programma), u"cmdViewB"_s);
    auto* prg = new QGridLayout(programma);
    // Each text takes two grid rows: its caption across both columns, then its framed box with the
    // view button beside it at the top; hence rows 0, 2 and 4.
    const auto riga = [&](int row, const QString& caption, QPlainTextEdit* box, QPushButton* view,
                          const QString& shape) {
        auto* frame = named(new QFrame(programma), shape);
        frame->setFrameShape(QFrame::Box);
        auto* fl2 = new QHBoxLayout(frame);
        fl2->setContentsMargins(1, 1, 1, 1);
        fl2->addWidget(box);
        prg->addWidget(new QLabel(caption, programma), row, 0, 1, 2);
        prg->addWidget(frame, row + 1, 0);
        prg->addWidget(view, row + 1, 1, Qt::AlignTop);
    };
    // Each view button sits beside the box passed with it in the same call.
    riga(0, u"A - MOTIVAZIONE DEL CORSO."_s, w.txtMotivCorso, w.cmdViewC, u"Shape28"_s);
    riga(2, u"B - CONTENUTI"_s, w.txtConAzi, w.cmdViewA, u"Shape30"_s);
    riga(4, u"C - DESTINATARI"_s, w.txtProfIn, w.cmdViewB, u"Shape31"_s);
    // The box column grows; the button column keeps its width.
    prg->setColumnStretch(0, 1);
    pagina(w.SSTab1, p8, programma, u"Programmazione"_s);

    // Page 9: itinerary and tools
    auto* p9 = new QWidget(w.SSTab1);
    // Both models are parented to the window, so they last as long as it.
    w.righeIter = new db::RowsModel(window);
    auto* iter = gruppoRighe(p9, u"D - Descrizione iter formativo proposto"_s,
                             {u"(Specificare quali contenuti formativi saranno trattati, con la relativa  "
                              u"quantificazione in ore, distinte secondo il seguente schema)"_s,
                              u"-Fabbisogni formativi per acquisire le competenze"_s},
                             w.righeIter, u"GrdIter"_s, w.GrdIter, {u"cmdInsIter"_s, u"cmdModIter"_s, u"cmdCancIter"_s},
                             {&w.cmdInsIter, &w.cmdModIter, &w.cmdCancIter});
    w.righeStrum = new db::RowsModel(window);
    auto* strum =
        gruppoRighe(p9, u"E - Descrizione strumenti utilizzati nel percorso formativo"_s,
                    {u" (Specificare i macchinari, le attrezzature ed il software il materiale "
                     u"didattico, ad. es. dispense, che  saranno resi disponibili presso le sedi in cui "
                     u"il corso sarà  svolto, indicandone le caratteristiche e la quantità "_s +
                     u"pro capite)"_s},
                    w.righeStrum, u"GrdStrum"_s, w.GrdStrum, {u"cmdInsStru"_s, u"cmdModStru"_s, u"cmdCancStru"_s},
                    {&w.cmdInsStru, &w.cmdModStru, &w.cmdCancStru});
    auto* g9 = new QVBoxLayout(p9);
    // Equal stretch splits the page height evenly between the two grids.
    g9->addWidget(iter, 1);
    g9->addWidget(strum, 1);
    w.SSTab1->addTab(p9, u"Sez. 3.4 Iter formativo"_s);

    // The window: header and moves above, pages in the middle, commands at the right.
    auto* mosse = new QHBoxLayout;
    for (QToolButton* b : w.navigazione)
        mosse->addWidget(b);
    mosse->addStretch();
    auto* comandi = new QVBoxLayout;
    for (QToolButton* b : w.comandi)
        comandi->addWidget(b);
    comandi->addStretch();
    auto* centro = new QHBoxLayout;
    centro->addWidget(w.SSTab1, 1);
    centro->addLayout(comandi);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(testata);
    layout->addLayout(mosse);
    // Only the middle row grows with the window.
    layout->addLayout(centro, 1);
    // Returned by value; the copy holds pointers only, and the widgets stay with the window.
    return w;
}

} // namespace courses
