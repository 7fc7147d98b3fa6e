#pragma once

#include "transmission/BrowserModule.h"

#include <QObject>

namespace transmission {

class BrowserPlugin : public QObject, public BrowserModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORV_BROWSER_MODULE_IID)
    Q_INTERFACES(transmission::BrowserModule)
public:
    BrowserPlugin();

    QDialog* creaBrowser(QWidget* parent) override;
};

} // namespace transmission
