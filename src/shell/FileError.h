#pragma once

#include <QString>

#include <stdexcept>

namespace shell {

// A file or program the shared file procedures could not use; number and description are what the
// callers' error messages show (53 for a missing file or program, 75 for one that cannot be read).
class FileError : public std::runtime_error {
public:
    FileError(int number, const QString& description)
        : std::runtime_error(description.toStdString())
        , m_number(number)
        , m_description(description)
    {
    }
    int number() const { return m_number; }
    QString description() const { return m_description; }

    static constexpr int NotFound = 53;
    static constexpr int AccessError = 75;

private:
    int m_number;
    QString m_description;
};

} // namespace shell
