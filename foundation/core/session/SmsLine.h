#pragma once
// The SMS line the program sends through.

#include <QString>

// SMS provider kind (values 0, 1, 2).
enum class TSamaneh { SMSMelli = 0, SMSZarvenk = 1, ArdinData = 2 };

struct SmsLine
{
    bool SMSLineActive = false;
    QString SMSLineUser, SMSLinePass, SMSLineNumber, SMSLineDargah;
    TSamaneh SMSLineSamaneh = TSamaneh::SMSMelli;
};

SmsLine &smsLine();
