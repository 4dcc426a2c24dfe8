#pragma once
// The central register's screens: the national-code search with the upload of this charity's
// records (a tab), the register account (a dialog), and the two detail dialogs of a search
// result: its payments, and its research records with the researcher's opinion.

#include "foundation/ui/forms/RecordEditor.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/forms/MessagingInputs.h"
#include "messaging/register/RegisterUpload.h"

#include <QDialog>
#include <QWidget>

class JsonTable;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

namespace messaging {

class TEstelamForm : public QWidget
{
    Q_OBJECT
public:
    explicit TEstelamForm(QWidget *parent = nullptr);
    ~TEstelamForm() override;

    QLineEdit *NationalCodeEdit() const { return m_code; }
    QTableView *ResultGrid() const { return m_grid; }
    QStandardItemModel *Results() const { return m_results; }
    // The upload's window: its progress and cancel button (hidden while no upload runs).
    QDialog *UploadWindow() const { return m_uploadWindow; }
    RegisterUpload *Upload() const { return m_upload; }

    void aSearchExecute();
    void aUpdateExecute();
    void aFolderAccDetailExecute();
    void aResearchDetailExecute();

Q_SIGNALS:
    // The upload's end, after its summary was shown.
    void uploadFinished(const messaging::UploadSummary &summary);

private:
    void showProgress(int pass, qint64 done, qint64 pending);
    void uploadEnded(const UploadSummary &summary);
    // The selected result's case file and charity; false (and a message) without one.
    bool selected(qint64 *folderId, qint64 *kheiriehId) const;

    QLineEdit *m_code = nullptr;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_results = nullptr;
    QDialog *m_uploadWindow = nullptr;
    QLabel *m_uploadText = nullptr;
    QProgressBar *m_uploadBar = nullptr;
    QPushButton *m_cancel = nullptr;
    RegisterUpload *m_upload = nullptr;
};

// The register account's fields.
struct EstelamAccountFields
{
    QString userName, password;
};

class TEstelamSettingForm : public RecordEditor<EstelamAccountFields>
{
public:
    explicit TEstelamSettingForm(QWidget *parent = nullptr);
    QLineEdit *UserNameEdit() const { return edit(&EstelamAccountFields::userName); }
    QLineEdit *PasswordEdit() const { return edit(&EstelamAccountFields::password); }

protected:
    // Two empty fields store nothing.
    bool readyToSave() override;
    SaveOutcome store(const EstelamAccountFields &fields) override;
    // A new account asks for a new token.
    void saved(const SaveOutcome &outcome) override;
};

// What both detail dialogs share: the grid of the answer's rows, filled when first shown.
class EstelamDetailBase : public QDialog
{
    Q_OBJECT
public:
    QTableView *DetailGrid() const { return m_grid; }
    QStandardItemModel *Rows() const { return m_rows; }

protected:
    struct Column
    {
        QString caption;
        QString member;
        enum Kind { Text, Flag, Money } kind = Text;
    };
    EstelamDetailBase(const QString &formName, const QString &title, const QString &path, qint64 folderId,
                      qint64 kheiriehId, const QList<Column> &columns, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    // The rows read; the research dialog keeps them for the opinion.
    virtual void loaded(const JsonTable &) {}
    QVBoxLayout *mainLayout() const { return m_layout; }

private:
    void load();

    QString m_path;
    qint64 m_folderId = 0;
    qint64 m_kheiriehId = 0;
    QList<Column> m_columns;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_rows = nullptr;
    QVBoxLayout *m_layout = nullptr;
    bool m_loaded = false;
};

class TEstelamFolderAccDetailForm : public EstelamDetailBase
{
    Q_OBJECT
public:
    explicit TEstelamFolderAccDetailForm(const EstelamFolderAccDetailInput &input, QWidget *parent = nullptr);
};

class TEstelamResearchDetailForm : public EstelamDetailBase
{
    Q_OBJECT
public:
    explicit TEstelamResearchDetailForm(const EstelamResearchDetailInput &input, QWidget *parent = nullptr);
    QWidget *OpinionPanel() const { return m_panel; }
    QPlainTextEdit *OpinionMemo() const { return m_memo; }
    // "نظر محقق": the selected record's text in the panel; the panel's "بازگشت" hides it.
    void aOpinionExecute();
    void aOpinionBackExecute();

protected:
    void loaded(const JsonTable &table) override;

private:
    QStringList m_results;
    QWidget *m_panel = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};

} // namespace messaging
