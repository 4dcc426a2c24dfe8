#pragma once
// The status line of a screen: one call with what happened, the colour and how long it stays
// following from that.
//
//   TLib::showStatus(m_status, TLib::Status::Saved);
//   TLib::showStatus(m_status, TLib::Status::Refused, outcome.errorText);

#include "foundation/text/FoundationNamespace.h"

#include <QString>

class QLabel;

namespace foundation::TLib {

enum class Status {
    Saved,   // green, a moment: "اطلاعات ذخیره شد." unless another text is given
    Deleted, // green, a moment: "یک ردیف حذف شد." unless another text is given
    Done,    // green, a moment: another work finished (a picture stored, a row moved)
    Lasting, // green, blinking until the next text: a record stored in an editor that stays open
    Refused, // red, three seconds: a save or delete refused, a field to correct
    Alert,   // red, blinking until the next text: the user must act before going on
    Told,    // black, a moment: a change told plainly (a relative deleted)
    Kept,    // black, until the next text: a change the user reads before going on (a loan deleted)
};

// `text` empty: the kind's own text (Saved, Deleted), else none.
void showStatus(QLabel *status, Status kind, const QString &text = {});

struct RecordedError;
// A failed write of a screen that is no editor, already in the error log (TLib::recordError):
// its sentence and the database's words in the error box, the sentence red on the status line.
void showFailure(QLabel *status, const RecordedError &error);

QString savedText();   // "اطلاعات ذخیره شد."
QString deletedText(); // "یک ردیف حذف شد."

} // namespace foundation::TLib
