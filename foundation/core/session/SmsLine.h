#pragma once
// The SMS providers a line may be served by.

// SMS provider kind (values 0, 1, 2), read from SMSLine.SMSSamanehId by its name.
enum class TSamaneh { SMSMelli = 0, SMSZarvenk = 1, ArdinData = 2 };
