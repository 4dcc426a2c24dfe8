#pragma once
// A case record shown read-only: its fields and memos on the first tab, its pictures on the
// others (a double-click opens the picture viewer), and return.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/PictureTabs.h"

#include <QDialog>

class QFormLayout;

namespace casefiles {

class CaseRecordDetailForm : public QDialog
{
    Q_OBJECT
public:
    CaseRecordDetailForm(const QString &formName, const QString &caption, const QString &detailsCaption,
                         const QString &picturesTable, const QString &keyColumn,
                         const QList<PictureTabs::Tab> &pictures, QWidget *parent = nullptr);

    PictureTabs *pictures() const { return m_tabs; }
    // The text shown for `caption` ("" when there is no such field).
    QString shown(const QString &caption) const;

protected:
    void addField(const QString &caption, const QString &text);
    void addMemo(const QString &caption, const QString &text);

private:
    PictureTabs *m_tabs = nullptr;
    QFormLayout *m_fields = nullptr;
    QHash<QString, QWidget *> m_shown;
};

} // namespace casefiles
