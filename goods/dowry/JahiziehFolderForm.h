#pragma once
// The dowry file view (TJahiziehFolderForm, "JahiziehFolderForm"): one file read-only, its
// pledges, dowry account, transfers, the dowry shop's paid sales and all goods received, each
// in a grid with its totals; its state changed or the file completed (once: the delivered
// dowry booked as one payment); pledges, transfers and hand-typed credits deleted. A completed
// file refuses every change. Opened from the menu it shows the file last shown in this run.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"

#include <QDialog>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QAction;

namespace goods {

class TJahiziehFolderForm : public QDialog
{
    Q_OBJECT
public:
    explicit TJahiziehFolderForm(QWidget *parent = nullptr); // the file last shown
    TJahiziehFolderForm(qint64 fileId, QWidget *parent);

    // The file the view shows (0: none); kept for the next opening in this run.
    static qint64 lastShown();
    static void setLastShown(qint64 fileId);

    qint64 fileId() const { return m_fileId; }
    void loadFile(qint64 fileId);

    QLineEdit *numberEdit() const { return m_number; }
    QLabel *brideLabel() const { return m_bride; }
    QComboBox *stateCombo() const { return m_state; }
    QLabel *statusLabel() const { return m_status; }
    QTabWidget *tabs() const { return m_tabs; }
    ListGrid *pledgeGrid() const { return m_pledges; }
    ListGrid *ledgerGrid() const { return m_ledger; }
    ListGrid *transferGrid() const { return m_transfers; }
    ListGrid *shopGrid() const { return m_shop; }
    ListGrid *receivedGrid() const { return m_received; }
    QLineEdit *field(const QString &column) const;

    void aSaveStateExecute();
    void aEditExecute();
    void aDeletePledgeExecute();
    void aDeleteTransferExecute();
    void aDeleteAccExecute();

private:
    void build();
    void reloadGrids();
    void showBalance();
    bool refusedWhenClosed();
    void openRowEditor(int which, bool isNew);

    qint64 m_fileId = 0;
    qint64 m_loadedState = 0;
    QLineEdit *m_number = nullptr;
    QLabel *m_bride = nullptr;
    QComboBox *m_state = nullptr;
    QLabel *m_status = nullptr;
    QTabWidget *m_tabs = nullptr;
    QList<QLineEdit *> m_fields;
    ListGrid *m_pledges = nullptr;
    ListGrid *m_ledger = nullptr;
    ListGrid *m_transfers = nullptr;
    ListGrid *m_shop = nullptr;
    ListGrid *m_received = nullptr;
    FailureReport m_failures{this, QStringLiteral("پرونده جهیزیه"), FailureShown::MessageBox};
};

} // namespace goods
