#pragma once

#include <QString>

#include <stdexcept>

namespace db {
class Error;
}

namespace maintenance {

// A failure of a loader step, numbered as the original's run-time errors so the loaders' messages
// read "Errore  13 --> Tipo non corrispondente". The standard text belongs to the number; the
// description (what actually went wrong) is kept for the messages that show it.
class RuntimeError : public std::runtime_error {
public:
    static constexpr int Overflow = 6;
    static constexpr int SubscriptOutOfRange = 9;
    static constexpr int TypeMismatch = 13;
    static constexpr int FileNotFound = 53;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathFileAccess = 75;
    static constexpr int PathNotFound = 76;
    static constexpr int NoCurrentRecord = 3021; // the row to read is missing
    static constexpr int ItemNotFound = 3265;    // no table of that name

    explicit RuntimeError(int number, const QString& description = {});
    // A database failure: its number with the generic text, as the original showed for the errors of
    // the database access.
    explicit RuntimeError(const db::Error& error);

    int number() const { return m_number; }
    // True when the same input meets the failure again; a database that could not be used is not.
    bool lasting() const { return m_lasting; }
    QString standardText() const { return m_standardText; }
    QString description() const { return m_description; }

    // "Errore ", a blank before a number that is not negative, the number, " --> " and the standard text.
    QString errorePrefix() const;
    // The register loaders' message: the prefix, a line break and the line naming the step.
    QString loaderMessage(const QString& step) const { return errorePrefix() + QLatin1Char('\n') + step; }

    static QString standardTextOf(int number);

private:
    int m_number;
    bool m_lasting = true;
    QString m_standardText;
    QString m_description;
};

} // namespace maintenance
