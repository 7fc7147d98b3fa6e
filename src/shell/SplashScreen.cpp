/*
 * Builds all of the splash content in the constructor: a scaled picture beside two title lines,
 * two plain horizontal rules, and the version label aligned right at the bottom. Nothing is
 * changed after construction.
 */
#include "shell/SplashScreen.h"

#include "shell/Immagini.h"
#include "shell/Version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // With delete-on-close off, closing the splash only hides it, and the widget stays with its
    // parent or holder.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Auto-fill must be on for the palette's window brush to be painted behind the child widgets.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setBrush(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
    ground.setColor(QPalette::WindowText, Qt::white);
    setPalette(ground);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);

    auto* top = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(Immagini::picture(QStringLiteral("imgPianoArea")).scaled(72, 72));
    top->addWidget(picture);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Piani Formativi di Area "), this);
    QFont big = title->font();
    big.setPointSize(20);
    big.setBold(true);
    title->setFont(big);
    titles->addWidget(title);
    auto* year = new QLabel(QStringLiteral("2016"), this);
    QFont yearFont = big;
    yearFont.setPointSize(28);
    year->setFont(yearFont);
    titles->addWidget(year);
    top->addLayout(titles);
    layout->addLayout(top);

    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        // The rules take the same palette, so their plain lines are drawn in the white text colour
        // set above.
        line->setPalette(ground);
        layout->addWidget(line);
    }

    m_lblVer = new QLabel(this);
    m_lblVer->setObjectName(QStringLiteral("lblVer"));
    m_lblVer->setText(QStringLiteral("Ver. ") + versioneProgramma());
    m_lblVer->setAlignment(Qt::AlignRight);
    layout->addWidget(m_lblVer);
    resize(460, 200);
}

} // namespace shell
