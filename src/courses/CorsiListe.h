#pragma once

#include "courses/CorsiWidgets.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;

namespace courses {

// The twelve reference lists of the course window and their cascade: choosing an axis rebuilds the
// measures, a measure the actions, an action the recipients and schooling levels (holding a new
// course to the action the application's courses use), a sector its sub-sectors, an area its
// sub-areas; a qualification names the course. A choice made by the program behaves as the user's.
// A list that cannot be read offers Retry or Cancel under its filler's name; Cancel ends the program.
class CorsiListe : public QObject {
    Q_OBJECT
public:
    // nuovoCorso tells whether the course on screen is new (the action rule applies only then).
    CorsiListe(CorsiWidgets& w, std::function<bool()> nuovoCorso, QWidget* window);

    // Every list, in the order the window fills them when it loads.
    void caricaTutte();

    // The program's choices, followed by the list's own behaviour. By item data (the code) or by
    // position. A code that is no item leaves the list without a choice.
    void scegliCodice(QComboBox* list, const QString& code);
    void scegliIndice(QComboBox* list, int index);
    // A stored course's value: its list item ("code  description", chosen by the code) or its whole
    // text. A value the list no longer offers is added as an item of its own and chosen, so the course
    // shows and keeps what it stores; false then.
    bool mostraVoce(QComboBox* list, const QString& item);
    bool mostraTesto(QComboBox* list, const QString& text);
    // Empties the list down to its empty item, chosen.
    void svuota(QComboBox* list);

    void cmbAsse_Click();
    void cmbMisura_Click();
    void cmbAzione_Click();
    void cmbSetto_Click();
    void cmbArea_Click();
    void cmbQualifica_Click();

private:
    void clic(QComboBox* list);
    void aggiungiScelta(QComboBox* list, const QString& text, const QVariant& code);

    CorsiWidgets& m_w;
    std::function<bool()> m_nuovoCorso;
    QWidget* m_window;
};

} // namespace courses
