/*
 * Shows the help file in a text browser and, once the window appears, scrolls to the anchor named
 * by the topic number. Its single Chiudi button rejects the dialog.
 */
#include "shell/HelpWindow.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

HelpWindow::HelpWindow(const QString& helpFile, int topic, QWidget* parent)
    : QDialog(parent)
    , m_browser(new QTextBrowser(this))
    , m_topic(topic)
{
    setObjectName(windowName());
    setWindowTitle(QStringLiteral("Aiuto"));
    resize(640, 480);
    m_browser->setObjectName(QStringLiteral("txtAiuto"));
    m_browser->setOpenExternalLinks(true);
    // The file is loaded as a local-file URL. Links that leave it are opened outside the window,
    // since setOpenExternalLinks is on.
    m_browser->setSource(QUrl::fromLocalFile(helpFile));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The anchor can be reached only once the text is laid out at the window's size.
    QTimer::singleShot(0, this, [this] { m_browser->scrollToAnchor(QString::number(m_topic)); });
}

} // namespace shell
