// A settings file as found on disk: loaded (or moved aside), then a key and value made of the
// input's own bytes are set, flushed and read back from a fresh load.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "eng/UserDefault.h"

namespace {

std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    // Memory-backed when the machine has it: every flush syncs the file and the folder.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    folder() = base / ("fuzz_settings." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder());
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::asText(data, size));
    const std::string file = (folder() / "UserDefault.xml").string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove(entry, ec);
    std::ofstream(file, std::ios::binary) << input;

    eng::UserDefault::setFilePath(file);
    eng::UserDefault* store = eng::UserDefault::getInstance();
    (void)store->getIntegerForKey(input.substr(0, 16), 3);
    (void)store->getFloatForKey(input.substr(0, 16), 0.5f);
    const std::string value(input.rbegin(), input.rend());
    store->setStringForKey(input, value);
    if (!store->flush()) std::abort();

    eng::UserDefault::setFilePath(file);
    if (eng::UserDefault::getInstance()->getStringForKey(input, "absent") != value) std::abort();
    eng::UserDefault::resetInstance();
    return 0;
}
