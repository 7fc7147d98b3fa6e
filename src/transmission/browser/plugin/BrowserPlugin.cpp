#include "transmission/browser/plugin/BrowserPlugin.h"

#include "transmission/browser/Browser.h"

#include <QOpenGLContext>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace transmission {

BrowserPlugin::BrowserPlugin()
{
    // The engine draws through a graphics context shared with the application's. The program starts
    // without one, since making it costs every start-up; the engine's own set-up for a late start makes
    // it now, before the engine starts.
    if (!QOpenGLContext::globalShareContext())
        QtWebEngineQuick::initialize();
}

QDialog* BrowserPlugin::creaBrowser(QWidget* parent)
{
    return new Browser(parent);
}

} // namespace transmission
