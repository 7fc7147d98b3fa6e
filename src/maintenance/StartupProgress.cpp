#include "maintenance/StartupProgress.h"

#include "ui/WindowFit.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace maintenance {

namespace {

constexpr qint64 RepaintIntervalMs = 100;

} // namespace

StartupProgress::StartupProgress()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Avvio")) {
            m_window = widget;
            break;
        }
    }
    m_sinceRepaint.start();
}

void StartupProgress::setLabel(const char* name, const QString& text)
{
    if (!m_window)
        return;
    if (auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(name))) {
        label->setText(text);
        label->repaint();
    }
}

void StartupProgress::show(const QString& titolo, const QString& attesa)
{
    if (!m_window)
        return;
    // A new phase shows nothing of the file, table and count of the phase before, which would stand
    // behind the windows this one opens.
    setLabel("lblFile", QString());
    setLabel("lblTabe", QString());
    setLabel("lblNRec", QString());
    if (!m_window->isVisible())
        ui::fitToScreen(*m_window);
    m_window->show();
    m_window->raise();
    setLabel("lblTitolo", titolo);
    setLabel("Label4", attesa);
    m_window->repaint();
}

void StartupProgress::startFile(const QString& path, const QString& table)
{
    if (auto* file = m_window ? m_window->findChild<QLabel*>(QStringLiteral("lblFile")) : nullptr) {
        // A path wider than its place shows its end, the file's name; the whole path is in the tooltip.
        const bool wide = file->fontMetrics().horizontalAdvance(path) > file->contentsRect().width();
        file->setAlignment((wide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        file->setToolTip(path);
    }
    setLabel("lblFile", path);
    setLabel("lblTabe", table);
    setLabel("lblNRec", QStringLiteral("0"));
    m_sinceRepaint.restart();
}

void StartupProgress::setCount(qint64 count, bool final)
{
    if (!m_window || (!final && m_sinceRepaint.elapsed() < RepaintIntervalMs))
        return;
    setLabel("lblNRec", QString::number(count));
    m_sinceRepaint.restart();
}

} // namespace maintenance
