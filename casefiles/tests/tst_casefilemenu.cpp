// The main menu's case-file entries as the case-file library contributes them: the family window
// opened for no case file, and a new case file whose window opens only when one was saved.

#include "casefiles/CaseFileScreens.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/MainMenuTable.h"
#include "foundation/app/tests/ShellFixture.h"
#include "foundation/ui/forms/FormRegistry.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// A dialog standing for a screen: rejected as soon as it runs.
QDialog *closingDialog(QWidget *parent)
{
    auto *d = new QDialog(parent);
    QTimer::singleShot(0, d, &QDialog::reject);
    return d;
}

// A stand-in for an editor that hands a result back: cancelled, it hands back nothing.
template <typename Result> QDialog *closingEditor(QWidget *parent)
{
    struct Editor : QDialog, FormResult<Result>
    {
        using QDialog::QDialog;
        std::optional<Result> formResult() const override { return std::nullopt; }
    };
    auto *d = new Editor(parent);
    QTimer::singleShot(0, d, &QDialog::reject);
    return d;
}

void openEntry(ShellFixture &f, const char *action)
{
    for (const MainMenuEntry &e : mainMenuEntries())
        if (QByteArray(e.actionName) == action)
            f.window->openEntry(e);
}

} // namespace

class TestCaseFileMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { registerCaseFileScreens(); }

    void familyWindowOpensForNoCaseFile()
    {
        ShellFixture f;
        qint64 seen = -1;
        FormRegistry::add(screens::ClientFolder, [&seen](const ClientFolderInput &in, QWidget *parent) -> QWidget * {
            seen = in.CurrentFolderId;
            return closingDialog(parent);
        });
        openEntry(f, "aClientFolder");
        QCOMPARE(seen, qint64(0));
    }

    void newPersonOpensEmpty()
    {
        ShellFixture f;
        QString seen = QStringLiteral("-");
        FormRegistry::add(screens::OtherPersonEdit,
                          [&seen](const OtherPersonEditInput &in, QWidget *parent) -> QWidget * {
                              seen = in.OtherPersonEditNationalCode;
                              return closingEditor<OtherPersonEditResult>(parent);
                          });
        openEntry(f, "aOtherPersonEdit");
        QCOMPARE(seen, QString());
    }

    void newFolderOpensItsWindowOnlyWhenSaved_data()
    {
        QTest::addColumn<qint64>("saved");
        QTest::newRow("saved") << qint64(41);
        QTest::newRow("nothing saved") << qint64(0);
    }

    void newFolderOpensItsWindowOnlyWhenSaved()
    {
        QFETCH(qint64, saved);
        ShellFixture f;
        loginTestUser(); // the new case file's screen is kept for those allowed it
        class NewFolder : public QDialog, public FormResult<FolderNewResult>
        {
        public:
            NewFolder(qint64 id, QWidget *parent) : QDialog(parent), m_id(id)
            {
                QTimer::singleShot(0, this, &QDialog::accept);
            }
            std::optional<FolderNewResult> formResult() const override
            {
                return m_id ? std::optional(FolderNewResult{m_id}) : std::nullopt;
            }

        private:
            qint64 m_id;
        };
        FormRegistry::add(screens::FolderNew,
                          [saved](const FolderNewInput &, QWidget *p) -> QWidget * { return new NewFolder(saved, p); });
        qint64 opened = -1;
        FormRegistry::add(screens::ClientFolder, [&opened](const ClientFolderInput &in, QWidget *parent) -> QWidget * {
            opened = in.CurrentFolderId;
            return closingDialog(parent);
        });
        openEntry(f, "aFolderEdit");
        QCOMPARE(opened, saved ? saved : qint64(-1));
    }
};

QTEST_MAIN(TestCaseFileMenu)
#include "tst_casefilemenu.moc"
