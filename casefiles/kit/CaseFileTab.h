#pragma once
// A tab of the case-file window that shows one of the case file's side lists. The window calls
// loadCaseFile in a fixed order on every reload, and clearCaseFile when the number names no
// case file, so nothing of the previous case file stays on screen.

#include "casefiles/data/FoundationNamespaces.h"

#include <QWidget>

namespace casefiles {

class CaseFileTab
{
public:
    virtual ~CaseFileTab() = default;
    virtual void loadCaseFile(qint64 folderId) = 0;
    virtual void clearCaseFile() = 0;
};

// The page of a tab whose list is not built yet: it shows nothing.
class EmptyCaseFileTab : public QWidget, public CaseFileTab
{
public:
    using QWidget::QWidget;
    void loadCaseFile(qint64 folderId) override { m_folderId = folderId; }
    void clearCaseFile() override { m_folderId = 0; }
    qint64 loadedFolderId() const { return m_folderId; }

private:
    qint64 m_folderId = 0;
};

} // namespace casefiles
