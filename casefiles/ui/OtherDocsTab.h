#pragma once
// The case-file window's tab "سایر مستندات": further documents of the members, entered in place.
// Idle: the list is used; entering: title, member, file, save and cancel are used.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OtherDocsData.h"
#include "casefiles/kit/CaseFileTab.h"
#include "foundation/ui/forms/EditorPanel.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace casefiles {

class PictureBox;

class TOtherDocsTab : public QWidget, public CaseFileTab
{
public:
    explicit TOtherDocsTab(QWidget *parent = nullptr);

    // The window's reload: the members of the case file and its documents; the mode stays.
    void loadCaseFile(qint64 folderId) override;
    void clearCaseFile() override;

    void aNewExecute();
    void aEditExecute();
    void aCancelExecute();
    void aSaveExecute();
    void aDeleteExecute();
    void aUploadExecute(); // "بارگذاری"
    void openPreview();    // double-click on the preview

    bool isEntering() const { return m_entering; }
    ListGrid *Grid() const { return m_grid; }
    QLineEdit *edtTitle() const { return m_fields->edit(&OtherDoc::Title); }
    QComboBox *cmbPerson() const { return m_fields->combo(&OtherDoc::Person_Code); }
    PictureBox *Image1() const { return m_image; }
    QLabel *lblStatus() const { return m_status; }

private:
    void setEntering(bool entering);
    void openList(const QVariant &selectKey = {});
    void rowChanged();
    void preview(const QString &extension, qint64 id);
    OtherDoc currentDoc() const; // the list's current row; an empty one when none

    qint64 m_folderId = 0;
    bool m_entering = false;
    // While entering: the file chosen (empty: none since the row was opened) and the extension
    // the row is saved with.
    QString m_chosenFile;
    QString m_extension;

    ListGrid *m_grid = nullptr;
    RecordPanel<OtherDoc> *m_fields = nullptr; // title and member; the row's key as shown
    PictureBox *m_image = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_upload = nullptr;
    QAction *m_aNew = nullptr, *m_aEdit = nullptr, *m_aCancel = nullptr, *m_aSave = nullptr, *m_aDelete = nullptr;
};

} // namespace casefiles
