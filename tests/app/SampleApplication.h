#pragma once

#include "ProgramFolder.h"

#include <QString>

namespace test {

// A program folder as a user has it after the first installation: the database the build makes,
// the sample reference tables, operator register and companies loaded through the real loaders,
// the help file, and application 1001 of operator A 118 in province 001 current, with a
// territorial plan "0001" (application 1002 of the same operator is an earlier one).
class SampleApplication {
public:
    SampleApplication();
    ~SampleApplication();
    SampleApplication(const SampleApplication&) = delete;
    SampleApplication& operator=(const SampleApplication&) = delete;

    // Course "0001" of the current application at the operator's legal seat (seat 1, which becomes the
    // current seat) in plan "0001": a long title and long texts, three itinerary rows of 40 hours in
    // all and three tool rows, every value the course window checks valid.
    void aggiungiCorso();
    // One more itinerary row of that course, without hours.
    void aggiungiArgomento(const QString& argomento);

    // Plan "0001" with two accredited seats (one of the operator, one of a member with a name of a
    // hundred characters), and an association of two members.
    void aggiungiSediEMembri();

    static constexpr qint32 NumDoma = 1001;
    static constexpr qint32 NumDomaPrecedente = 1002;

    ProgramFolder folder;

private:
    void copySample(const QString& part);
};

} // namespace test
