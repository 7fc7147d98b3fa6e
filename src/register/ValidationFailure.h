#pragma once

#include <QString>

namespace reg {

// The first rule a record breaks: what the window shows and where it puts the user. An empty focus
// and a tab of -1 leave focus and tab where they are.
struct ValidationFailure {
    QString rule;
    QString message;
    QString title;
    QString focus; // object name of the box
    int tab = -1;
};

} // namespace reg
