#pragma once
// The program-wide options of table Setting in six tabs: the two logos, the required-field
// switches of the case-file and person editors, the general options and the accounting link.
// Each tab saves on its own; nothing is saved on leaving. Closing reloads the logos so that
// the prints use a newly loaded one at once. The four tabs of options are record panels.

#include "foundation/app/settings/SettingData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace foundation {

class TSettingForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSettingForm(QWidget *parent = nullptr);

    // The switch rows of the two switch tabs, in the order of their tables (the tests walk them).
    static QStringList folderSwitchNames();
    static QStringList personSwitchNames();

    QLabel *status() const { return m_status; }

    void done(int result) override;

private:
    struct Logo
    {
        QString settingName;
        QLabel *picture = nullptr;
    };

    QWidget *logoTab(Logo &logo, const QString &loadName, const QString &deleteName);
    QWidget *switchTab(EditorPanel *panel, const QString &title, const QString &saveName, void (TSettingForm::*save)());
    // The tab's "ذخیره" button (btnSave), which Ctrl+S presses while the tab is in front.
    QPushButton *saveButton(QWidget *page, const QString &saveName, const std::function<void()> &save);
    QWidget *generalTab();
    QWidget *parsianTab();
    void loadValues();
    void loadLogoPictures();

    void loadLogo(Logo &logo);
    void deleteLogo(Logo &logo);
    void aSaveFolderExecute();
    void aSavePersonExecute();
    void aSaveGeneralExecute();
    void aConnectExecute();
    void aSaveParsianExecute();
    void showAccounting(const AccountingSettings &settings);
    AccountingSettings typedAccounting() const;
    int checkGeneralFolder(int errors);
    // Tells a failure outside a save (the folder look-up, the listing, the logos' reload).
    void reportError(const std::exception &error) const;

    QTabWidget *m_tabs = nullptr;
    QLabel *m_status = nullptr;
    Logo m_bigLogo, m_smallLogo;
    RecordPanel<FolderSwitches> *m_folder = nullptr;
    RecordPanel<PersonSwitches> *m_person = nullptr;
    RecordPanel<GeneralSettings> *m_general = nullptr;
    RecordPanel<AccountingSettings> *m_accounting = nullptr;
    // The save button of each tab of options, for Ctrl+S on the tab in front.
    QHash<QWidget *, QPushButton *> m_saveButtons;
};

} // namespace foundation
