/*
 * Turns command-line arguments into values in the caller's own variables. Each declaration stores
 * an Option whose set closure parses the text and writes the target through a reference, so the
 * targets must still exist when parse runs. parse finds options by name, runs set and then the
 * option's checks, and stops at the first mistake; usage prints the same option list. handle wraps
 * both and picks the exit status. The folder and file functions at the end return a reason or an
 * empty string, the form check expects.
 */
#include "cli/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace cli {

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Default stream formatting keeps six significant digits: 0.5 prints as 0.5, 1000000 as 1e+06.
std::string formatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {
    // Listed for the usage only: parse answers --help before it looks options up, so the empty set
    // function is never called. It also keeps options_ from ever being empty.
    options_.push_back({"--help", "", "print this help and exit", "", {}, {}});
}

CommandLine& CommandLine::add(Option option) {
    options_.push_back(std::move(option));
    return *this;
}

CommandLine& CommandLine::flag(const std::string& name, const std::string& help, bool& target) {
    // An empty value name marks a flag for parse and usage. The default is put into words now,
    // before parse can change the target.
    return add({name, "", help, target ? "on" : "off", [&target](const std::string&) {
                    target = true;
                    return std::string();
                }, {}});
}

CommandLine& CommandLine::text(const std::string& name, const std::string& value, const std::string& help,
                               std::string& target, const std::string& defaultText) {
    return add({name, value, help, defaultText.empty() ? target : defaultText, [&target](const std::string& v) {
                    if (v.empty()) return std::string("an empty value");
                    target = v;
                    return std::string();
                }, {}});
}

CommandLine& CommandLine::whole(const std::string& name, const std::string& value, const std::string& help, long& target,
                                long min, long max, const std::string& defaultText) {
    return add({name, value, help, defaultText.empty() ? std::to_string(target) : defaultText,
                [&target, min, max](const std::string& v) {
                    long n = 0;
                    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                    // from_chars stops at the first character that does not fit, so the end must
                    // be reached as well: 12x stops at x and is refused.
                    if (ec != std::errc() || end != v.data() + v.size()) return std::string("not a whole number");
                    if (n < min || n > max)
                        return "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
                    target = n;
                    return std::string();
                }, {}});
}

CommandLine& CommandLine::whole(const std::string& name, const std::string& value, const std::string& help,
                                std::uint64_t& target, const std::string& defaultText) {
    return add({name, value, help, defaultText.empty() ? std::to_string(target) : defaultText,
                [&target](const std::string& v) {
                    std::uint64_t n = 0;
                    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                    // Told apart from bad text: 18446744073709551616 is one too large and ends
                    // here, while -1 does not parse as unsigned and falls to the next line.
                    if (ec == std::errc::result_out_of_range) return std::string("out of range (0 to 2^64 - 1)");
                    if (ec != std::errc() || end != v.data() + v.size()) return std::string("not a whole number");
                    target = n;
                    return std::string();
                }, {}});
}

CommandLine& CommandLine::number(const std::string& name, const std::string& value, const std::string& help,
                                 double& target, double min, double max, const std::string& rangeText) {
    return add({name, value, help, formatNumber(target),
                [&target, min, max, rangeText](const std::string& v) {
                    double n = 0;
                    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                    // from_chars accepts the word nan, so it is turned away here rather than
                    // reported as out of range.
                    if (ec == std::errc::invalid_argument || end != v.data() + v.size() || std::isnan(n))
                        return std::string("not a number");
                    // Text such as 1e999 leaves n at 0, which could lie within the bounds, so the
                    // error code has to be tested as well.
                    if (ec == std::errc::result_out_of_range || !(n >= min && n <= max))
                        return "out of range (" + formatNumber(min) + " to " + formatNumber(max) +
                               (rangeText.empty() ? "" : ", " + rangeText) + ")";
                    target = n;
                    return std::string();
                }, {}});
}

CommandLine& CommandLine::choice(const std::string& name, const std::vector<std::string>& choices,
                                 const std::string& help, std::string& target) {
    // The joined list, such as a|b, is both the value name in the usage and part of the error. The
    // closure keeps its own copies, since it runs after this call has returned.
    std::string list;
    for (const auto& c : choices) list += (list.empty() ? "" : "|") + c;
    return add({name, list, help, target, [&target, choices, list](const std::string& v) {
                    for (const auto& c : choices)
                        if (v == c) {
                            target = v;
                            return std::string();
                        }
                    return "not one of " + list;
                }, {}});
}

CommandLine& CommandLine::check(std::function<std::string(const std::string&)> check) {
    // Applies to the option declared last, so the call must directly follow that declaration.
    options_.back().checks.push_back(std::move(check));
    return *this;
}

CommandLine& CommandLine::note(const std::string& text) {
    notes_.push_back(text);
    return *this;
}

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv) {
    error_.clear();
    auto fail = [this](const std::string& line) {
        error_ = program_ + ": " + line;
        return Outcome::Error;
    };
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Outcome::Help;
        const Option* option = nullptr;
        // The search runs to the end, so of two options with one name the later declaration wins.
        for (const Option& o : options_)
            if (o.name == arg) option = &o;
        if (!option) return fail("unknown option " + quoted(arg) + " (see --help)");
        if (option->value.empty()) {
            option->set({});
            continue;
        }
        if (i + 1 >= argc) return fail(option->name + " needs a value (" + option->value + ")");
        // The next argument is taken as the value whatever it looks like, even --help.
        const std::string value = argv[++i];
        std::string why = option->set(value);
        // Checks run only once set has accepted the text, and the first refusal stands. The target
        // is already written by then and keeps the refused value.
        for (const auto& c : option->checks)
            if (why.empty()) why = c(value);
        if (!why.empty()) return fail(option->name + " " + quoted(value) + ": " + why);
    }
    return Outcome::Run;
}

std::string CommandLine::usage() const {
    std::ostringstream out;
    out << "usage: " << program_ << " [options]\n" << summary_ << "\n\noptions:\n";
    std::size_t width = 0;
    auto head = [](const Option& o) { return o.value.empty() ? o.name : o.name + " " + o.value; };
    // The widest name and value must be known before any line is written: with a width of 14, a
    // head of 8 gets 6 spaces and the help texts line up.
    for (const Option& o : options_) width = std::max(width, head(o).size());
    for (const Option& o : options_) {
        std::string h = head(o);
        h.resize(width, ' ');
        out << "  " << h << "  " << o.help;
        if (!o.defaultText.empty()) out << " (default: " << o.defaultText << ")";
        out << "\n";
    }
    for (const auto& n : notes_) out << "\n" << n << "\n";
    return out.str();
}

int CommandLine::handle(int argc, const char* const* argv) {
    switch (parse(argc, argv)) {
    case Outcome::Help: std::fputs(usage().c_str(), stdout); return 0;
    case Outcome::Error: std::fprintf(stderr, "%s\n", error_.c_str()); return kUsageError;
    case Outcome::Run: break;
    }
    return -1;
}

std::string packFolder(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "no such folder";
    if (!fs::is_directory(path, ec)) return "not a folder";
    // A folder that fails to open yields the end iterator too, so ec tells unreadable from empty.
    if (fs::directory_iterator(path, ec) == fs::directory_iterator()) return ec ? "cannot read the folder" : "the folder is empty";
    return {};
}

std::string readableFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "no such file";
    // Tested before the regular-file check so that a folder gets its own message; that check then
    // catches things such as devices and pipes.
    if (fs::is_directory(path, ec)) return "a folder, not a file";
    if (!fs::is_regular_file(path, ec)) return "not a regular file";
    return {};
}

}  // namespace cli
