/*
 * Keeps the wait pointer up while an active object lives: the constructor pushes an override
 * cursor, the destructor pops it, and copies, which would pop twice, are forbidden.
 */
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace maintenance {

// The hourglass pointer while a load runs.
class BusyCursor {
public:
    explicit BusyCursor(bool active = true)
        : m_active(active)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_active;
};

} // namespace maintenance
