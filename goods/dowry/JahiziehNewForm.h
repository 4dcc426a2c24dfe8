#pragma once
// The editor of one dowry file (TJahiziehNewForm, "JahiziehNewForm"): the bride, the groom, the
// marriage certificate and the bride's guardian. A new file starts in state 1; an existing one
// may take any state but 4, which only the completion in the file view sets. The case file's
// name shows beside its number; a number naming no case file is refused on save. The Insert key
// proposes the next file number; a bride already holding a file is warned of on leaving her
// national code.

#include "foundation/ui/forms/RecordEditor.h"
#include "goods/data/DowryData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

class QLabel;

namespace goods {

class TJahiziehNewForm : public RecordEditor<DowryData::DowryFile>
{
    Q_OBJECT
public:
    TJahiziehNewForm(const JahiziehNewInput &input, QWidget *parent = nullptr);

    // The number of the file saved; 0 when the editor was left without saving.
    qint64 savedId() const { return m_savedId; }

    QLineEdit *numberEdit() const { return edit(&DowryData::DowryFile::JahiziehId); }
    QLineEdit *folderEdit() const { return edit(&DowryData::DowryFile::FolderId); }
    QLabel *folderLabel() const { return m_folderName; }
    QComboBox *stateCombo() const { return combo(&DowryData::DowryFile::JahiziehStateId); }
    QLineEdit *codeEdit() const { return edit(&DowryData::DowryFile::AroosNationalCode); }

    void showFolderName();
    void warnDuplicate();

protected:
    SaveOutcome store(const DowryData::DowryFile &file) override;
    void saved(const SaveOutcome &outcome) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 m_id = 0;
    qint64 m_savedId = 0;
    QLabel *m_folderName = nullptr;
};

} // namespace goods
