#include "transmission/browser/plugin/BrowserPlugin.h"

#include "transmission/browser/Browser.h"

namespace transmission {

QDialog* BrowserPlugin::creaBrowser(QWidget* parent)
{
    return new Browser(parent);
}

} // namespace transmission
