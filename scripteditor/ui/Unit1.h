#pragma once
// Rostavel's one window: the list of update scripts and the page that edits one of them.
// Exactly one page's tab shows: the list at start and after Save or Cancel, the edit page after
// New or Edit. Closing the window deletes the engine file beside the database.

#include "scripteditor/data/FoundationNamespaces.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace rostavel {

class UpdateData;
class UpdateListModel;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // folder holds "DB.sqlite" (created with its table when missing) and "sqlite3.dll".
    explicit TForm1(const QString &folder, QWidget *parent = nullptr);
    ~TForm1() override;

    // Today's date for New; the computer's clock unless set.
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }

    // Whole part of the greatest value of the column, 0 for an empty table; throws on failure.
    qint64 GetMaxValue(const QString &table, const QString &column);

    void New();
    void Edit();
    void Delete();
    void Save();
    void Cancel();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class State { Browse, Insert, Edit };

    QWidget *buildListPage();
    QWidget *buildEditPage();
    void showPage(int page);
    void refresh(qint64 currentId);
    int currentRow() const;
    void setCurrentRow(int row);
    void updateButtons();
    void showError(const QString &text);

    QString m_folder;
    std::unique_ptr<UpdateData> m_data;
    UpdateListModel *m_model = nullptr;
    State m_state = State::Browse;
    qint64 m_editedId = 0;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };

    QTabWidget *PageControl = nullptr;
    QTableView *grid = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QLineEdit *edtId = nullptr;
    QLineEdit *edtDBVer = nullptr;
    QLineEdit *edtAppVer = nullptr;
    QLineEdit *edtDate = nullptr;
    QPlainTextEdit *memSqlText = nullptr;
    QLineEdit *edtComment = nullptr;
};

} // namespace rostavel
