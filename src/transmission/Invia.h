#pragma once

#include <QDialog>

namespace transmission {

// The introductory window of the final print and transmission: lists the operations ahead and
// leads to the transmission dialog Trasmis.
class Invia : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 9000;

    explicit Invia(QWidget* parent = nullptr);

    void cmdConf_Click();
    void cmdAnnul_Click();
};

} // namespace transmission
