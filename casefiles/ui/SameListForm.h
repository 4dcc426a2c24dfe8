#pragma once
// The read-only lists of possibly duplicate case files (TSameFolderForm, "ليست پرونده ها") and
// persons (TSamePersonForm, "ليست مددجویان"): a note, a grid sorted by title clicks, and
// "بازگشت" (also Esc). Shown modally by the registration and main-data screens.

#include "casefiles/forms/CaseFileInputs.h"

#include <QDialog>

class DBGrid;
class QLabel;
struct ListQuery;

class TSameListForm : public QDialog
{
    Q_OBJECT
public:
    DBGrid *grid() const { return m_grid; }
    QString note() const;

protected:
    TSameListForm(const QString &formName, const QString &title, const QString &note, QWidget *parent);
    // Columns: field, caption.
    void setList(const QList<QPair<QString, QString>> &columns, const ListQuery &query);

private:
    DBGrid *m_grid;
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
