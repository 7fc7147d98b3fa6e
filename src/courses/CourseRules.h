#pragma once

#include "courses/CourseCost.h"
#include "courses/CourseStore.h"
#include "register/ValidationFailure.h"

#include <QString>

#include <functional>
#include <optional>

namespace courses {

// The texts of the course window that its validation reads.
struct CourseForm {
    bool chkIF_1 = false;
    QString txtPresenza;
    QString txtDenCorso;
    QString cmbAsse;
    QString cmbMisura;
    QString cmbAzione;
    QString cmbDest;
    QString cmbScol;
    QString cmbArea;
    QString cmbSottoArea;
    QString cmbFinalita;
    QString cmbCert;
    QString txtNumAll;
    bool numAllAbilitato = true;
    QString txtDurataOre;
    QString txtDurataOreFaD;
    QString txt11A1;
    bool a1Abilitato = true;
    QString txt11Ore;
    QString txt11C1;
    QString txtSpesa1_10euro;
    QString txtSpesa1_10NumAll;
};

// The province's maxima as ImpostaMassimali keeps them.
struct Massimali {
    double a1 = NessunMassimoA1;
    int c1 = MassimaleC1;
};

// A failed check. An empty title is the program's default title; without icon the box shows none.
struct CourseFailure : reg::ValidationFailure {
    bool critical = true;
};

// Checks 1 to 28 in their order: the first that fails, or nothing. A numeric box whose text is not a
// number, or a stored 16-bit value above 32767, fails with a message of its own instead of an error.
// massimali is asked for only once checks 1 to 18 have passed: refreshing the maxima can preset a new
// course's A1, which must not turn a course without an estimate into one that passes.
std::optional<CourseFailure> VerifCorso(const CourseForm& form, const std::function<Massimali()>& massimali);
std::optional<CourseFailure> VerifCorso(const CourseForm& form, const Massimali& massimali);

// The itinerary check: which question to ask about the hours of the itinerary rows, if any.
enum class DomandaIter { Nessuna, DurataDiversa, FadDiversa };
DomandaIter VerificaOreIter(const CourseForm& form, const OreIter& hours);
QString TestoDomandaIter(DomandaIter question);
QString TitoloDomandaIter();
// Where a Yes to the itinerary question sends the user.
CourseFailure FallimentoIter();

} // namespace courses
