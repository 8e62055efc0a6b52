/*
 * Formats messages and passes them to one replaceable sink, stderr by default. It also keeps a
 * list of resources that failed to load, in which a name appears once however often it is
 * reported.
 */
#include "eng/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return sink;
}

std::string formatV(const char* format, va_list args) {
    va_list copy;
    // The measuring pass consumes its va_list, so it works on a copy and leaves args for the
    // writing pass. "tag %d" with 7 gives n = 5, and the second call writes 5 characters plus the
    // terminator.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

void emit(const std::string& line) {
    // The lock is held while the sink runs, so a sink must not log: std::mutex is not recursive.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) currentSink()(line);
}

struct MissingRecord {
    std::set<std::string> seen;
    std::vector<std::string> ordered;
};

MissingRecord& missing() {
    static MissingRecord record;
    return record;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    emit(line);
}

void logTagged(const char* tag, LogPriority priority, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    (void)priority;
    emit(std::string(tag) + ": " + line);
}

void logAssert(bool condition, const std::string& message) {
    if (!condition) emit("Assert failed: " + message);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    // Handed back so that the caller can restore it later.
    return previous;
}

void reportMissingResource(const std::string& name) {
    auto& record = missing();
    if (!record.seen.insert(name).second) return;
    record.ordered.push_back(name);
    emit("missing resource: " + name);
}

void reportUndecodableResource(const std::string& name, const std::string& reason) {
    auto& record = missing();
    // The set is shared with reportMissingResource(), so a name already reported there is not
    // logged again here.
    if (!record.seen.insert(name).second) return;
    record.ordered.push_back(name);
    emit("cannot decode " + name + ": " + reason);
}

const std::vector<std::string>& missingResources() { return missing().ordered; }

void clearMissingResources() {
    missing().seen.clear();
    missing().ordered.clear();
}

}  // namespace eng
