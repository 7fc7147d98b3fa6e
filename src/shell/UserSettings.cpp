/*
 * Reads and writes per-user text settings through QSettings under the names "FP" and
 * "ORVANTESKAL".
 */
#include "shell/UserSettings.h"

#include <QSettings>

namespace shell {

namespace {

QSettings settings()
{
    return QSettings(QStringLiteral("FP"), QStringLiteral("ORVANTESKAL"));
}

} // namespace

QString GetSetting(const QString& key, const QString& defaultValue)
{
    return settings().value(key, defaultValue).toString();
}

void SaveSetting(const QString& key, const QString& value)
{
    QSettings s = settings();
    s.setValue(key, value);
    // sync stores the value at once, before the temporary QSettings object goes away.
    s.sync();
}

} // namespace shell
