#pragma once
// Collects every log line while it lives, then gives the sink back.
#include <algorithm>
#include <string>
#include <vector>

#include "eng/Log.h"

namespace test {

class LogCapture {
public:
    LogCapture() : previous_(eng::setLogSink([this](const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { eng::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines holding the text.
    int count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    bool contains(const std::string& text) const { return count(text) > 0; }

    std::vector<std::string> lines;

private:
    eng::LogSink previous_;
};

}  // namespace test
