#include "ui/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with a box and two push buttons that record their clicks.
struct Window {
    QDialog dialog;
    QLineEdit* box = new QLineEdit(&dialog);
    QPushButton* first = new QPushButton(QStringLiteral("Visualizza"), &dialog);
    QPushButton* second = new QPushButton(QStringLiteral("Conferma"), &dialog);
    QStringList clicked;

    Window()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(first);
        layout->addWidget(second);
        for (QPushButton* b : {first, second})
            QObject::connect(b, &QPushButton::clicked, &dialog, [this, b] { clicked << b->text(); });
    }
};

// Opens the window through openModal, presses Enter on the widget target gives, and closes it.
QStringList enterOn(Window& w, const std::function<QWidget*(Window&)>& target)
{
    ui::setModalHook([&](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* on = target(w);
        on->setFocus(Qt::TabFocusReason);
        QTest::keyClick(on, Qt::Key_Return);
        d.done(QDialog::Rejected);
        return true;
    });
    ui::openModal(w.dialog);
    ui::setModalHook({});
    return w.clicked;
}

// Enter in a box presses no button unless the window has its own default button; on a focused push
// button it presses that button.
TEST(ModalTest, EnterPressesOnlyTheWindowsOwnDefault)
{
    {
        Window w;
        EXPECT_EQ(enterOn(w, [](Window& x) { return x.box; }), QStringList());
    }
    {
        Window w;
        w.second->setDefault(true);
        EXPECT_EQ(enterOn(w, [](Window& x) { return x.box; }), QStringList{QStringLiteral("Conferma")});
    }
    {
        Window w;
        EXPECT_EQ(enterOn(w, [](Window& x) { return x.second; }), QStringList{QStringLiteral("Conferma")});
    }
    {
        // A standard button row's OK, as in the input box.
        Window w;
        auto* row = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &w.dialog);
        w.dialog.layout()->addWidget(row);
        bool accepted = false;
        QObject::connect(row, &QDialogButtonBox::accepted, &w.dialog, [&] { accepted = true; });
        EXPECT_EQ(enterOn(w, [](Window& x) { return x.box; }), QStringList());
        EXPECT_TRUE(accepted);
    }
}

// A window shown without blocking opens once: asked again, the open one comes back.
TEST(ModalTest, AWindowShownAgainIsTheOneOpen)
{
    int made = 0;
    ui::registerWindow(QStringLiteral("ProvaFinestra"), [&made](QWidget* parent) {
        ++made;
        return new QDialog(parent);
    });
    QWidget main;
    QDialog* first = ui::showWindow(QStringLiteral("ProvaFinestra"), &main);
    EXPECT_EQ(ui::showWindow(QStringLiteral("ProvaFinestra"), &main), first);
    EXPECT_EQ(made, 1);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDialog* second = ui::showWindow(QStringLiteral("ProvaFinestra"), &main);
    EXPECT_EQ(made, 2);
    second->close();
}

// Under the tests a name without a window ends the run at once, naming it, whether the window
// would open modally or not: no placeholder waits for a click.
TEST(ModalDeathTest, ANameWithoutAWindowEndsTheRunNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ui::openWindow(QStringLiteral("FinestraMaiRegistrata"), nullptr), "FinestraMaiRegistrata");
    EXPECT_DEATH(ui::showWindow(QStringLiteral("AltraMaiRegistrata"), nullptr), "AltraMaiRegistrata");
}

} // namespace
