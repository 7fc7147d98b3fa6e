#pragma once

#include <QtPlugin>

class QDialog;
class QWidget;

namespace transmission {

// The support request window lives in a module of its own, loaded when the window first opens: only
// that module links the web engine, so the program starts without it.
class BrowserModule {
public:
    virtual ~BrowserModule() = default;
    // The window Browser, made with the given parent.
    virtual QDialog* creaBrowser(QWidget* parent) = 0;
};

} // namespace transmission

#define ORV_BROWSER_MODULE_IID "it.orvanteskal.BrowserModule/1.0"
Q_DECLARE_INTERFACE(transmission::BrowserModule, ORV_BROWSER_MODULE_IID)
