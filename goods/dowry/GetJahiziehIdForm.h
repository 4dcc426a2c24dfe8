#pragma once
// The dowry-file number dialog (TGetJahiziehIdForm, "GetJahiziehIdForm") that starts a dowry-shop
// sale: a typed number is looked up by Enter and shown with the bride, the case file, the file's
// state and the bride's national code; a second Enter accepts. Accept is enabled only by a
// lookup that found a file and disabled by any change of the number; the file is handed back
// only when accepted.

#include "foundation/ui/forms/FormRegistry.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QPlainTextEdit;

namespace goods {

class TGetJahiziehIdForm : public QDialog, public FormResult<GetJahiziehIdResult>
{
    Q_OBJECT
public:
    explicit TGetJahiziehIdForm(const GetJahiziehIdInput &input = {}, QWidget *parent = nullptr);
    std::optional<GetJahiziehIdResult> formResult() const override;

    void lookup();
    void aOkExecute();
    QLineEdit *numberEdit() const { return m_number; }
    QLineEdit *brideEdit() const { return m_bride; }
    QLineEdit *folderEdit() const { return m_folder; }
    QLineEdit *stateEdit() const { return m_state; }
    QPlainTextEdit *codeMemo() const { return m_code; }
    QAction *okAction() const { return m_aOk; }

private:
    void numberEdited();

    QLineEdit *m_number = nullptr;
    QLineEdit *m_bride = nullptr;
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_state = nullptr;
    QPlainTextEdit *m_code = nullptr;
    QAction *m_aOk = nullptr;
    std::optional<GetJahiziehIdResult> m_found; // the last lookup's, handed back only by accept
    std::optional<GetJahiziehIdResult> m_result;
};

} // namespace goods
