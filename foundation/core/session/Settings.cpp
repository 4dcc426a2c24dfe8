/*
 * Gives the organisation, workstation settings and accounting link one instance each, built on
 * first call, so all callers share and change the same object.
 */
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

Organisation &organisation()
{
    static Organisation o;
    return o;
}

ProgramSettings &programSettings()
{
    static ProgramSettings p;
    return p;
}

AccountingLink &accountingLink()
{
    static AccountingLink a;
    return a;
}

} // namespace foundation
