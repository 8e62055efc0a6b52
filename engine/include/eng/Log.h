#pragma once
// The game's debug log, the Android-style tagged log, the assertion log, and the record of
// resources that could not be found.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// printf-style debug line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, LogPriority priority, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Writes the line and goes on: an assertion never aborts.
void logAssert(bool condition, const std::string& message);

// Every line goes to the sink (standard error by default). Tests and the playtest trace
// install their own. Returns the sink it replaced.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

// A named resource that is not there: logged once per name, and kept for the harness.
void reportMissingResource(const std::string& name);
// A resource that is there but cannot be read: "cannot decode NAME: REASON", once per name,
// and kept in the same record as the missing ones (the game cannot use either).
void reportUndecodableResource(const std::string& name, const std::string& reason);
const std::vector<std::string>& missingResources();
void clearMissingResources();

}  // namespace eng
