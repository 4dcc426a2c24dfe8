#pragma once
// The persons without a case file: TOtherPersonListForm ("لیست اشخاص", hosted in the main tab,
// filled when it opens) and TOtherPersonSearchForm ("جستجوي اشخاص", a dialog that starts empty
// and also filters on the mobile number). "مشاهده پرونده" opens the person's payment file.

#include "casefiles/data/FoundationNamespaces.h"

#include <QDialog>
#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLineEdit;

namespace casefiles {

struct OtherPersonFilter;

// The filters and the grid both screens show.
class OtherPersonFinder : public QWidget
{
public:
    OtherPersonFinder(bool withMobile, QWidget *parent);

    void search();
    OtherPersonFilter filter() const;
    // The payment file of the current row; nothing on an empty list.
    void showFolder();

    ListGrid *grid() const { return m_grid; }
    QLineEdit *edtNationalCode() const { return m_code; }
    QLineEdit *edtName() const { return m_name; }
    QLineEdit *edtFamily() const { return m_family; }
    QLineEdit *edtMobile() const { return m_mobile; }

private:
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_family = nullptr;
    QLineEdit *m_mobile = nullptr;
    ListGrid *m_grid = nullptr;
};

class TOtherPersonListForm : public QWidget
{
public:
    explicit TOtherPersonListForm(QWidget *parent = nullptr);

    void aNewExecute();
    OtherPersonFinder *finder() const { return m_finder; }

private:
    OtherPersonFinder *m_finder = nullptr;
};

class TOtherPersonSearchForm : public QDialog
{
public:
    explicit TOtherPersonSearchForm(QWidget *parent = nullptr);

    OtherPersonFinder *finder() const { return m_finder; }

private:
    OtherPersonFinder *m_finder = nullptr;
};

} // namespace casefiles
