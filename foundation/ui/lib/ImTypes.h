#pragma once
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

// Kinds shared by the message box and the field checks (unit ImTypes). The numeric values are
// part of the contract: screens and settings store them.

enum class IMsgType { Error = 0, Warning = 1, Information = 2, Confirmation = 3 };

enum class IMsgButton { Ok = 0, YesNo = 1 };

enum class IMEditType {
    AllText = 0,
    TextFarsi = 1,
    TextEnglish = 2,
    Number = 3,
    Price = 4,
    Tel = 5,
    Mobile = 6,
    Date = 7,
    Codemeli = 8,
    Decimal = 9,
    email = 10,
    Sheba = 11,
    TimeType = 12,
    TimeType2 = 13
};

} // namespace foundation
