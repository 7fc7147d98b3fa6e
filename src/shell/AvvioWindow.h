#pragma once

#include <QWidget>

class QLabel;

namespace shell {

// The start-up window: hidden through the start-up, shown by the reference-table loaders and the
// first installation while they work, with their progress in its labels.
class AvvioWindow : public QWidget {
    Q_OBJECT
public:
    explicit AvvioWindow(QWidget* parent = nullptr);

    QLabel* lblTitolo() const { return m_lblTitolo; }
    QLabel* lblFile() const { return m_lblFile; }
    QLabel* lblTabe() const { return m_lblTabe; }
    QLabel* lblNRec() const { return m_lblNRec; }

signals:
    // The window has just been shown: it takes the splash window's place.
    void mostrata();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_lblTitolo;
    QLabel* m_lblFile;
    QLabel* m_lblTabe;
    QLabel* m_lblNRec;
};

} // namespace shell
