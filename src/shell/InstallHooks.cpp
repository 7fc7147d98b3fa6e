/*
 * One hook set shared by every caller, created on first use.
 */
#include "shell/InstallHooks.h"

namespace shell {

InstallHooks& installHooks()
{
    static InstallHooks hooks;
    return hooks;
}

} // namespace shell
