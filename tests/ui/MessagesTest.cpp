#include "ScriptedMessages.h"

#include "ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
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

} // namespace
