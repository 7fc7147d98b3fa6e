#include "ScriptedMessages.h"

#include "ui/Messages.h"
#include "ui/WindowFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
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
// fits beside the icon and buttons of the title bar. A title wider than the widest box is cut with an
// ellipsis to what fits, and the box with its buttons stays within the screen.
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
        QString shownTitle;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            room = box->screen()->availableGeometry().width();
            shownTitle = box->windowTitle();
            // Room kept for the title must not push the buttons out of the box.
            for (QAbstractButton* button : box->buttons())
                EXPECT_TRUE(box->rect().contains(QRect(button->mapTo(box, QPoint()), button->size())));
            EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()));
            box->button(QMessageBox::Ok)->click();
        });
        ui::msgBox(QStringLiteral("Fatto."), ui::Buttons::Ok, ui::Icon::None, title);
        // Three buttons and the icon of a title bar take at least a hundred pixels beside the title; a
        // title wider than the screen gets the widest box QMessageBox makes (the whole of a screen up to
        // 1024 pixels, else 480 less than the screen and at most 1000).
        const int widest = room <= 1024 ? room : qMin(room - 480, 1000);
        EXPECT_GE(width, qMin(metrics.horizontalAdvance(title) + 100, widest - 50));
        EXPECT_LE(width, widest);
        // Only a title that cannot fit is cut, and then with the ellipsis.
        const bool fits = metrics.horizontalAdvance(title) + 100 < widest - 50;
        EXPECT_EQ(shownTitle == title, fits);
        // What is shown of the title fits the box: the title bar does not cut it again.
        EXPECT_LE(metrics.horizontalAdvance(shownTitle), width);
        if (!fits) {
            EXPECT_TRUE(shownTitle.endsWith(QChar(0x2026)));
            EXPECT_TRUE(title.startsWith(shownTitle.chopped(1).trimmed()));
        }
    }
    test::installFailingMessages();
}

// A box whose title is wider than its text settles at the size it opens with: nothing resizes it while
// it waits for the user, and a click on its button answers it. So does a box under a title wider than
// the screen, and one whose text is taller than the screen, which scrolls.
TEST(MessagesTest, ABoxSettlesAndAnswersAClick)
{
    ui::Messages::install(nullptr);
    // A box that lays itself out again and again without changing size burns the processor as surely
    // as one that resizes: both are counted.
    struct EventCounter : QObject {
        int resizes = 0;
        int layoutRequests = 0;
        QElapsedTimer sinceLast; // since the last event counted, or since the box was first watched
        int quietTicks = 0;      // turns of the settle timer once that has been long enough
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Resize)
                ++resizes;
            else if (event->type() == QEvent::LayoutRequest)
                ++layoutRequests;
            else
                return false;
            sinceLast.restart();
            quietTicks = 0;
            return false;
        }
    };
    const QString nessunCorso = QStringLiteral(" Nessun corso \r\n Vuoi inserirne uno ? ");
    const struct {
        QString title;
        QString text;
        bool scrolls;
    } cases[] = {
        {QStringLiteral("Corsi proposti nel piano formativo"), nessunCorso, false},
        {QStringLiteral("Titolo lunghissimo ").repeated(30), nessunCorso, false},
        {QStringLiteral("Corsi proposti nel piano formativo"),
         QStringLiteral("Riga della pagina restituita dal servizio\n").repeated(150), true},
        // One line more than the screen holds: the least text that must scroll.
        {QStringLiteral("Errore restituito dal Server"),
         QStringLiteral("Riga\n").repeated(QGuiApplication::primaryScreen()->availableGeometry().height() /
                                               QFontMetrics(QApplication::font()).lineSpacing() +
                                           1),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.title.left(40) + c.text.left(20)).toStdString());
        EventCounter counter;
        QPointer<QMessageBox> box;
        int openWidth = 0;
        int settledWidth = 0;
        int widthAtAnswer = 0;
        int resizesWhileWaiting = -1;
        int layoutRequestsWhileWaiting = -1;
        bool scrolls = false;
        int height = 0;
        int room = 0;
        QElapsedTimer sinceOpen;
        QTimer::singleShot(0, [&] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            box->installEventFilter(&counter);
            openWidth = box->width();
            counter.sinceLast.start();
            sinceOpen.start();
        });
        const auto answerAfterWatching = [&] {
            ASSERT_TRUE(box);
            resizesWhileWaiting = counter.resizes;
            layoutRequestsWhileWaiting = counter.layoutRequests;
            widthAtAnswer = box->width();
            scrolls = box->findChild<QScrollArea*>() != nullptr;
            height = box->height();
            room = ui::roomFor(*box).height();
            EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()));
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        };
        // Let it settle: the quiet is measured from the last resize or layout request the box received,
        // long enough for a sanitized build among a whole parallel suite, where a second layout pass can
        // come a fifth of a second after the first. The quiet must also have let the event loop turn: a
        // first paint of a long text can hold the loop for a second, and a layout request posted while it
        // painted arrives only after it. A box that never goes quiet is watched after a few seconds all
        // the same, and fails. Then it is watched for half a second before the answer.
        constexpr qint64 QuietMs = 600;
        constexpr int QuietTicks = 3;
        constexpr qint64 CapMs = 5000;
        QTimer settle;
        settle.setInterval(20);
        QObject::connect(&settle, &QTimer::timeout, [&] {
            if (!sinceOpen.isValid())
                return;
            if (counter.sinceLast.elapsed() >= QuietMs)
                ++counter.quietTicks;
            if (box && counter.quietTicks < QuietTicks && sinceOpen.elapsed() < CapMs)
                return;
            settle.stop();
            if (!box)
                return;
            counter.resizes = counter.layoutRequests = 0;
            settledWidth = box->width();
            QTimer::singleShot(500, answerAfterWatching);
        });
        settle.start();
        // A box the click did not answer is closed, so that the test fails instead of hanging.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->done(QMessageBox::Cancel);
        });
        watchdog.start(CapMs + 15000);
        const ui::Button answer = ui::msgBox(c.text, ui::Buttons::YesNo, ui::Icon::Information, c.title);
        EXPECT_EQ(answer, ui::Button::No);
        EXPECT_EQ(resizesWhileWaiting, 0);
        EXPECT_EQ(layoutRequestsWhileWaiting, 0);
        EXPECT_EQ(widthAtAnswer, settledWidth);
        EXPECT_EQ(settledWidth, openWidth);
        EXPECT_EQ(scrolls, c.scrolls);
        // A text that scrolls gets the whole height the screen leaves; a short one only what it needs.
        if (c.scrolls)
            EXPECT_EQ(height, room);
        else
            EXPECT_LT(height, room / 2);
    }
    test::installFailingMessages();
}

