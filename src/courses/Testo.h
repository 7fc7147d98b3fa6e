#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace courses {

// What the course window and the long-text dialog hand each other: the text and its caret, the
// title, the number of lines (70 characters each) and the mode, "READWRITE" or "READ".
struct ScambioTesto {
    QString testo;
    int selStart = 0;
    QString titolo;
    int righe = 0;
    QString modo;
};

// The length the dialog's limit counts: every character, a line break as two.
qsizetype LunghezzaTesto(const QString& text);
// The text after an edit turned before into after, kept within limit: of what the edit inserted only
// the characters that fit stay; a text already longer than limit may shrink but never grow.
QString LimitaTesto(const QString& before, const QString& after, qsizetype limit);

// "Testo Descrittivo": a long text of a course in full, editable ("READWRITE") or shown ("READ").
// "Conferma" puts the edited text into the exchange with the caret at 0; "Annulla" leaves it as given.
class Testo : public QDialog {
    Q_OBJECT
public:
    Testo(ScambioTesto& scambio, QWidget* parent = nullptr);

    static constexpr int HelpTopic = 6000;
    static constexpr int CaratteriPerRiga = 70;

    void cmdConfTesto_Click();
    void cmAnnTesto_Click();

private:
    void txtTesto_Change();

    ScambioTesto& m_scambio;
    QLabel* m_lblTesto = nullptr;
    QLabel* m_lblMaxRighe = nullptr;
    QLabel* m_lblNonModif = nullptr;
    QPlainTextEdit* m_txtTesto = nullptr;
    QPushButton* m_cmdConfTesto = nullptr;
    QPushButton* m_cmAnnTesto = nullptr;
    QString m_ultimo;
    bool m_limitando = false;
};

} // namespace courses
