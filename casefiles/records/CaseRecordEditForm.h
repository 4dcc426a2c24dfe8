#pragma once
// The editor of one case record (a request, a visit, a session): a details tab with the case
// file's number and its member combo (the case file's main person chosen), the record's own
// fields below them, picture tabs, the status text and save / return. Date fields take
// today's date on Insert. The derived screen adds its fields and checks and stores the row.

#include "casefiles/records/PictureTabs.h"

#include <QDialog>

class FieldChecks;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class TSolarDatePicker;

namespace casefiles {

class CaseRecordEditForm : public QDialog
{
    Q_OBJECT
public:
    CaseRecordEditForm(const QString &formName, const QString &caption, const QString &detailsCaption,
                       const QString &picturesTable, const QString &keyColumn, const QList<PictureTabs::Tab> &pictures,
                       QWidget *parent = nullptr);

    QLineEdit *folderEdit() const { return m_folder; }
    QComboBox *memberCombo() const { return m_member; }
    PictureTabs *pictures() const { return m_tabs; }
    QLabel *status() const { return m_status; }
    QAction *saveAction() const { return m_aSave; }
    // The stored record edited now; 0 while it is new.
    qint64 storedId() const { return m_stored; }

    void SaveExecute();

protected:
    // Shows the case file of `folderId` with its members, `personCode` chosen (0: the main person).
    void showFolder(qint64 folderId, qint64 personCode);
    // A stored record's person with their case file; a member no longer offered (marked deleted
    // since) leaves the member empty.
    void showStoredPerson(qint64 personCode);
    // The member chosen; 0 when none.
    qint64 memberCode() const;
    // The record is stored under `id`: later saves change it and its pictures can be taken.
    void setStored(qint64 id);
    // The audit text of a save: "ثبت " or "ويرايش " + record + " پرونده " + case file + " شخص " + member.
    QString saveWork(const QString &record) const;
    // A date field: Insert writes today's date; the screen's event filter sees its other keys.
    void addDateField(TSolarDatePicker *date);
    // Adds "label field" below the fields so far, next in the tab order; Enter in a single-line
    // field moves on (a date's own keys are the screen's), Tab leaves a memo.
    void addField(const QString &label, QWidget *field);
    FieldChecks *checks() const { return m_checks; }
    // Runs the checks and stores the record; the status text is the derived screen's.
    virtual void save() = 0;

private:
    void fillMembers();

    QLineEdit *m_folder = nullptr;
    QComboBox *m_member = nullptr;
    PictureTabs *m_tabs = nullptr;
    QFormLayout *m_fields = nullptr;
    QWidget *m_lastField = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aSave = nullptr;
    FieldChecks *m_checks = nullptr;
    qint64 m_stored = 0;
};

} // namespace casefiles
