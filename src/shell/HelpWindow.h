#pragma once

#include <QDialog>

class QTextBrowser;

namespace shell {

// The help window: the HTML help file shown at the anchor named by the topic number.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    static QString windowName() { return QStringLiteral("frmAiuto"); }

    HelpWindow(const QString& helpFile, int topic, QWidget* parent = nullptr);
    int topic() const { return m_topic; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextBrowser* m_browser;
    int m_topic;
};

} // namespace shell
