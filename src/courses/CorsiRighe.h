#pragma once

#include "courses/CourseRows.h"

#include <QObject>

#include <functional>

class QPushButton;
class QTableView;
class QWidget;

namespace db {
class RowsModel;
}

namespace courses {

// One grid of the course window, the itinerary or the tools, with its "Aggiungi riga", "Modifica
// riga" and "Elimina riga": rows are asked for through a chain of one-line prompts and stored at
// once, apart from the course card.
class CorsiRighe : public QObject {
    Q_OBJECT
public:
    // What the grid needs of its window.
    struct Finestra {
        std::function<CourseKey()> chiave;    // the course on screen
        std::function<bool()> nuovoCorso;     // a new course not stored yet
        std::function<bool()> inserisciCorso; // stores the new course first (its checks included)
        std::function<void()> mostraCorso;    // shows the course on screen again
        std::function<void()> chiudi;         // closes the window
    };

    CorsiRighe(TipoRighe tipo, QTableView* grid, db::RowsModel* model, QPushButton* add, QPushButton* edit,
               QPushButton* remove, Finestra finestra, QWidget* window);

    // Shows the course's rows, the row numbered progre current (the first when none).
    void carica(qint64 progre = 0);
    void svuota();

    void cmdIns_Click();
    void cmdMod_Click();
    void cmdCanc_Click();

private:
    // The answers of the prompt chain; nothing when the user gave it up.
    std::optional<Riga> chiedi(const Riga& attuale, bool modifica);
    std::optional<QString> descrizione(const QString& attuale, bool modifica);
    std::optional<double> numero(const QString& prompt, const QString& attuale, bool vuotoAnnulla);
    void InsNew();
    QString titolo() const;
    // The grid's current row, or -1 after the message for an empty grid or no row chosen.
    int rigaScelta(const QString& nessuna, const QString& scegli, const QString& title);

    TipoRighe m_tipo;
    QTableView* m_grid;
    db::RowsModel* m_model;
    Finestra m_finestra;
    QWidget* m_window;
};

} // namespace courses