// Each set of buttons shows just its buttons, each answering for itself when clicked; each icon and the
// default button are the ones asked for, and a box without a title takes the program's.
TEST(MessagesTest, EachBoxShowsTheButtonsIconAndTitleAskedFor)
{
    ui::Messages::install(nullptr);
    using B = ui::Button;
    const struct {
        ui::Buttons buttons;
        QList<std::pair<B, QMessageBox::StandardButton>> shown;
    } sets[] = {
        {ui::Buttons::Ok, {{B::Ok, QMessageBox::Ok}}},
        {ui::Buttons::OkCancel, {{B::Ok, QMessageBox::Ok}, {B::Cancel, QMessageBox::Cancel}}},
        {ui::Buttons::YesNo, {{B::Yes, QMessageBox::Yes}, {B::No, QMessageBox::No}}},
        {ui::Buttons::YesNoCancel,
         {{B::Yes, QMessageBox::Yes}, {B::No, QMessageBox::No}, {B::Cancel, QMessageBox::Cancel}}},
        {ui::Buttons::RetryCancel, {{B::Retry, QMessageBox::Retry}, {B::Cancel, QMessageBox::Cancel}}},
        {ui::Buttons::AbortRetryIgnore,
         {{B::Abort, QMessageBox::Abort}, {B::Retry, QMessageBox::Retry}, {B::Ignore, QMessageBox::Ignore}}},
    };
    const std::pair<ui::Icon, QMessageBox::Icon> icons[] = {
        {ui::Icon::None, QMessageBox::NoIcon},         {ui::Icon::Information, QMessageBox::Information},
        {ui::Icon::Exclamation, QMessageBox::Warning}, {ui::Icon::Critical, QMessageBox::Critical},
        {ui::Icon::Question, QMessageBox::Question},
    };
    int round = 0;
    for (const auto& set : sets) {
        QMessageBox::StandardButtons all;
        for (const auto& [button, standard] : set.shown)
            all |= standard;
        for (const auto& [button, standard] : set.shown) {
            const auto& [icon, standardIcon] = icons[round++ % std::size(icons)];
            SCOPED_TRACE(round);
            bool seen = false;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                seen = true;
                EXPECT_EQ(box->standardButtons(), all);
                EXPECT_EQ(box->icon(), standardIcon);
                EXPECT_EQ(box->windowTitle(), QStringLiteral("ORVANTESKAL"));
                EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(standard));
                QAbstractButton* target = box->button(standard);
                EXPECT_NE(target, nullptr);
                if (target)
                    QTest::mouseClick(target, Qt::LeftButton);
                else
                    box->done(QMessageBox::NoButton);
            });
            EXPECT_EQ(ui::msgBox(QStringLiteral("Testo"), set.buttons, icon, QString(), button), button);
            EXPECT_TRUE(seen);
        }
    }
    test::installFailingMessages();
}

} // namespace
