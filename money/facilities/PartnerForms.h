#pragma once
// Partner institutions and their offers: the institution groups and service types (the list
// editor), the institutions list and editor, an institution's offers and the offer editor, whose
// every save brings the month's facility rows up to date.

#include "foundation/app/lists/ListEditForm.h"
#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/PartnerData.h"
#include "money/forms/MoneyInputs.h"

#include <QDialog>
#include <QWidget>

struct GridColumn;
namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;
class QTabWidget;

namespace casefiles {
class PictureTabs;
}

namespace money {

// What the institution and offer editors say when a field is framed red.
inline const QString kSazmanRefusal = QStringLiteral("مواردی که با رنگ قرمز مشخص شده است را اصلاح نمایید.");
inline const QString kOfferRefusal = QStringLiteral("مواردی که قرمز شده است را اصلاح نمایید.");
// The picture panels' buttons of the offer editor and the allocation dialog.
inline const QString kLoadCaption = QStringLiteral("بارگذاری");
inline const QString kDeleteCaption = QStringLiteral("حذف");
inline const QString kZoomCaption = QStringLiteral("بزرگنمایی");

// The two lists' descriptors: the groups, and the service types of the group chosen above them.
const ListDescriptor &workGroupDescriptor();
const ListDescriptor &worksDescriptor();

class TWorkGroupForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit TWorkGroupForm(QWidget *parent = nullptr);
};

class TWorksForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit TWorksForm(QWidget *parent = nullptr);
};

// The check of a field required only while enabled; a disabled one counts as right (an earlier
// red frame no longer counts) and shows no frame.
std::function<int(int)> requiredWhileEnabled(QLineEdit *edit, IMEditType type);
std::function<int(int)> requiredWhileEnabled(QComboBox *combo);

// The list grids of these screens sort descending on the first title click.
ListGrid *facilityGrid(const QList<GridColumn> &columns, const QString &key, const char *name, QWidget *parent);

class TSazmanListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSazmanListForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();
    void aMosaedatExecute();

private:
    ListGrid *m_grid = nullptr;
    FailureReport m_failure{this, QStringLiteral("شماره موسسه"), FailureShown::MessageBox};
};

class TSazmanEditForm : public RecordEditor<SazmanRow>
{
    Q_OBJECT
public:
    TSazmanEditForm(const SazmanEditInput &input, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return edit(&SazmanRow::Sazman); }
    QComboBox *groupCombo() const { return combo(&SazmanRow::GroupWorkId); }
    QComboBox *typeCombo() const { return combo(&SazmanRow::TypeWorkId); }

protected:
    SaveOutcome store(const SazmanRow &row) override;

private:
    void nameLeft();
    void groupChosen();

    QString m_warnedFor;
};

class TMosaedatListForm : public QDialog
{
    Q_OBJECT
public:
    TMosaedatListForm(const MosaedatListInput &input, QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();
    void aActiveExecute();

private:
    void edit(qint64 mosaedatId);
    void runAndSelect(const QVariant &key);

    qint64 m_sazmanId;
    ListGrid *m_grid = nullptr;
    FailureReport m_failure{this, QStringLiteral("شماره خدمت"), FailureShown::MessageBox};
};

class TMosaedatEditForm : public RecordEditor<MosaedatRow>
{
    Q_OBJECT
public:
    TMosaedatEditForm(const MosaedatEditInput &input, QWidget *parent = nullptr);

    QComboBox *typeCombo() const { return combo(&MosaedatRow::Type); }
    QComboBox *darsadCombo() const { return combo(&MosaedatRow::Darsad); }
    QLineEdit *numberEdit() const { return edit(&MosaedatRow::Number); }
    QLineEdit *priceEdit() const { return edit(&MosaedatRow::Price); }
    QLineEdit *typeCommentEdit() const { return edit(&MosaedatRow::TypeComment); }
    QPlainTextEdit *addrEdit() const { return memo(&MosaedatRow::AddrMorajee); }
    casefiles::PictureTabs *pictures() const { return m_pictures; }
    QTabWidget *pages() const { return m_pages; }

protected:
    SaveOutcome store(const MosaedatRow &row) override;
    void saved(const SaveOutcome &outcome) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFieldStates();
    void compose();

    qint64 m_sazmanId;
    QTabWidget *m_pages = nullptr;
    casefiles::PictureTabs *m_pictures = nullptr;
};

} // namespace money
