#pragma once
// The editor of one case record (a request, a visit, a session), on the editor base: a details
// tab with the case file's number and its member combo (the case file's main person chosen),
// the record's own fields below them, picture tabs, the status text and save / return. Date
// fields take today's date on Insert. After the first save the editor goes on editing the
// stored record. The derived screen names its fields after the two shared ones and stores.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/PictureTabs.h"
#include "foundation/ui/forms/RecordEditor.h"
#include "foundation/ui/forms/StatusText.h"

#include <QComboBox>
#include <QLineEdit>

namespace casefiles {

// What every case-record editor offers, whatever its record.
class CaseRecordEditForm
{
public:
    virtual ~CaseRecordEditForm() = default;
    virtual QLineEdit *folderEdit() const = 0;
    virtual QComboBox *memberCombo() const = 0;
    virtual PictureTabs *pictures() const = 0;
    // The stored record edited now; 0 while it is new.
    virtual qint64 storedId() const = 0;
};

// The differences of the three editors.
struct CaseRecordSetup
{
    QString formName, caption, detailsCaption;
    QString picturesTable, keyColumn;
    QList<PictureTabs::Tab> pictures;
    QString record;      // in the audit text: "تحقیق"
    QString savedText;   // "تحقيق ثبت شد"
    bool blinks;         // the saved and the red-fields texts stay, blinking, until the next one
    QString missingDate; // asked for before the record's own fields; empty: not asked
};

namespace CaseRecordKit {
// The picture tabs around the fields page, the member list following the case-file number,
// the member combo's width, the date fields' Insert key and the red-fields text.
PictureTabs *build(EditorBase *editor, QVBoxLayout *body, QWidget *fieldsPage, const CaseRecordSetup &setup,
                   QLineEdit *folder, QComboBox *member);
// "ثبت " or "ويرايش " + record + " پرونده " + case file + " شخص " + member.
QString saveWork(bool stored, const QString &record, const QLineEdit *folder, const QComboBox *member);
// The date is asked for once the shared fields are checked; false when it is missing.
bool dateGiven(EditorBase *editor, const QString &date, const QString &missingDate);
} // namespace CaseRecordKit

// Record has the members folderId and personCode (std::optional<qint64>), the first two fields.
template <class Record> class CaseRecordEditor : public RecordEditor<Record>, public CaseRecordEditForm
{
public:
    QLineEdit *folderEdit() const override { return this->edit(&Record::folderId); }
    QComboBox *memberCombo() const override { return this->combo(&Record::personCode); }
    PictureTabs *pictures() const override { return m_tabs; }
    qint64 storedId() const override { return m_stored; }

protected:
    // `dated`: the date asked for when missing (CaseRecordSetup::missingDate).
    CaseRecordEditor(const CaseRecordSetup &setup, const QList<EditorField<Record>> &fields, QWidget *parent,
                     QString Record::*dated = nullptr)
        : RecordEditor<Record>({.formName = setup.formName,
                                .caption = setup.caption,
                                .failure = FailureShown::Status,
                                .saveName = QStringLiteral("Save"),
                                .saveCaption = QStringLiteral("ذخيره"),
                                .returnName = QStringLiteral("Return")},
                               withCaseFile(fields), parent),
          m_setup(setup), m_dated(dated)
    {
        m_tabs = CaseRecordKit::build(this, this->body(), this->fieldsPage(), setup, folderEdit(), memberCombo());
    }

    // Shows the stored record: its case file, the member (empty when no longer offered), the rest.
    void showStored(qint64 id, const Record &record)
    {
        setStored(id);
        this->showRecord(record);
    }
    virtual void setStored(qint64 id)
    {
        m_stored = id;
        m_tabs->setKey(id);
    }
    QString saveWork() const
    {
        return CaseRecordKit::saveWork(m_stored > 0, m_setup.record, folderEdit(), memberCombo());
    }
    bool readyToSave() override
    {
        return m_setup.missingDate.isEmpty() ||
               CaseRecordKit::dateGiven(this, this->date(m_dated)->text(), m_setup.missingDate);
    }
    void saved(const SaveOutcome &outcome) override
    {
        setStored(outcome.key);
        TLib::showStatus(this->status(), m_setup.blinks ? TLib::Status::Lasting : TLib::Status::Saved,
                         m_setup.savedText);
    }

private:
    static QList<EditorField<Record>> withCaseFile(const QList<EditorField<Record>> &fields)
    {
        QList<EditorField<Record>> all{
            {"شماره پرونده :", "RzEdit1", FieldControl::Edit, 0, IMEditType::Number, kAlways, &Record::folderId},
            {"شخص :", "Person", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &Record::personCode}};
        return all + fields;
    }

    CaseRecordSetup m_setup;
    QString Record::*m_dated;
    PictureTabs *m_tabs = nullptr;
    qint64 m_stored = 0;
};

} // namespace casefiles
