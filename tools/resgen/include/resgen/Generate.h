#pragma once
// Writes the stand-in resource pack for a manifest into a folder. Each manifest entry keeps a
// stamp (a hash of its manifest text and the generator version) in <out>/.resgen/, and an entry
// whose stamp matches and whose files exist is left alone.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "resgen/Manifest.h"

namespace resgen {

// Bump when the drawing or encoding changes, so every entry is made again.
inline constexpr const char* kGeneratorVersion = "resgen-5";

struct GenerateOptions {
    std::filesystem::path outDir;
    unsigned jobs = 0;                                // 0 = one per core
    std::function<void(const std::string&)> log;      // progress and errors; may be empty
};

struct GenerateReport {
    int generated = 0;
    int skipped = 0;
    int removed = 0;                                  // files of entries no longer listed
    std::vector<std::string> errors;                  // one line per failed entry
    std::vector<std::string> made;                    // the primary name of each entry made
    bool ok() const { return errors.empty(); }
};

GenerateReport generatePack(const Manifest& manifest, const GenerateOptions& options);

}  // namespace resgen
