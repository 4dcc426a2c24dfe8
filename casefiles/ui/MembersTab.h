#pragma once
// The case-file window's tab "مددجویان پرونده": the members with a panel showing the current
// one and its portrait (PersonPic, type 8).

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/ui/SideListTab.h"

#include <QHash>

class QLabel;

namespace casefiles {

class PictureBox;

class TMembersTab : public SideListTab
{
public:
    TMembersTab(TClientFolderForm &window, QWidget *parent);

    QLabel *panelValue(const QString &column) const { return m_values.value(column); }
    QLabel *stateLine() const { return m_state; }
    PictureBox *portrait() const { return m_portrait; }

    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();
    void aPicExecute();

    static constexpr int PortraitType = 8;

protected:
    void rowChanged() override;

private:
    QHash<QString, QLabel *> m_values;
    QLabel *m_state = nullptr;
    PictureBox *m_portrait = nullptr;
};

} // namespace casefiles
