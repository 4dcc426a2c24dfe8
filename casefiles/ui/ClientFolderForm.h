#pragma once
// TClientFolderForm ("ClientFolderForm", always a modal dialog): one household's case file with
// its side lists on tabs. The user steps from case file to case file in the number box (arrows,
// Home, End, Enter), chooses the main person, and opens the case file's other screens by form
// name; an action is enabled only while its screen is registered, a case file is loaded and
// the group may use it. session().CurrentFolderId follows the case file shown.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/ScreenInputs.h"

#include <QDialog>
#include <QHash>
#include <QVariantMap>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace casefiles {

class CaseFileTab;

class TClientFolderForm : public QDialog
{
    Q_OBJECT
public:
    explicit TClientFolderForm(const ClientFolderInput &input = {}, QWidget *parent = nullptr);

    // The side lists, in the order ReloadCaseFile loads them.
    enum class Tab {
        Members,
        Relatives,
        Guardian,
        Introducer,
        Classification,
        Statements,
        Supporters,
        Instructions,
        Comments,
        OtherDocs,
        Medical,
        Loans,
        Income,
        Debt
    };

    void ReloadCaseFile();
    void LoadCaseFileHeader();

    qint64 CurrentFolderId = 0;
    const QVariantMap &header() const { return m_header; }
    bool hasCaseFile() const { return !m_header.isEmpty(); }

    // The deleted-file refusal shared by every change of the case file: when the loaded case
    // file is deleted, says so (information, Ok) and returns true.
    bool refuseDeletedChange() const;
    static bool refuseDeletedChange(const QVariantMap &header);

    QLineEdit *numberBox() const { return m_number; }
    QComboBox *personCombo() const { return m_persons; }
    QLabel *stateLabel() const { return m_stateLabel; }
    QLabel *typeLabel() const { return m_typeLabel; }
    QFrame *headerBar() const { return m_bar; }
    QLabel *statusLabel() const { return m_status; }
    QLineEdit *field(const QString &name) const { return m_fields.value(name); }
    CaseFileTab *tab(Tab which) const { return m_tabs.value(which); }
    QTabWidget *outerTabs() const { return m_outer; }
    QTabWidget *sideTabs() const { return m_side; }
    QPushButton *stateButton() const { return m_stateButton; }

    static const QColor NoneColour;
    static const QColor ActiveColour;
    static const QColor InactiveColour;
    static const QString MsgDeletedFile;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeaderBar();
    QWidget *buildFieldsPage();
    QWidget *buildTabs();
    QWidget *buildActionBar();
    QWidget *buildBottomBar();
    QPushButton *buildStateMenu(QWidget *bar);
    QAction *opener(const char *name, const QString &caption, const QString &formName,
                    const std::function<void(qint64)> &open, bool needsCaseFile = true);
    void updateActions();
    void showFields();
    void clearCaseFile();
    void stepTo(qint64 folderId);
    void saveMainPerson();
    void colourBar(const QColor &colour);
    qint64 headerFolderId() const;

    QVariantMap m_header;
    QLineEdit *m_number = nullptr;
    QComboBox *m_persons = nullptr;
    QLabel *m_stateLabel = nullptr;
    QLabel *m_typeLabel = nullptr;
    QLabel *m_status = nullptr;
    QFrame *m_bar = nullptr;
    QTabWidget *m_outer = nullptr;
    QTabWidget *m_side = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QHash<Tab, CaseFileTab *> m_tabs;
    QAction *m_aSavePerson = nullptr;
    QPushButton *m_stateButton = nullptr; // "تغییر وضعیت", on while one of its items is
    // Actions with their form name; the log action needs no case file.
    struct Opener
    {
        QAction *action;
        QString formName;
        bool needsCaseFile;
    };
    QList<Opener> m_openers;
};

} // namespace casefiles
