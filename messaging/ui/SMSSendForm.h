#pragma once
// The outbox: the waiting and the sent messages in two lists under one filter panel. Waiting
// messages are approved and sent singly or in one group call, or deleted; sent ones are asked
// their delivery state or sent again. Every action works on the selected rows and reports what
// happened to them: sent, and not sent with why.

#include "foundation/ui/forms/EditorPanel.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsOutboxData.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QTabWidget;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace messaging {

// The lines of the reports after an approval and a state check.
inline const QString kRefusedCount = QStringLiteral("رد شده یا با شماره نادرست : ");
inline const QString kNoAnswerCount = QStringLiteral("بی پاسخ از سامانه (رسیدن آن نامعلوم است) : ");
inline const QString kElsewhereCount = QStringLiteral("در حال ارسال از کامپیوتری دیگر : ");
inline const QString kNotTriedCount = QStringLiteral("پس از توقف ارسال امتحان نشد : ");
inline const QString kStatesRead = QStringLiteral("تعداد وضعیت های خوانده شده از سامانه : ");
inline const QString kStatesUnread = QStringLiteral("تعداد پیامک هایی که سامانه وضعیتشان را نداد : ");
inline const QString kNoReference = QStringLiteral("ارسال گروهی شده و بدون شماره ارجاع، وضعیتشان قابل بررسی نیست : ");

class TSMSSendForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSMSSendForm(QWidget *parent = nullptr);

    ListGrid *WaitingGrid() const { return m_waiting; }
    ListGrid *SentGrid() const { return m_sent; }
    QTabWidget *Tabs() const { return m_tabs; }
    QProgressBar *WaitingProgress() const { return m_waitingProgress; }

    // The filter's conditions, each a check box and its control.
    enum Condition { Date, FromTime, ToTime, Part, Object, RequestUser, AllowUser, Line, State, kConditions };
    QCheckBox *conditionCheck(Condition c) const { return m_checks.at(c); }
    QWidget *conditionControl(Condition c) const { return m_controls.at(c); }
    TSolarDatePicker *DateEdit() const { return m_date; }
    QLineEdit *FromTimeEdit() const { return m_fromTime; }
    QLineEdit *ToTimeEdit() const { return m_toTime; }
    QComboBox *PartCombo() const { return m_part; }
    QComboBox *ObjectCombo() const { return m_object; }
    QComboBox *RequestUserCombo() const { return m_requestUser; }
    QComboBox *AllowUserCombo() const { return m_allowUser; }
    QComboBox *LineCombo() const { return m_line; }
    QComboBox *StateCombo() const { return m_state; }
    SmsOutboxData::Filter filter() const;

    void aShowExecute();
    void aAcceptSingleExecute();
    void aAcceptGroupExecute();
    void aDeleteExecute();
    void aCheckStateExecute();
    void aResendExecute();
    void showText(ListGrid *grid);
    void exportList(ListGrid *grid);

private:
    QWidget *filterPanel();
    QWidget *page(bool sent);
    void conditionToggled(Condition c, bool on);
    void fillObjects();
    // The selected rows' keys, in order; warns and gives none when nothing is selected.
    QList<qint64> selectedKeys(ListGrid *grid) const;
    bool confirm(qsizetype rows) const;
    // The approvals: the keys asked, how they go (one by one or in one group call).
    void approve(bool group);
    void clearSelections();

    QTabWidget *m_tabs = nullptr;
    ListGrid *m_waiting = nullptr;
    ListGrid *m_sent = nullptr;
    QProgressBar *m_waitingProgress = nullptr;
    QProgressBar *m_sentProgress = nullptr;
    QList<QCheckBox *> m_checks;
    QList<QWidget *> m_controls;
    TSolarDatePicker *m_date = nullptr;
    QLineEdit *m_fromTime = nullptr;
    QLineEdit *m_toTime = nullptr;
    QComboBox *m_part = nullptr;
    QComboBox *m_object = nullptr;
    QComboBox *m_requestUser = nullptr;
    QComboBox *m_allowUser = nullptr;
    QComboBox *m_line = nullptr;
    QComboBox *m_state = nullptr;
    FailureReport m_failure{this, QStringLiteral("پیامک"), FailureShown::MessageBox};
};

} // namespace messaging
