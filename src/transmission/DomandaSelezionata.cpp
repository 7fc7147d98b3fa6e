/*
 * Builds the read-only group box that shows which application is current. Every value is read once
 * from the shared shell state when the frame is built, so the labels do not follow later changes
 * to that state. The operator name spans three grid columns, and each value label carries an
 * object name that findChild can look it up by.
 */
#include "transmission/DomandaSelezionata.h"

#include "shell/LookUps.h"
#include "shell/State.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace transmission {

namespace {

// Each value is a sunken panel, which sets it apart from the plain captions "Domanda" and "Prov."
// placed next to it.
QLabel* etichetta(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

QWidget* domandaSelezionata(QWidget* parent)
{
    const shell::State& s = shell::state();
    auto* frame = new QGroupBox(u"Domanda selezionata"_s, parent);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(etichetta(u"lblGrOpePres"_s, s.gGrupOpe, frame), 0, 0);
    grid->addWidget(etichetta(u"lblOpePres"_s, s.gOperatore.trimmed(), frame), 0, 1);
    grid->addWidget(etichetta(u"lblDenOpePres"_s, s.gDenominazioneOP, frame), 0, 2, 1, 3);
    grid->addWidget(new QLabel(u"Domanda"_s, frame), 1, 0);
    grid->addWidget(etichetta(u"lblProposta"_s, QString::number(s.gNumDoma), frame), 1, 1);
    grid->addWidget(new QLabel(u"Prov."_s, frame), 1, 2);
    grid->addWidget(etichetta(u"lblProv"_s, shell::RecuperaSigProv(s.gProv), frame), 1, 3);
    return frame;
}

} // namespace transmission
