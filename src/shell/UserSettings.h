#pragma once

#include <QString>

namespace shell {

// Per-user settings under application "FP", section "ORVANTESKAL"; every value is text and each
// reader passes its own default.
QString GetSetting(const QString& key, const QString& defaultValue);
void SaveSetting(const QString& key, const QString& value);

} // namespace shell
