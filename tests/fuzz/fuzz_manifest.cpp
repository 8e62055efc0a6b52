// Resource manifest text through the manifest reader; a bad line is its own exception, whose
// message is checked as the trace would write it.
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "resgen/Manifest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::serialiseLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(fuzz::asText(data, size)));
    try {
        (void)resgen::parseManifest(in, "fuzz");
    } catch (const resgen::ManifestError& e) {
        fuzz::checkMessage(e.what());
    }
    return 0;
}
