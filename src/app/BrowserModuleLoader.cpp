#include "app/BrowserModuleLoader.h"

#include "shell/Errors.h"
#include "transmission/BrowserModule.h"

#include <QDialog>
#include <QPluginLoader>

namespace app {

namespace {

transmission::BrowserModule* modulo()
{
    // Once loaded the module stays: the web engine cannot be unloaded. A failure is tried again on the
    // next opening.
    static transmission::BrowserModule* caricato = nullptr;
    if (caricato)
        return caricato;
    QPluginLoader loader(QStringLiteral("orvanteskal-browser"));
    // What the module takes from the program is looked up now: one missing fails the loading here.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    caricato = qobject_cast<transmission::BrowserModule*>(loader.instance());
    if (!caricato) {
        const QString motivo = loader.errorString();
        shell::erroreInatteso(QStringLiteral("Browser"),
                              QStringLiteral("il modulo del browser integrato (orvanteskal-browser) non può essere "
                                             "caricato: ") +
                                  motivo);
    }
    return caricato;
}

} // namespace

QDialog* creaBrowser(QWidget* parent)
{
    transmission::BrowserModule* m = modulo();
    return m ? m->creaBrowser(parent) : nullptr;
}

} // namespace app
