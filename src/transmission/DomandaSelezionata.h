#pragma once

class QWidget;

namespace transmission {

// The frame "Domanda selezionata" of the final-submission windows: operator group, code and name,
// application number and province abbreviation of the current application.
QWidget* domandaSelezionata(QWidget* parent);

} // namespace transmission
