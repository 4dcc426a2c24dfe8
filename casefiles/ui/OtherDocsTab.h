#pragma once
// The case-file window's tab "سایر مستندات": further documents of the members, entered in place.
// Idle: the list is used; entering: title, member, file, save and cancel are used.

#include "casefiles/kit/CaseFileTab.h"

#include <QWidget>

class ListGrid;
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
    QLineEdit *edtTitle() const { return m_title; }
    QComboBox *cmbPerson() const { return m_person; }
    PictureBox *Image1() const { return m_image; }
    QLabel *lblStatus() const { return m_status; }

private:
    void setEntering(bool entering);
    void openList(const QVariant &selectKey = {});
    void rowChanged();
    void preview(const QString &extension, qint64 id);

    qint64 m_folderId = 0;
    bool m_entering = false;
    qint64 m_editingId = 0; // 0 while a new row is entered
    QString m_chosenFile;
    QString m_extension;

    ListGrid *m_grid = nullptr;
    QLineEdit *m_title = nullptr;
    QComboBox *m_person = nullptr;
    PictureBox *m_image = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_upload = nullptr;
    QAction *m_aNew = nullptr, *m_aEdit = nullptr, *m_aCancel = nullptr, *m_aSave = nullptr, *m_aDelete = nullptr;
};

} // namespace casefiles
