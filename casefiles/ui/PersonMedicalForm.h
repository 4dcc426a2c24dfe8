#pragma once
// TPersonMedicalForm ("اطلاعات پزشكي "): one medical record of a covered person with five
// document pictures, which can be attached once the record has been saved. The form stays open
// after a save and edits the stored record from then on.

#include "casefiles/forms/CaseFileInputs.h"

#include <QDialog>
#include <QHash>

class FieldChecks;
class QLabel;
class QTabWidget;

namespace casefiles {

class PictureBox;

class TPersonMedicalForm : public QDialog
{
public:
    explicit TPersonMedicalForm(const PersonMedicalInput &input, QWidget *parent = nullptr);

    void aSaveExecute();
    // The buttons of picture tab 1..5; each acts only while its tab is shown.
    void aSelectPicExecute(int pic);
    void aDeletePicExecute(int pic);
    void aZoomExecute(int pic);

    qint64 recordId() const { return m_id; }
    QWidget *field(const QString &name) const { return m_controls.value(name); }
    QTabWidget *tabs() const { return m_tabs; }
    PictureBox *picture(int pic) const { return m_pics.value(pic); }
    QLabel *lblStatus() const { return m_status; }

private:
    bool picReady(int pic);
    QString column(int pic) const { return QStringLiteral("Pic") + QString::number(pic); }

    PersonMedicalInput m_input;
    qint64 m_id = -1; // the stored record; -1 before the first save
    QHash<QString, QWidget *> m_controls;
    QHash<int, PictureBox *> m_pics;
    FieldChecks *m_checks = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace casefiles
