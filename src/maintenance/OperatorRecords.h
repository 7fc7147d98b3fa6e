#pragma once

#include <QString>

namespace maintenance {

class StartupProgress;

// The operators of the register file oper.tx1 (one '#' record per operator: group, number, name, type,
// tax code, legal representative, birth place, province and date, chamber-of-commerce registration,
// economic activity), loaded into the operator table and copied among the promoting entities
// (PromotoriSostenitori_Oper). Texts are cut to their column's width, then trimmed.
class OperatorRecords {
public:
    // First installation, inside the installation's transaction: adds a row for every record. An empty
    // file or any error shows its message, undoes the whole installation and ends the program.
    static void CaricaOperatori(const QString& path, const QString& table, StartupProgress* progress);
    // Register update, inside the update's transaction: changes the operator's row (the legal
    // representative, chamber-of-commerce and activity columns only when the record gives them) or adds
    // it. Returns false after showing its message when the file is empty or a record fails.
    static bool AggCorsiOper(const QString& path, const QString& table, const QString& logPath);
};

} // namespace maintenance
