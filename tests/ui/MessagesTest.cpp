#include "ScriptedMessages.h"

#include "ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A box waits for the user: over a command's hourglass it shows the normal pointer, and the hourglass
// comes back once the box is answered.
TEST(MessagesTest, ABoxWaitingForAnAnswerShowsTheNormalPointer)
{
    ui::Messages::install(nullptr);
    bool seen = false;
    Qt::CursorShape duringBox = Qt::WaitCursor;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        const QCursor* pointer = QGuiApplication::overrideCursor();
        duringBox = pointer ? pointer->shape() : Qt::ArrowCursor;
        box->button(QMessageBox::Yes)->click();
    });
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const ui::Button answer = ui::msgBox(QStringLiteral("Sovrascriverlo?"), ui::Buttons::YesNo);
    const QCursor* after = QGuiApplication::overrideCursor();
    const Qt::CursorShape afterBox = after ? after->shape() : Qt::ArrowCursor;
    QGuiApplication::restoreOverrideCursor();
    test::installFailingMessages();

    EXPECT_EQ(answer, ui::Button::Yes);
    EXPECT_TRUE(seen);
    EXPECT_EQ(duringBox, Qt::ArrowCursor);
    EXPECT_EQ(afterBox, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A short text does not make the box so narrow that the window manager cuts its title: the title
// fits beside the icon and buttons of the title bar, and a title wider than the screen stays within it.
TEST(MessagesTest, ABoxIsWideEnoughForItsTitle)
{
    ui::Messages::install(nullptr);
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (const QString& title : {QStringLiteral("Inserimento corso"), QStringLiteral("Duplicazione corso"),
                                 QStringLiteral("Titolo lunghissimo ").repeated(30)}) {
        SCOPED_TRACE(title.left(40).toStdString());
        int width = 0;
        int room = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            room = box->screen()->availableGeometry().width();
            EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()));
            box->button(QMessageBox::Ok)->click();
        });
        ui::msgBox(QStringLiteral("Fatto."), ui::Buttons::Ok, ui::Icon::None, title);
        // Three buttons and the icon of a title bar take at least a hundred pixels beside the title.
        EXPECT_GE(width, qMin(metrics.horizontalAdvance(title) + 100, room - 50));
    }
    test::installFailingMessages();
}

} // namespace
