/*
 * Edits one line of a ration package: which package, which good and how many. The goods offered
 * depend on the group chosen, so a change of group refills the goods list. The constructor fills
 * the lists, connects that refill and only then shows a stored line; the order matters, because
 * each step relies on the one before. The save checks the fields and hands the line to
 * PackageData.
 */
#include "goods/ui/KalaListEditForm.h"

#include "foundation/app/main/EmptyChoice.h"
#include "goods/forms/GoodsScreenIds.h"

#include "foundation/core/prj/Tfinancial.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QComboBox>
#include <QLineEdit>

namespace goods {

namespace {

using Line = PackageData::Line;

const QList<EditorField<Line>> &lineFields()
{
    static const QList<EditorField<Line>> fields{
        {"بسته ارزاق :", "cmbKalaListGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &Line::package},
        // choosing the group fills its goods
        {"گروه کالا :", "cmbKalaGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &Line::group},
        {"نام کالا :", "cmbKala", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &Line::good},
        {"تعداد :", "edtNumber", FieldControl::Edit, 9, IMEditType::Number, kNever, &Line::count},
    };
    return fields;
}

} // namespace

TKalaListEditForm::TKalaListEditForm(const KalaListEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::KalaListEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش بسته ارزاق"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox},
                   lineFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    TPrjLib::Fill(packageCombo(), PackageData::packageRows());
    TPrjLib::Fill(groupCombo(), PackageData::rationGroups());
    // Called after the lists are filled; before that both would be empty whatever is stored.
    tellWhenEmpty(packageCombo(), FreshList::PackageGroups);
    tellWhenEmpty(groupCombo(), FreshList::RationGoodsGroups);
    // Connected before showRecord(), so that selecting a stored line's group fills the goods from
    // which its good is then selected. With no group chosen -1 is passed, below the codes from 1
    // that the groups dialog accepts.
    connect(groupCombo(), &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKalaCombo(goodCombo(), groupCombo()->currentIndex() < 0
                                                     ? QStringLiteral("-1")
                                                     : groupCombo()->currentData().toString());
    });
    // An id of 0 means a new line, and nothing is read.
    if (input.KalaListEditId != 0) {
        if (const std::optional<Line> line = PackageData::line(input.KalaListEditId))
            showRecord(*line);
    }
    resize(400, 220);
}

bool TKalaListEditForm::readyToSave()
{
    return fieldsPass(checks(), status());
}

SaveOutcome TKalaListEditForm::store(const Line &line)
{
    // New and existing lines take the same call; the choice between them is not made here.
    return PackageData::saveLine(line, this);
}

} // namespace goods
