/*
 * Holds the parts of the case-record editor that do not depend on the record type, apart from the
 * class template that calls them. build() rearranges the editor once, during construction;
 * dateGiven() holds back a save whose required date is missing, and saveWork() words the audit
 * text.
 */
#include "casefiles/records/CaseRecordEditForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace casefiles {

namespace CaseRecordKit {

namespace {
const QString FieldsWrong = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");
}

PictureTabs *build(EditorBase *editor, QVBoxLayout *body, QWidget *fieldsPage, const CaseRecordSetup &setup,
                   QLineEdit *folder, QComboBox *member)
{
    auto *tabs = new PictureTabs(editor, setup.picturesTable, setup.keyColumn, setup.pictures, true, editor);
    // The fields page is taken out of the body layout first, because it becomes a page of the tabs
    // that take its place there.
    body->removeWidget(fieldsPage);
    tabs->insertTab(0, fieldsPage, setup.detailsCaption);
    tabs->setCurrentIndex(0);
    body->addWidget(tabs, 1);
    member->setMinimumWidth(220);
    editor->checks()->setRefusal(FieldsWrong, setup.blinks);
    // textChanged also fires when code sets the number, so showing a stored record refills the
    // member list as typing does. Blank or non-numeric text converts to 0 and empties the list; "
    // 125 " loads the members of case file 125.
    QObject::connect(folder, &QLineEdit::textChanged, member, [folder, member] {
        const qint64 folderId = folder->text().trimmed().toLongLong();
        if (folderId > 0)
            TPrjLib::CreateFolderActiveMemembersCombo(member, folderId);
        else
            member->clear();
    });
    // Only widgets that exist by now are found, so the fields must be created before build() is
    // called.
    for (TSolarDatePicker *date : fieldsPage->findChildren<TSolarDatePicker *>())
        TLib::todayOnInsert(date);
    for (QPlainTextEdit *memo : fieldsPage->findChildren<QPlainTextEdit *>())
        memo->setFixedHeight(90);
    folder->setFocus();
    return tabs;
}

QString saveWork(bool stored, const QString &record, const QLineEdit *folder, const QComboBox *member)
{
    return (stored ? QStringLiteral("ويرايش ") : QStringLiteral("ثبت ")) + record + QStringLiteral(" پرونده ") +
           folder->text() + QStringLiteral(" شخص ") + member->currentText();
}

bool dateGiven(EditorBase *editor, const QString &date, const QString &missingDate)
{
    // The result is not used: the date alone decides what is returned.
    editor->checks()->passes(editor->status());
    if (!date.trimmed().isEmpty())
        return true;
    TLib::Message(missingDate, IMsgType::Warning, IMsgButton::Ok);
    return false;
}

} // namespace CaseRecordKit

} // namespace casefiles
