#pragma once
#include "eng/Harness.h"

namespace playtest {

// Starts what the run plays: the game, through its app-init entry and launch handler.
void boot(eng::harness::Harness& harness);

}  // namespace playtest
