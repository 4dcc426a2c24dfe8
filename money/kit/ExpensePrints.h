#pragma once
// The expense statement prints: the statement ("SoratHazineh.fr3"), its sums by service type
// ("SoratHazinehGroup.fr3"), the Zelto summary by the fifteen service types of one statement
// ("ZeltoSoratHazinehGroup.fr3") and of many ("ZeltoRokeshA3.fr3", A3 landscape). A design
// missing from Files/Reports/Financial is written there from the built-in one first. Variables
// "Company" (the statement company's name) and "User" (who prints).

#include "money/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class MemoryTableModel;
class QWidget;
namespace rpt {
class Report;
struct ReportDesign;
} // namespace rpt

namespace money::ExpensePrints {

enum class Print { Statement, Group, ZeltoGroup, ZeltoRokesh };

QString fileName(Print print);
rpt::ReportDesign builtIn(Print print);

// A report with the models it reads.
struct Prepared
{
    Prepared();
    ~Prepared();
    Prepared(Prepared &&) noexcept;
    std::unique_ptr<MemoryTableModel> header, lines, sums;
    std::unique_ptr<rpt::Report> report;
    QString error; // why there is no report
    explicit operator bool() const { return report != nullptr; }
};

// One statement's print (Statement, Group or ZeltoGroup).
Prepared statement(Print print, int faktorId);
// The Zelto summary of the chosen statements, one row each.
Prepared summary(const QList<int> &faktorIds);

// Shows the report in the preview, or hands it to the test hook; a failure is told.
void show(QWidget *parent, Prepared &prepared);
// Opens the print's design (written first when missing) in the designer.
void design(QWidget *parent, Print print);

// Tests: prints go here instead of the preview.
void setPreviewHook(std::function<void(rpt::Report &)> hook);

} // namespace money::ExpensePrints
