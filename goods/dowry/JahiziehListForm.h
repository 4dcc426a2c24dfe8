#pragma once
// The list of dowry files (TJahiziehListForm, "JahiziehListForm"), hosted in the tab: searched
// by state, case file, the bride's and the guardian's names and the bride's national code; a
// file opens in the dowry file view; a new one is written in the editor and then shown.

#include "goods/data/FoundationNamespaces.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLineEdit;

namespace goods {

class TJahiziehListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TJahiziehListForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    QComboBox *stateCombo() const { return m_state; }
    QLineEdit *folderEdit() const { return m_folder; }
    QLineEdit *aroosNameEdit() const { return m_aroosName; }
    QLineEdit *aroosFamilyEdit() const { return m_aroosFamily; }
    QLineEdit *sarparastNameEdit() const { return m_sarparastName; }
    QLineEdit *sarparastFamilyEdit() const { return m_sarparastFamily; }
    QLineEdit *codeEdit() const { return m_code; }

    void aSearchExecute();
    void aShowExecute();
    void aNewExecute();

protected:
    // The view of a file, modal; the tests put their own.
    virtual void showFile(qint64 fileId);
    // The editor of a new file, modal; returns the number saved (0: none).
    virtual qint64 newFile();

private:
    void moveTo(qint64 fileId);

    ListGrid *m_grid = nullptr;
    QComboBox *m_state = nullptr;
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_aroosName = nullptr;
    QLineEdit *m_aroosFamily = nullptr;
    QLineEdit *m_sarparastName = nullptr;
    QLineEdit *m_sarparastFamily = nullptr;
    QLineEdit *m_code = nullptr;
};

} // namespace goods
