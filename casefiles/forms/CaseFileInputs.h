#pragma once
// What the case-file screens take. Keys are 64-bit.

#include <QString>

// TSameFolderForm: case files like the one being typed. Mode 0 family name (SameFolderText)
// and first name (SameFolderName), 1 home telephone, 2 mobile.
struct SameFolderInput
{
    QString SameFolderText;
    QString SameFolderName;
    int SameFolderMode = 0;
};

// TSamePersonForm: persons like the one being typed. Mode 0 names, 1 mobile.
struct SamePersonInput
{
    QString SamePersonText;
    QString SamePersonName;
    int SamePersonMode = 0;
};
