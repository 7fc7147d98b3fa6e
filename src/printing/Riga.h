#pragma once

#include "db/Connection.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace printing {

// One row of a query result that a sheet prints; a column it lacks, or a row that is not there,
// reads as Null. Column names compare without regard to case.
class Riga {
public:
    Riga() = default;
    Riga(std::shared_ptr<const db::Rows> righe, qsizetype indice)
        : m_righe(std::move(righe))
        , m_indice(indice)
    {
    }
    // The first row of a query result (or none).
    static Riga prima(db::Rows righe) { return Riga(std::make_shared<const db::Rows>(std::move(righe)), 0); }

    QVariant operator[](const QString& colonna) const
    {
        if (!m_righe || m_indice < 0 || m_indice >= m_righe->size())
            return {};
        return m_righe->value(m_indice, colonna);
    }
    bool valida() const { return m_righe && m_indice >= 0 && m_indice < m_righe->size(); }

private:
    std::shared_ptr<const db::Rows> m_righe;
    qsizetype m_indice = -1;
};

} // namespace printing
