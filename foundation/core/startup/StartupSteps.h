#pragma once
// The program's start-up steps (captions, percentages and pauses as the splash shows them).
// The last step, which starts the background check, belongs to the application layer and is
// handed in.

#include "foundation/core/startup/StartupSequence.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

namespace StartupSteps {

// Step 1: VariablesInitialization, the first-start folders, "Setting.ini" created or completed
// and read into the session, ProgramMode.
void settingsStep();
// Notices of the last settings step that do not stop the start (a settings file or data folder
// others can read), handed out once.
QStringList takeWarnings();
// Step 2: opens the program's connection from "Setting.ini"; a refused connection raises
// StartupError with the connection's message. Then the accounting link is tried once.
void connectStep();
// Step 3: TLib::LoadSetting, then the automatic deactivation of case files whose date has come.
void loadSettingsStep();

// The four steps with their captions, percentages and pauses; backgroundCheck is step 4's work
// (its failure is reported and start-up goes on).
QList<StartupStep> standard(const std::function<void()> &backgroundCheck);

// Sum of the fixed pauses of standard() (before any test scaling).
int fixedPausesMs();

} // namespace StartupSteps

} // namespace foundation
