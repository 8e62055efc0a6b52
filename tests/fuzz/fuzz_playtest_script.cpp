// Playtest script text through the script reader: accepted in time order, or refused with a
// message.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "eng/PlaytestScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::serialiseLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::playtest::Script script;
    std::string error;
    if (!eng::playtest::parseScript(std::string(fuzz::asText(data, size)), script, error)) {
        if (error.empty()) std::abort();
        fuzz::checkMessage(error);
        return 0;
    }
    for (std::size_t i = 1; i < script.commands.size(); ++i)
        if (script.commands[i].at < script.commands[i - 1].at) std::abort();
    return 0;
}
