#pragma once
// The scans of a case file (TFolderPicForm, "اصل مدارك پرونده") or of a person (TPersonPicForm,
// "اصل مدارك شخص"): one stored picture per document type.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ScanData.h"
#include "casefiles/forms/CaseFileInputs.h"

#include <QDialog>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLabel;

namespace casefiles {

class PictureBox;

class TScanForm : public QDialog
{
public:
    TScanForm(const ScanOwner &owner, const QString &formName, const QString &caption, QWidget *parent);

    void aSelectPicExecute(); // "انتخاب تصویر"
    void aDeletePicExecute(); // "حذف تصویر"
    void zoom();              // double-click on the picture

    ListGrid *Grid() const { return m_grid; }
    QComboBox *cmbPicType() const { return m_type; }
    PictureBox *Image1() const { return m_image; }
    QLabel *lblStatus() const { return m_status; }

private:
    void openList(const QVariant &selectType = {});
    void rowChanged();

    ScanOwner m_owner;
    ListGrid *m_grid = nullptr;
    QComboBox *m_type = nullptr;
    PictureBox *m_image = nullptr;
    QLabel *m_status = nullptr;
};

class TFolderPicForm : public TScanForm
{
public:
    TFolderPicForm(const FolderPicInput &input, QWidget *parent = nullptr);
};

class TPersonPicForm : public TScanForm
{
public:
    TPersonPicForm(const PersonPicInput &input, QWidget *parent = nullptr);
};

} // namespace casefiles
