#pragma once
// The backup screen: taking a backup (the device dialog) and restoring one. A restore is all or
// nothing: the archive is checked, unpacked and verified before anything live is replaced, and
// on success the program closes without the close-time question.

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

namespace foundation {

class TBackUpRestoreForm : public QWidget
{
    Q_OBJECT
public:
    explicit TBackUpRestoreForm(QWidget *parent = nullptr);

    void aBackupExecute();
    void aRestoreExecute();

    static const QString MsgEndConnections;
};

} // namespace foundation
