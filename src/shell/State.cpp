/*
 * One State per process, made on first use; resetState restores defaults.
 */
#include "shell/State.h"

namespace shell {

State& state()
{
    static State s;
    return s;
}

void resetState()
{
    state() = State{};
}

} // namespace shell
