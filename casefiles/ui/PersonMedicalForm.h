#pragma once
// TPersonMedicalForm ("اطلاعات پزشكي "): one medical record of a covered person with five
// document pictures, which can be attached once the record has been saved. The form stays open
// after a save and edits the stored record from then on.

#include "casefiles/data/FamilyRecords.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

#include <QHash>

class QTabWidget;

namespace casefiles {

class PictureBox;

class TPersonMedicalForm : public RecordEditor<MedicalData::Medical>
{
    Q_OBJECT
public:
    explicit TPersonMedicalForm(const PersonMedicalInput &input, QWidget *parent = nullptr);

    // The buttons of picture tab 1..5; each acts only while its tab is shown.
    void aSelectPicExecute(int pic);
    void aDeletePicExecute(int pic);
    void aZoomExecute(int pic);

    qint64 recordId() const { return shown().id; }
    QTabWidget *tabs() const { return m_tabs; }
    PictureBox *picture(int pic) const { return m_pics.value(pic); }

protected:
    SaveOutcome store(const MedicalData::Medical &medical) override;
    void saved(const SaveOutcome &outcome) override;

private:
    bool picReady(int pic);
    QString column(int pic) const { return QStringLiteral("Pic") + QString::number(pic); }

    QHash<int, PictureBox *> m_pics;
    QTabWidget *m_tabs = nullptr;
};

} // namespace casefiles
