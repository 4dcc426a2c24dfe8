#pragma once
// The guardian (TGhayemEditForm, "GhayemEditForm") and the introducer (TMoarefEditForm,
// "MoarefEditForm") of a case file: one editor, shaped by the kind. The guardian has a picture
// (kept in the file store by case file, shown large on a click); the introducer has the
// Arabic-letter switch instead. A save stores the row and its audit row together and leaves
// the dialog open; a failed one keeps what was typed.

#include "casefiles/data/SideRecordData.h"
#include "casefiles/forms/CaseFileInputs.h"

#include <QDialog>
#include <QHash>
#include <QVariantMap>

class FieldChecks;
class QAction;
class QComboBox;
class QLabel;

namespace casefiles {

class TSideRecordEditForm : public QDialog
{
    Q_OBJECT
public:
    QWidget *field(const QString &name) const { return m_fields.value(name); }
    QLabel *statusLabel() const { return m_status; }
    QLabel *picture() const { return m_picture; } // nullptr for the introducer
    void aSaveExecute();
    void aLoadPicExecute();
    void aClearPicExecute();

protected:
    TSideRecordEditForm(SideKind kind, qint64 folderId, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRow();
    void showPicture();
    QComboBox *combo(const char *name) const;

    SideKind m_kind;
    qint64 m_folderId;
    QVariantMap m_row; // as stored; empty until the first save
    QHash<QString, QWidget *> m_fields;
    QLabel *m_status = nullptr;
    QLabel *m_picture = nullptr;
    QAction *m_aSave = nullptr;
    FieldChecks *m_checks = nullptr;
};

class TGhayemEditForm : public TSideRecordEditForm
{
    Q_OBJECT
public:
    explicit TGhayemEditForm(const GhayemEditInput &input, QWidget *parent = nullptr);
    qint64 GhayemEditFolderId = 0;
};

class TMoarefEditForm : public TSideRecordEditForm
{
    Q_OBJECT
public:
    explicit TMoarefEditForm(const MoarefEditInput &input, QWidget *parent = nullptr);
    qint64 MoarefEditFolderId = 0;
};

} // namespace casefiles
