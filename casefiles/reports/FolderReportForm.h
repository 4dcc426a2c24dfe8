#pragma once
// The case-file report (TFolderReportForm, "گزارش از پروندهها"): case files chosen by state,
// dates, member count, names, coded attributes, place, and the tags, groups and properties they
// must or must not carry; listed, printed as a list or as membership cards, exported and sent
// a queued message each.

#include "casefiles/data/FolderReportData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/reports/CaseReportForm.h"

class QPushButton;
class QComboBox;
class QLineEdit;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace casefiles {

class FilterChips;

class TFolderReportForm : public CaseReportForm
{
    Q_OBJECT
public:
    explicit TFolderReportForm(QWidget *parent = nullptr);

    FolderReportFilter filter() const;
    FilterChips *TagChips() const { return m_tagChips; }
    FilterChips *GroupChips() const { return m_groupChips; }
    FilterChips *PropertyChips() const { return m_propertyChips; }

    void aAddTagExecute();
    void aRemoveTagExecute();
    void aAddGroupExecute();
    void aRemoveGroupExecute();
    void aAddPropertyExecute();
    void aRemovePropertyExecute();
    void aSearchGroupExecute();
    void aCartPrintExecute();
    void aCartPrintEditExecute();

protected:
    ListQuery query() const override;

private:
    // One of the three list panels: a chooser, a second field, its actions, the switch, the chips.
    struct ListPanel
    {
        QString title, chooserCaption;
        QWidget *chooser;
        QString secondCaption;
        QWidget *second;
        QList<std::tuple<QString, QString, std::function<void()>>> actions;
        QPushButton *orAnd;
        FilterChips *chips;
    };
    QWidget *listPanel(const ListPanel &panel);
    QWidget *buildFilters();
    QWidget *tagPanel();
    QWidget *groupPanel();
    QWidget *propertyPanel();
    QString groupChipText(qint64 groupId) const;

    QComboBox *m_state = nullptr;
    TSolarDatePicker *m_pazireshFrom = nullptr, *m_pazireshTo = nullptr, *m_deactiveFrom = nullptr,
                     *m_deactiveTo = nullptr, *m_hazfFrom = nullptr, *m_hazfTo = nullptr;
    QLineEdit *m_activeFrom = nullptr, *m_activeTo = nullptr, *m_name = nullptr, *m_family = nullptr;
    QComboBox *m_folderType = nullptr, *m_groupTitle = nullptr, *m_dalil = nullptr, *m_zaman = nullptr,
              *m_money = nullptr, *m_insurance = nullptr, *m_homeState = nullptr, *m_province = nullptr,
              *m_city = nullptr, *m_area = nullptr, *m_sayyed = nullptr;
    QComboBox *m_tag = nullptr, *m_tagType = nullptr, *m_group = nullptr, *m_groupType = nullptr, *m_property = nullptr;
    QLineEdit *m_value = nullptr;
    QPushButton *m_tagSwitch = nullptr, *m_groupSwitch = nullptr;
    FilterChips *m_tagChips = nullptr, *m_groupChips = nullptr, *m_propertyChips = nullptr;
};

} // namespace casefiles
