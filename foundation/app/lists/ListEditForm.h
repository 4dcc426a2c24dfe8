#pragma once
// The one editor of the reference lists: a grid of the list and one text field under it,
// edited a row at a time, shaped by the list's descriptor (see ListDescriptor.h). Each list keeps
// its own class and form name (ListForms.h). A failed save or delete is told through the editor
// base's one report: the Persian sentence in the error box and red on the status line, logged.

#include "foundation/app/lists/ListDescriptor.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"

#include <QDialog>
#include <QList>

class DBGrid;

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace foundation {

class FieldChecks;
class ListTableModel;

class TListEditForm : public QDialog
{
    Q_OBJECT
public:
    TListEditForm(const ListDescriptor &descriptor, QWidget *parent = nullptr);

    const ListDescriptor &descriptor() const { return m_d; }
    bool isEditing() const { return m_mode != Mode::Browse; }

    void New();
    void Edit();
    void Save();
    void Cancel();
    void Delete();

    // Reads the list again for the chosen parent (or the whole list).
    void openList();

    DBGrid *Grid() const { return m_grid; }
    QLineEdit *textEdit() const { return m_text; }
    QLineEdit *SearchEdit() const { return m_search; }
    QLabel *statusLabel() const { return m_status; }
    QList<QComboBox *> parentBoxes() const { return m_boxes; }
    // The parent's grid beside the list (ListDescriptor::parentGrid); none otherwise.
    DBGrid *parentGrid() const { return m_parentGrid; }
    // The check box of a check column of the descriptor; none for another column.
    QCheckBox *checkBox(const QString &column) const;
    QAction *findAction(const QString &objectName) const; // for the tests

    int errorCounter() const;

private:
    enum class Mode { Browse, New, Edit };
    void parentChosen(int box);
    QVariant parentKey() const;
    void setEditing(Mode mode);
    void showRows(); // the loaded rows, filtered by the search box

    QList<QVariantList> m_rows;
    QStringList m_folded; // the rows' texts as the search compares them, made on first search
    const ListDescriptor &m_d;
    Mode m_mode = Mode::Browse;
    QVariant m_editKey;
    FieldChecks *m_fieldChecks = nullptr;
    ListTableModel *m_model = nullptr;
    DBGrid *m_grid = nullptr;
    QLineEdit *m_text = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_status = nullptr;
    QList<QComboBox *> m_boxes;
    DBGrid *m_parentGrid = nullptr;
    QList<QCheckBox *> m_checks; // one per check column of the descriptor, in its order
    FailureReport m_failure;
    QAction *m_aSave = nullptr;
    QAction *m_aCancel = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace foundation
