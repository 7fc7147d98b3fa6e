#include "ui/Messages.h"

#include "ui/Modal.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>

namespace ui {

namespace {

QMessageBox::StandardButton toStandard(Button button)
{
    switch (button) {
    case Button::Ok: return QMessageBox::Ok;
    case Button::Cancel: return QMessageBox::Cancel;
    case Button::Yes: return QMessageBox::Yes;
    case Button::No: return QMessageBox::No;
    case Button::Retry: return QMessageBox::Retry;
    case Button::Abort: return QMessageBox::Abort;
    case Button::Ignore: return QMessageBox::Ignore;
    case Button::None: break;
    }
    return QMessageBox::NoButton;
}

Button fromStandard(int button)
{
    switch (button) {
    case QMessageBox::Ok: return Button::Ok;
    case QMessageBox::Cancel: return Button::Cancel;
    case QMessageBox::Yes: return Button::Yes;
    case QMessageBox::No: return Button::No;
    case QMessageBox::Retry: return Button::Retry;
    case QMessageBox::Abort: return Button::Abort;
    case QMessageBox::Ignore: return Button::Ignore;
    default: return Button::None;
    }
}

QMessageBox::StandardButtons toStandard(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toStandard(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A message box that keeps to its screen: a text taller than the screen leaves room for (a reply of
// the central service shown whole, for one) scrolls inside the box, whose buttons stay in reach.
class BoxWithinScreen final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!m_titleRoom)
            reserveTitleRoom();
        // QMessageBox sizes itself to its whole text here, and to the room reserved for the title.
        QMessageBox::showEvent(event);
        if (!m_scroll && height() > roomFor(*this).height())
            scrollText();
        else
            fitToScreen(*this);
    }

    bool event(QEvent* event) override
    {
        // Once the text scrolls the box keeps the size given it; QMessageBox would grow it to the text again.
        if (m_scroll && event->type() == QEvent::LayoutRequest)
            return QDialog::event(event);
        return QMessageBox::event(event);
    }

private:
    // The title bar also holds the window's icon and buttons, in the window manager's (often bold)
    // font: a box sized to a short text cuts its title in the middle. The width the title needs goes
    // into the layout, which QMessageBox measures each time it sizes itself; resizing the box after
    // it has done so would only start it again, without end. A title wider than the screen is cut
    // short here, as the title bar would cut it, so that QMessageBox does not widen the box for it.
    void reserveTitleRoom()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        QFont font = QApplication::font();
        font.setBold(true);
        const QFontMetrics metrics(font);
        const int besideTitle = TitleBarLines * metrics.height();
        const int widest = qMin(roomFor(*this).width(), widestBox());
        const QString title = metrics.elidedText(windowTitle(), Qt::ElideRight, widest - besideTitle);
        if (title != windowTitle())
            setWindowTitle(title);
        const int wanted = qMin(metrics.horizontalAdvance(title) + besideTitle, widest);
        const QMargins margins = contentsMargins() + grid->contentsMargins();
        const int room = wanted - margins.left() - margins.right();
        if (room <= 0)
            return;
        m_titleRoom = new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->addItem(m_titleRoom, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Room beside the title for the icon and three buttons, in lines of text.
    static constexpr int TitleBarLines = 8;

    // QMessageBox never grows wider than this (a whole screen up to 1024 pixels, else 480 less than the
    // screen and at most 1000): room reserved past it would push the buttons out of the box.
    int widestBox() const
    {
        const int screenWidth = screenArea(*this).width();
        return screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
    }

    void scrollText()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const int index = grid && label ? grid->indexOf(label) : -1;
        if (index < 0)
            return;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        grid->removeWidget(label);
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("scrollTesto"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(true);
        m_scroll->setWidget(label);
        grid->addWidget(m_scroll, row, column, rows, columns);
        const QSize room = roomFor(*this);
        setFixedSize(qMin(width() + m_scroll->verticalScrollBar()->sizeHint().width(), room.width()), room.height());
        m_scroll->show();
        fitToScreen(*this);
    }

    QScrollArea* m_scroll = nullptr;
    QSpacerItem* m_titleRoom = nullptr;
};

class BoxMessages final : public Messages {
public:
    Button show(Icon icon, const QString& title, const QString& text, Buttons buttons, Button defaultButton) override
    {
        BoxWithinScreen box(toStandard(icon), title, text, toStandard(buttons), QApplication::activeWindow());
        // The program's messages are plain text, whatever a value in them looks like.
        box.setTextFormat(Qt::PlainText);
        if (defaultButton != Button::None)
            box.setDefaultButton(toStandard(defaultButton));
        // The box waits for the user: over a command's hourglass it shows the normal pointer, and the
        // hourglass comes back once the box is answered.
        const QCursor* pointer = QGuiApplication::overrideCursor();
        const bool busy = pointer && pointer->shape() != Qt::ArrowCursor;
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        const int answer = box.exec();
        if (busy)
            QGuiApplication::restoreOverrideCursor();
        return fromStandard(answer);
    }
};

std::unique_ptr<Messages>& current()
{
    static std::unique_ptr<Messages> messages = std::make_unique<BoxMessages>();
    return messages;
}

bool g_beep = true;

} // namespace

Messages& Messages::instance()
{
    return *current();
}

void Messages::install(std::unique_ptr<Messages> messages)
{
    current() = messages ? std::move(messages) : std::make_unique<BoxMessages>();
}

QString Messages::programTitle()
{
    return QStringLiteral("ORVANTESKAL");
}

Button msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, Button defaultButton)
{
    countModalOpened();
    return Messages::instance().show(icon, title.isEmpty() ? Messages::programTitle() : title, text, buttons,
                                     defaultButton);
}

void beep()
{
    if (g_beep)
        QApplication::beep();
}

void setBeepEnabled(bool enabled)
{
    g_beep = enabled;
}

} // namespace ui
