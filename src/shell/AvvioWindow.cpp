/*
 * Builds the start-up window: a title, a wait line and three labels for the file, table and record
 * number. The three labels and the title are kept as members, so loaders can write their progress
 * through the accessors. The background brush is the imgSfondoForm picture, set in the palette.
 * Every show emits mostrata.
 */
#include "shell/AvvioWindow.h"

#include "shell/Immagini.h"

#include <QGridLayout>
#include <QLabel>

namespace shell {

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

AvvioWindow::AvvioWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Avvio"));
    setWindowTitle(QStringLiteral("  Installazione"));
    // Auto-fill is needed for the palette's Window brush to paint the picture as background.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setBrush(QPalette::Window, QBrush(Immagini::picture(QStringLiteral("imgSfondoForm"))));
    setPalette(ground);

    auto* grid = new QGridLayout(this);
    m_lblTitolo = label(this, QStringLiteral("lblTitolo"), QStringLiteral("INSTALLAZIONE"));
    QFont titleFont = m_lblTitolo->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    m_lblTitolo->setFont(titleFont);
    m_lblTitolo->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_lblTitolo, 0, 0, 1, 2);
    auto* attendere = label(this, QStringLiteral("Label4"), QStringLiteral("Attendere ...."));
    attendere->setAlignment(Qt::AlignCenter);
    grid->addWidget(attendere, 1, 0, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Label2"), QStringLiteral("file:")), 2, 0);
    m_lblFile = label(this, QStringLiteral("lblFile"), QString());
    // A long path must not widen the window past the screen.
    m_lblFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(m_lblFile, 2, 1);
    grid->addWidget(label(this, QStringLiteral("Label3"), QStringLiteral("tabella:")), 3, 0);
    m_lblTabe = label(this, QStringLiteral("lblTabe"), QString());
    grid->addWidget(m_lblTabe, 3, 1);
    grid->addWidget(label(this, QStringLiteral("Label6"), QStringLiteral("Record   N° :")), 4, 0);
    m_lblNRec = label(this, QStringLiteral("lblNRec"), QString());
    grid->addWidget(m_lblNRec, 4, 1);
    // Column 1 takes the spare width, so the values get the room left over by their captions. 420
    // by 180 is only the starting size.
    grid->setColumnStretch(1, 1);
    resize(420, 180);
}

void AvvioWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Emitted after the base handling on every show, not only the first.
    emit mostrata();
}

} // namespace shell
