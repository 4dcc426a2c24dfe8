#pragma once
// The case-file number dialog (TGetFolderIdForm, "GetFolderIdForm"), asked before a new sale: a
// typed number (digits only) is looked up by Enter and shown with its name, type, state and the
// main person's portrait; an inactive case file beeps and says so. The general case file asks
// for the person without a case file ("OtherPersonSelectForm"); cancelling that closes the
// dialog. A sale of the last Gregorian month is warned of. OK hands the case file (and the
// person's national code) back; it is enabled only by a lookup and disabled by any change of
// the number.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/FormRegistry.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace casefiles {

class TGetFolderIdForm : public QDialog, public FormResult<GetFolderIdResult>
{
    Q_OBJECT
public:
    explicit TGetFolderIdForm(const GetFolderIdInput &input = {}, QWidget *parent = nullptr);
    std::optional<GetFolderIdResult> formResult() const override;

    // What sounds for an inactive case file (the program beeps); tests put their own.
    using Notifier = std::function<void()>;
    static void setInactiveNotifier(Notifier notifier); // {} restores the beep

    void lookup();
    void aOkExecute();
    QLineEdit *numberEdit() const { return m_number; }
    QAction *okAction() const { return m_aOk; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void numberEdited();
    void showFolder(qint64 folderId);
    void checkRecentSale(qint64 folderId, const QString &nationalCode);

    QLineEdit *m_number = nullptr;
    QLabel *m_picture = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_type = nullptr;
    QLineEdit *m_state = nullptr;
    QPlainTextEdit *m_comment = nullptr;
    QAction *m_aOk = nullptr;
    GetFolderIdResult m_found; // the last lookup's, handed back only by OK
    std::optional<GetFolderIdResult> m_result;
};

} // namespace casefiles
