#pragma once
// What a money screen's delete says when its row was gone before it (deleted at another
// workstation meanwhile): nothing was deleted.

#include <QString>

namespace money {

inline QString alreadyDeletedText()
{
    return QStringLiteral("این ردیف در این میان از پایگاه داده حذف شده بود؛ چیزی حذف نشد.");
}

} // namespace money
