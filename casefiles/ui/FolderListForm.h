#pragma once
// TFolderListForm ("FolderListForm", hosted in the main tab): the case files by state, type,
// number and names; "مشاهده پرونده" (Ctrl+Enter) opens the case-file window on the current row,
// "جديد" registers a household and opens it. A double-click opens nothing.

#include "casefiles/data/FoundationNamespaces.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QAction;
class QComboBox;
class QLineEdit;

namespace casefiles {

struct FolderListFilter;

class TFolderListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TFolderListForm(QWidget *parent = nullptr);

    void search();
    void aShowFolderExecute();
    void aNewExecute();

    FolderListFilter filter() const;
    ListGrid *grid() const { return m_grid; }

private:
    void openCaseFile(qint64 folderId);

    QComboBox *m_type = nullptr;
    QComboBox *m_state = nullptr;
    QLineEdit *m_no = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_family = nullptr;
    ListGrid *m_grid = nullptr;
};

} // namespace casefiles
