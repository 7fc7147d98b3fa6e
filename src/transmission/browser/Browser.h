#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWebEngineCertificateError;
class QWebEngineProfile;
class QWebEngineView;

namespace transmission {

// The support request window: "Accedi" archives the database and opens the central service's support
// form, filled with the request's details, in an embedded browser; the user completes the form and
// sends it, with the archive, from the page. The web engine starts only when the form is first opened,
// so the window opens (and closes) without it.
class Browser : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 7100;

    explicit Browser(QWidget* parent = nullptr);
    ~Browser() override;

    void Command2_Click();
    void Command1_Click();

    // The embedded browser; null until the form is first opened.
    QWebEngineView* WebBrowser1() const { return m_view; }
    // The texts describing this computer, made when the window opens.
    QString testoSistema() const { return m_sistema; }
    QString testoBrowser() const { return m_browser; }

private:
    void ApriModuloAssistenza(const QUrl& url);
    bool creaBrowser();
    void erroreCertificato(const QWebEngineCertificateError& error);
    void menuContestuale(const QPoint& pos);

    QLabel* m_label1;
    QPushButton* m_command2;
    QPushButton* m_command1;
    QVBoxLayout* m_spazioBrowser;
    QWebEngineProfile* m_profile = nullptr;
    QWebEngineView* m_view = nullptr;
    QString m_sistema;
    QString m_browser;
};

} // namespace transmission
