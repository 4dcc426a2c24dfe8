#pragma once
// The sender lines and the users' rights on them: the list screen (tab) with both lists, the
// line editor with its test panel, and the editor of one right (on the editor base).

#include "foundation/ui/forms/RecordEditor.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsSetupData.h"
#include "messaging/forms/MessagingInputs.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace messaging {

class TSMSLineForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSMSLineForm(QWidget *parent = nullptr);
    ListGrid *LineGrid() const { return m_lines; }
    ListGrid *SecurityGrid() const { return m_rights; }

    void aNewLineExecute();
    void aEditLineExecute();
    void aDeleteLineExecute();
    void aNewSecurityExecute();
    void aEditSecurityExecute();
    void aDeleteSecurityExecute();

private:
    void refreshBoth();

    ListGrid *m_lines = nullptr;
    ListGrid *m_rights = nullptr;
    QLabel *m_status = nullptr;
    FailureReport m_failure{this, QStringLiteral("خط پیامک"), FailureShown::MessageBox};
};

// The line editor's fields: the provider's key, the sender number, the account, the state
// ("True" active, "False" not) and the gateway, a list kept hidden.
struct SMSLineFields
{
    QString provider;
    std::optional<qint64> line;
    QString user, pass, state, dargah;
};

class TSMSLineEditForm : public RecordEditor<SMSLineFields>
{
public:
    explicit TSMSLineEditForm(const SMSLineEditInput &input = {}, QWidget *parent = nullptr);

    QComboBox *SamanehCombo() const { return combo(&SMSLineFields::provider); }
    QLineEdit *NumberEdit() const { return edit(&SMSLineFields::line); }
    QLineEdit *UserEdit() const { return edit(&SMSLineFields::user); }
    QLineEdit *PassEdit() const { return edit(&SMSLineFields::pass); }
    QComboBox *StateCombo() const { return combo(&SMSLineFields::state); }
    QComboBox *DargahCombo() const { return combo(&SMSLineFields::dargah); }
    QPushButton *InternetButton() const { return m_internetButton; }
    QPushButton *WebServiceButton() const { return m_webButton; }
    QPushButton *CreditButton() const { return m_creditButton; }
    QLabel *InternetLabel() const { return m_internetLabel; }
    QLabel *WebServiceLabel() const { return m_webLabel; }
    QLabel *CreditLabel() const { return m_creditLabel; }
    QLabel *StatusLabel() const { return status(); }

    void aInternetExecute();
    void aWebServiceExecute();
    void aCreditExecute();

protected:
    bool readyToSave() override;
    SaveOutcome store(const SMSLineFields &fields) override;
    // The dialog stays open on the stored line: a second save changes it.
    void saved(const SaveOutcome &outcome) override;

private:
    // Inactive: the account fields and the tests off; active: the fields and the internet test on.
    void applyState();
    SmsSetupData::Line typed() const;
    // Saves as "ذخیره" does, its message only when `tell`; true when stored.
    bool saveLine(bool tell);

    bool m_new = true;
    bool m_tell = true;
    bool m_stored = false;
    QPushButton *m_internetButton = nullptr;
    QPushButton *m_webButton = nullptr;
    QPushButton *m_creditButton = nullptr;
    QLabel *m_internetLabel = nullptr;
    QLabel *m_webLabel = nullptr;
    QLabel *m_creditLabel = nullptr;
};

// The permission editor's fields: the user's and the line's keys, and 1 when the user may send
// directly (0: only request).
struct SMSSecurityFields
{
    std::optional<qint64> user, line, allowSend;
};

class TSMSSecurityForm : public RecordEditor<SMSSecurityFields>
{
public:
    explicit TSMSSecurityForm(const SMSSecurityInput &input = {}, QWidget *parent = nullptr);

    QComboBox *UserCombo() const { return combo(&SMSSecurityFields::user); }
    QComboBox *LineCombo() const { return combo(&SMSSecurityFields::line); }
    QComboBox *AllowCombo() const { return combo(&SMSSecurityFields::allowSend); }
    QLabel *StatusLabel() const { return status(); }

protected:
    SaveOutcome store(const SMSSecurityFields &fields) override;

private:
    // The right edited (its user and line may change); none for a new one.
    std::optional<SmsSetupData::Permission> m_was;
};

} // namespace messaging
