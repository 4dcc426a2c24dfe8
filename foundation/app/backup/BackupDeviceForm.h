#pragma once
// The backup dialog: the kind, the sizes of the database and of the file store, the folder of
// the archive and, when asked, a flash drive that receives a copy. The archive is made off the
// user-interface thread on a connection of its own.

#include "foundation/text/FoundationNamespace.h"
#include "platform/sys/SysInfo.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace foundation {

class TBackupDeviceForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBackupDeviceForm(QWidget *parent = nullptr);

    // Where the drive list comes from (default SysInfo::removableDrives); {} restores it.
    static void setDriveSource(std::function<QList<SysInfo::Drive>()> source);
    // A size in megabytes to one decimal ("0.7 MB"); anything stored shows at least "0.1 MB".
    static QString sizeText(qint64 bytes);

    static const QString MsgBadFolder;
    static const QString MsgAsk;
    static const QString MsgDone;
    static const QString MsgFailed;
    static const QString MsgFilesFailed;

private:
    void showSizes();
    void listDrives(bool checked);
    void aOkExecute();

    QRadioButton *m_database = nullptr;
    QRadioButton *m_files = nullptr;
    QRadioButton *m_full = nullptr;
    QLabel *m_databaseSize = nullptr;
    QLabel *m_filesSize = nullptr;
    QLineEdit *m_folder = nullptr;
    QCheckBox *m_flash = nullptr;
    QComboBox *m_drives = nullptr;
};

} // namespace foundation
