/*
 * The grids and input widgets are child objects that the accessors hand out, so callers and tests
 * can drive a screen without going through its private members. The list screens share one shape:
 * a grid, a private run() that fills it, and a FailureReport tied to the widget. The allocation
 * editor differs: TakhsisFields is at once the record it saves and the key to its controls, since
 * each accessor finds its control by a pointer to a member of that struct.
 */
#pragma once
// The month's facilities: the search (which first brings the month's rows up to date), the
// allocation of a facility to a case-file member or another person, the year's allocations,
// the month's facility rows and one facility's details.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/FacilityData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyInputs.h"

#include <QDialog>
#include <QWidget>

namespace foundation {
// Forward declarations are enough while the header holds only pointers; a source file that calls
// into these widgets has to include their own headers.
class ListGrid;
} // namespace foundation
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace casefiles {
class PictureTabs;
}

namespace money {

class TTashilatSearchForm : public QWidget
{
    Q_OBJECT
public:
    explicit TTashilatSearchForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    QComboBox *groupCombo() const { return m_group; }
    QComboBox *typeCombo() const { return m_type; }
    QComboBox *monthCombo() const { return m_month; }
    QLineEdit *sazmanFilter() const { return m_sazman; }
    void aSearchExecute();
    void aFilterExecute();
    void aTakhsisExecute();
    void aDetailsExecute();

private:
    void run(bool filtered);

    ListGrid *m_grid = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_month = nullptr;
    QLineEdit *m_sazman = nullptr;
    QLineEdit *m_master = nullptr;
    QLineEdit *m_addr = nullptr;
    // Built from a default initialiser that passes this, so it always belongs to the widget that
    // owns it.
    FailureReport m_failure{this, QStringLiteral("تسهيلات"), FailureShown::MessageBox};
};

// What the allocation dialog's fields hold.
struct TakhsisFields
{
    // An empty optional keeps "nothing entered" apart from an entered 0; test it before reading
    // the number.
    std::optional<qint64> folderId;
    std::optional<qint64> person;
    QString name;
    QString family;
    QString date;
    std::optional<qint64> sumPrice;
    std::optional<qint64> takhfif;
    QString comment;
};

class TTakhsisEditForm : public RecordEditor<TakhsisFields>
{
    Q_OBJECT
public:
    TTakhsisEditForm(const TakhsisEditInput &input, QWidget *parent = nullptr);

    // The control is looked up by member pointer, so the member named here must be the one its
    // entry in the field table is bound to.
    QLineEdit *folderEdit() const { return edit(&TakhsisFields::folderId); }
    QComboBox *personCombo() const { return combo(&TakhsisFields::person); }
    QLineEdit *nameEdit() const { return edit(&TakhsisFields::name); }
    QLineEdit *familyEdit() const { return edit(&TakhsisFields::family); }
    QLineEdit *sumPriceEdit() const { return edit(&TakhsisFields::sumPrice); }
    QLineEdit *takhfifEdit() const { return edit(&TakhsisFields::takhfif); }
    casefiles::PictureTabs *pictures() const { return m_pictures; }
    qint64 takhsisId() const { return m_takhsisId; }
    // The case-file search of "<>" and Enter in the case-file number.
    void folderSearch();

protected:
    bool readyToSave() override;
    SaveOutcome store(const TakhsisFields &fields) override;
    void saved(const SaveOutcome &outcome) override;
    // Qt calls this only for objects on which this form was installed as a filter; returning true
    // stops the event there.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void deriveDiscount();

    // Has no default value, so the constructor must set it before anything reads it.
    qint64 m_tashilatId;
    std::optional<FacilityRow> m_facility;
    // Stays 0 until an id is assigned, and takhsisId() returns that 0 as it is.
    qint64 m_takhsisId = 0;
    casefiles::PictureTabs *m_pictures = nullptr;
};

class TTakhsisListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TTakhsisListForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    QSpinBox *yearSpin() const { return m_year; }
    void aDeleteExecute();

private:
    void run();

    ListGrid *m_grid = nullptr;
    QSpinBox *m_year = nullptr;
    FailureReport m_failure{this, QStringLiteral("شماره تخصیص"), FailureShown::MessageBox};
};

class TTashilatListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TTashilatListForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    void aDeleteExecute();
    void aDetailsExecute();

private:
    void run();

    ListGrid *m_grid = nullptr;
    FailureReport m_failure{this, QStringLiteral("شماره تسهيلات"), FailureShown::MessageBox};
};

class TTashilatDetailsForm : public QDialog
{
    Q_OBJECT
public:
    TTashilatDetailsForm(const TashilatDetailsInput &input, QWidget *parent = nullptr);
    // The value shown beside a caption ("وضعيت :"), for tests.
    QString shown(const QString &caption) const;

private:
    // A list of pairs keeps the captions in the order they were added, which a map would not.
    QList<QPair<QString, QLabel *>> m_values;
};

} // namespace money
