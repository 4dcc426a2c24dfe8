#pragma once
// Shared by this folder's tests: the rows of a list's query (testsupport/ListRows.h).

#include "testsupport/ListRows.h"
