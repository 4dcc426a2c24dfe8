#pragma once
// The directory of researchers and of counsellors: one list (tab, on RecordListPage) and one
// editor (dialog) on StaffData, the screens' differences held by their Setup.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/StaffData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

#include <QWidget>

namespace foundation {
class ListGrid;
class RecordListPage;
} // namespace foundation
class QLabel;

namespace casefiles {

class StaffListForm : public QWidget
{
    Q_OBJECT
public:
    struct Setup
    {
        QString formName, caption, title;
        const StaffData::Kind *kind;
        QString familyCaption; // "نام خانوادگی" / "نام خانوادگي"
        bool shortcuts;        // Ctrl+N, Ctrl+E, Ctrl+Delete
    };
    StaffListForm(const Setup &setup, QWidget *parent = nullptr);

    ListGrid *grid() const;
    QLineEdit *searchEdit() const { return m_search; }
    QLabel *countLabel() const { return m_count; }
    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();

protected:
    // Where the screen names its editor (RecordListPage::setEditor).
    RecordListPage *page() const { return m_page; }

private:
    void showCount();

    Setup m_setup;
    RecordListPage *m_page = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QAction *m_aDelete = nullptr;
};

// The editor of one researcher or counsellor: the example of an editor on RecordEditor.
class StaffEditForm : public RecordEditor<StaffData::Member>
{
    Q_OBJECT
public:
    struct Setup
    {
        QString formName, caption;
        const StaffData::Kind *kind;
        QString saveCaption; // "ذخيره" / "ذخیره"
    };
    StaffEditForm(const Setup &setup, qint64 id, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return edit(&StaffData::Member::name); }
    QLineEdit *familyEdit() const { return edit(&StaffData::Member::family); }
    QLineEdit *tellEdit() const { return edit(&StaffData::Member::tell); }
    QLineEdit *cellEdit() const { return edit(&StaffData::Member::cell); }
    QPlainTextEdit *addrEdit() const { return memo(&StaffData::Member::addr); }

protected:
    SaveOutcome store(const StaffData::Member &member) override;

private:
    const StaffData::Kind *m_kind;
};

class TMohagheghListForm : public StaffListForm
{
    Q_OBJECT
public:
    explicit TMohagheghListForm(QWidget *parent = nullptr);
};

class TMohagheghEditForm : public StaffEditForm
{
    Q_OBJECT
public:
    explicit TMohagheghEditForm(const MohagheghEditInput &input, QWidget *parent = nullptr);
};

class TMoshaverListForm : public StaffListForm
{
    Q_OBJECT
public:
    explicit TMoshaverListForm(QWidget *parent = nullptr);
};

class TMoshaverEditForm : public StaffEditForm
{
    Q_OBJECT
public:
    explicit TMoshaverEditForm(const MoshaverEditInput &input, QWidget *parent = nullptr);
};

} // namespace casefiles
