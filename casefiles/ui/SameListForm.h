#pragma once
// The read-only lists of possibly duplicate case files (TSameFolderForm, "ليست پرونده ها") and
// persons (TSamePersonForm, "ليست مددجویان"): a note, a grid sorted by title clicks, and
// "بازگشت" (also Esc). Shown modally by the registration and main-data screens.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/core/data/ListQuery.h"
#include "platform/grid/GridTypes.h"

#include <QDialog>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;

namespace casefiles {

class TSameListForm : public QDialog
{
    Q_OBJECT
public:
    ListGrid *grid() const { return m_grid; }
    QString note() const;

protected:
    TSameListForm(const QString &formName, const QString &title, const QString &note, const QList<GridColumn> &columns,
                  const ListQuery &query, QWidget *parent);

private:
    ListGrid *m_grid;
    QLabel *m_note;
};

class TSameFolderForm : public TSameListForm
{
    Q_OBJECT
public:
    explicit TSameFolderForm(const SameFolderInput &input, QWidget *parent = nullptr);
};

class TSamePersonForm : public TSameListForm
{
    Q_OBJECT
public:
    explicit TSamePersonForm(const SamePersonInput &input, QWidget *parent = nullptr);
};

} // namespace casefiles
