#include "casefiles/ui/MembersTab.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/SideListData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace casefiles {

namespace {

const QList<std::pair<const char *, const char *>> PanelFields = {
    {"نام :", "Name"},
    {"نام خانوادگی :", "Family"},
    {"نام پدر :", "FatherName"},
    {"كد ملي :", "NatCode"},
    {"جنسیت :", "Gender"},
    {"تولد :", "BirthDate"},
    {"تلفن همراه :", "Cell"},
    {"بیمه تکمیلی :", "SecondaryInsurance"},
    {"تحصيلات :", "Grade"},
    {"شغل :", "Job"},
    {"ش. حساب :", "BankNumber"},
    {"ش. کارت :", "BankCard"},
    {"وضعیت تاهل :", "Married"},
    {"وضعیت در خانواده :", "InFamilyStateName"},
    {"توضیحات :", "Description"},
    {"ثبت کننده:", "CreateInfo"},
    {"ویرایش کننده:", "EditInfo"},
};

} // namespace

TMembersTab::TMembersTab(TClientFolderForm &window, QWidget *parent)
    : SideListTab(window,
                  {QStringLiteral("Members"),
                   {{QStringLiteral("Name"), QStringLiteral("نام"), 110},
                    {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 130},
                    {QStringLiteral("deletedStr"), QStringLiteral("تحت پوشش"), 70},
                    {QStringLiteral("Sarparast"), QStringLiteral("سرپرست"), 60},
                    {QStringLiteral("FamilyTypeName"), QStringLiteral("نقش"), 90}},
                   QStringLiteral("Person_Code"),
                   SideListData::members,
                   true},
                  parent)
{
    const QString editor = screens::PersonEdit.name();
    addListAction(
        "aMemberNew", QStringLiteral("جدید"), [this] { aNewExecute(); }, editor);
    addListAction(
        "aMemberEdit", QStringLiteral("ویرایش"), [this] { aEditExecute(); }, editor);
    addListAction("aMemberDelete", QStringLiteral("حذف"), [this] { aDeleteExecute(); });
    addListAction(
        "aMemberPic", QStringLiteral("اصل مدارک"), [this] { aPicExecute(); }, screens::PersonPic.name());

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("MemberPanel"));
    auto *fields = new QGridLayout;
    m_state = new QLabel(panel);
    m_state->setObjectName(QStringLiteral("lblExpr3"));
    QFont bold = m_state->font();
    bold.setBold(true);
    m_state->setFont(bold);
    fields->addWidget(m_state, 0, 0, 1, 2);
    int row = 1;
    for (const auto &[caption, column] : PanelFields) {
        auto *value = new QLabel(panel);
        value->setObjectName(QStringLiteral("lbl") + QLatin1String(column));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        // Numbers and dates keep to the caption's side as Persian text does.
        value->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(new QLabel(QString::fromUtf8(caption), panel), row, 0, Qt::AlignTop);
        fields->addWidget(value, row++, 1);
        m_values.insert(QLatin1String(column), value);
    }
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(row, 1);
    m_portrait = new PictureBox(panel);
    m_portrait->setObjectName(QStringLiteral("imgPortrait"));
    m_portrait->setFixedSize(150, 180);
    auto *side = new QHBoxLayout(panel);
    side->addLayout(fields, 1);
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_portrait);
    pictureColumn->addStretch(1);
    side->addLayout(pictureColumn);
    body()->addWidget(FieldControls::scrollingPanel(panel), 2); // a tall panel scrolls, the buttons stay
    rowChanged();
}

void TMembersTab::rowChanged()
{
    if (!m_state)
        return; // still being made
    m_state->setText(current(QStringLiteral("Expr3")).toString());
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        it.value()->setText(current(it.key()).toString());
    if (!hasRow()) {
        m_portrait->clear();
        return;
    }
    TLib::LoadPic(QStringLiteral("PersonPic"), QStringLiteral("Pic"),
                  {{QStringLiteral("Person_Code"), currentKey()}, {QStringLiteral("PicTypeId"), PortraitType}},
                  m_portrait, false);
}

void TMembersTab::aNewExecute()
{
    if (!loaded())
        return;
    TLib::ShowDialog(screens::PersonEdit, PersonEditInput{folderId(), -1});
    window().ReloadCaseFile();
}

void TMembersTab::aEditExecute()
{
    if (!hasRow())
        return;
    TLib::ShowDialog(screens::PersonEdit,
                     PersonEditInput{current(QStringLiteral("FolderId")).toLongLong(), currentKey()});
    reopen();
    window().ReloadCaseFile();
}

void TMembersTab::aPicExecute()
{
    if (!hasRow())
        return;
    TLib::ShowDialog(screens::PersonPic, PersonPicInput{currentKey()});
    reopen();
}

void TMembersTab::aDeleteExecute()
{
    if (!hasRow())
        return;
    if (!TLib::Message(AskDelete, IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    try {
        SideDeleteData::removeMember(SQLConn(), current(QStringLiteral("FolderId")).toLongLong(), currentKey(),
                                     {window().objectName(), QStringLiteral("aMemberDelete")});
    } catch (const SideDeleteData::Refused &refused) {
        TLib::Message(refused.why(), IMsgType::Warning, IMsgButton::Ok);
        return;
    } catch (const std::exception &e) {
        // What points at the person (payments, notes) must go first; the box says so.
        FailureReport(this, QStringLiteral("سوابق این شخص"), FailureShown::MessageBox).reportError(e);
        return;
    }
    window().ReloadCaseFile();
    TLib::Message(DoneDelete, IMsgType::Information, IMsgButton::Ok);
}

} // namespace casefiles
