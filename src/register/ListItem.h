#pragma once

#include <QString>
#include <QVariant>

namespace reg {

// One item of a reference list: the code it carries as item data and the text it shows.
struct ListItem {
    QVariant code;
    QString text;
};

} // namespace reg
