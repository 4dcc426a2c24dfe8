#pragma once
// The case-file window's tabs "اطلاعات قیم" and "معرف": the guardian's or introducer's row as
// read-only fields, and "ثبت و ویرایش" opening its editor (refused for a deleted case file).

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/SideRecordData.h"
#include "casefiles/kit/CaseFileTab.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLineEdit;

namespace casefiles {

class TClientFolderForm;

class SidePersonTab : public QWidget, public CaseFileTab
{
public:
    SidePersonTab(TClientFolderForm &window, SideKind kind, QWidget *parent);

    void loadCaseFile(qint64 folderId) override;
    void clearCaseFile() override;
    void aEditExecute();

    QLineEdit *field(const QString &column) const { return m_fields.value(column); }
    QAction *editAction() const { return m_edit; }

private:
    void reopen();

    TClientFolderForm &m_window;
    SideKind m_kind;
    qint64 m_folderId = 0;
    QHash<QString, QLineEdit *> m_fields;
    QAction *m_edit = nullptr;
};

} // namespace casefiles
