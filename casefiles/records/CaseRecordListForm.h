#pragma once
// A year's list of case records, hosted in the main tab: the record list page with its filter
// button, and new / edit / delete / detail / print / return. A derived screen gives the query
// and what each action does with the current key; edit, delete and detail do nothing
// without a current row.

#include "casefiles/records/RecordListPage.h"

#include <QWidget>

class QAction;

class CaseRecordListForm : public QWidget
{
    Q_OBJECT
public:
    struct Captions
    {
        QString detail; // "جزئيات درخواست"
        RecordListPage::Labels filters;
    };
    CaseRecordListForm(const QString &formName, const QString &caption, const QList<GridColumn> &columns,
                       const QString &keyColumn, const Captions &captions, QWidget *parent = nullptr);

    RecordListPage *page() const { return m_page; }

    void NewExecute();
    void EditExecute();
    void DeleteExecute();
    void DetailExecute();
    void PrintExecute();

protected:
    // Call at the end of the derived constructor: fills the combo and runs the filter.
    void start();
    virtual void fillCombo() = 0;
    virtual ListQuery query(const RecordListPage &page) const = 0;
    virtual void newRecord() = 0;
    virtual void editRecord(qint64 key) = 0;
    // True when the record is gone.
    virtual bool deleteRecord(qint64 key) = 0;
    virtual void showDetail(qint64 key) = 0;
    virtual void print() = 0;

    QAction *m_aDelete = nullptr;

private:
    RecordListPage *m_page = nullptr;
};
