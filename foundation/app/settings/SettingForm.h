#pragma once
// The program-wide options of table Setting in six tabs: the two logos, the required-field
// switches of the case-file and person editors, the general options and the accounting link.
// Each tab saves on its own; nothing is saved on leaving. Closing reloads the logos so that
// the prints use a newly loaded one at once.

#include <QDialog>
#include <QHash>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class FieldChecks;

class TSettingForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSettingForm(QWidget *parent = nullptr);

    // The switch rows of the two switch tabs, in the order shown (the tests walk them).
    static QStringList folderSwitchNames();
    static QStringList personSwitchNames();

    void done(int result) override;

private:
    struct Logo
    {
        QString settingName;
        QLabel *picture = nullptr;
    };

    QWidget *logoTab(Logo &logo, const QString &loadName, const QString &deleteName);
    QWidget *switchTab(bool folder, const QString &saveName);
    QWidget *generalTab();
    QWidget *parsianTab();
    void loadValues();
    void loadLogoPictures();

    void loadLogo(Logo &logo);
    void deleteLogo(Logo &logo);
    void saveSwitches(bool folder);
    void aSaveGeneralExecute();
    void aConnectExecute();
    void aSaveParsianExecute();
    bool store(const QList<std::pair<QString, QString>> &rows);
    int checkGeneralFolder(int errors);

    QTabWidget *m_tabs = nullptr;
    QLabel *m_status = nullptr;
    Logo m_bigLogo, m_smallLogo;
    QHash<QString, QCheckBox *> m_switches;
    QCheckBox *m_showBackup = nullptr;
    QLineEdit *m_generalFolder = nullptr;
    FieldChecks *m_generalChecks = nullptr;
    QLineEdit *m_instance = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QComboBox *m_database = nullptr;
    QCheckBox *m_anbar = nullptr;
};
