/*
 * Checks that once the Italian translations are installed, Qt's own widget texts read in Italian:
 * message box and button row buttons, a text box's context menu, and the captions of Qt's file
 * chooser. Each text is compared after its '&' accelerator markers are removed.
 */
#include "ui/Translations.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Removes every '&', so "&Sì" compares as "Sì".
QString senzaAcceleratore(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Qt's own texts in Italian: the buttons of a message box and of a button row, the context menu of a
// text box and the file chooser's captions.
TEST(TranslationsTest, QtTextsAreItalian)
{
    // Stops the test here if installing fails, since every later comparison depends on it.
    ASSERT_TRUE(ui::installItalianTranslations());

    QMessageBox box(QMessageBox::Question, QStringLiteral("Titolo"), QStringLiteral("Testo"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(senzaAcceleratore(box.button(QMessageBox::Yes)->text()), QStringLiteral("Sì"));
    EXPECT_EQ(senzaAcceleratore(box.button(QMessageBox::No)->text()), QStringLiteral("No"));
    EXPECT_EQ(senzaAcceleratore(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Annulla"));

    QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Retry);
    EXPECT_EQ(senzaAcceleratore(buttons.button(QDialogButtonBox::Close)->text()), QStringLiteral("Chiudi"));
    EXPECT_EQ(senzaAcceleratore(buttons.button(QDialogButtonBox::Retry)->text()), QStringLiteral("Riprova"));

    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList voci;
    // Menu entries may carry a tab and a shortcut after the caption; section keeps only the part
    // before the first tab, so "Copia\tCtrl+C" gives "Copia".
    for (const QAction* action : menu->actions())
        voci << senzaAcceleratore(action->text()).section(QLatin1Char('\t'), 0, 0);
    for (const char* voce : {"Annulla", "Taglia", "Copia", "Incolla", "Seleziona tutto"})
        EXPECT_TRUE(voci.contains(QString::fromUtf8(voce))) << voce;

    QFileDialog chooser;
    // Qt's own dialog is built from widgets, so its QLabel children can be found; a native dialog
    // would have none.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    QStringList etichette;
    for (const QLabel* label : chooser.findChildren<QLabel*>())
        etichette << senzaAcceleratore(label->text());
    // On failure, every label found is printed, joined with '|'.
    EXPECT_TRUE(etichette.contains(QStringLiteral("Cerca in:"))) << etichette.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(etichette.contains(QStringLiteral("Nome del file:")));
}

} // namespace
