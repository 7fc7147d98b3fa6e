#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace ui {

enum class Icon { None, Information, Exclamation, Critical, Question };

// The answer a box gave; None means the box was closed without one of its buttons.
enum class Button { None, Ok, Cancel, Yes, No, Retry, Abort, Ignore };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// Every message box of the program goes through the installed instance: production shows a
// QMessageBox, tests install a scripted one.
class Messages {
public:
    virtual ~Messages() = default;
    // Empty title: the program's title.
    virtual Button show(Icon icon, const QString& title, const QString& text, Buttons buttons,
                        Button defaultButton) = 0;

    static Messages& instance();
    // Takes ownership; nullptr restores the production boxes.
    static void install(std::unique_ptr<Messages> messages);

    // Shared by every window: the title of boxes that give none.
    static QString programTitle();
};

// Shorthand in the order the program's messages are written: text, buttons, icon, title.
Button msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None, const QString& title = {},
              Button defaultButton = Button::None);
inline void inform(const QString& text, const QString& title = {})
{
    msgBox(text, Buttons::Ok, Icon::Information, title);
}
inline void warn(const QString& text, const QString& title = {})
{
    msgBox(text, Buttons::Ok, Icon::Exclamation, title);
}
inline void critical(const QString& text, const QString& title = {})
{
    msgBox(text, Buttons::Ok, Icon::Critical, title);
}

// A short warning sound for refused keys; silent in tests.
void beep();
void setBeepEnabled(bool enabled);

} // namespace ui
