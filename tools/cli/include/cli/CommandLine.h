#pragma once
// A small command-line reader: each option is declared with the variable it sets, its value's
// name and a help text; the usage lists every option with its default. Any mistake gives one
// line naming the option and the value.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cli {

// Exit status for a mistake on the command line.
inline constexpr int kUsageError = 2;

class CommandLine {
public:
    enum class Outcome { Run, Help, Error };

    CommandLine(std::string program, std::string summary);

    // Declarations: each returns *this. `help` says what the option does; the default is the
    // variable's value at declaration (or `defaultText` when given).
    CommandLine& flag(const std::string& name, const std::string& help, bool& target);
    CommandLine& text(const std::string& name, const std::string& value, const std::string& help, std::string& target,
                      const std::string& defaultText = {});
    CommandLine& whole(const std::string& name, const std::string& value, const std::string& help, long& target, long min,
                       long max, const std::string& defaultText = {});
    CommandLine& whole(const std::string& name, const std::string& value, const std::string& help, std::uint64_t& target,
                       const std::string& defaultText = {});
    // `rangeText` says what the bounds are, for the error line ("a day of game time").
    CommandLine& number(const std::string& name, const std::string& value, const std::string& help, double& target,
                        double min, double max, const std::string& rangeText = {});
    CommandLine& choice(const std::string& name, const std::vector<std::string>& choices, const std::string& help,
                        std::string& target);
    // A further check of a text option's value; returns why it is refused, or an empty string.
    CommandLine& check(std::function<std::string(const std::string& value)> check);
    // A closing paragraph of the usage (what the program reads, notes).
    CommandLine& note(const std::string& text);

    // Reads the arguments (argv[0] excluded). On Error, error() is the one line to print.
    Outcome parse(int argc, const char* const* argv);
    const std::string& error() const { return error_; }
    std::string usage() const;

    // Parses, prints the usage (standard output) or the error (standard error); returns the
    // exit status to leave with, or -1 to go on.
    int handle(int argc, const char* const* argv);

private:
    struct Option {
        std::string name, value, help, defaultText;
        // Sets the target from the text; returns why the text is refused, or an empty string.
        std::function<std::string(const std::string&)> set;
        std::vector<std::function<std::string(const std::string&)>> checks;
    };
    CommandLine& add(Option option);

    std::string program_, summary_;
    std::vector<Option> options_;
    std::vector<std::string> notes_;
    std::string error_;
};

// Checks for folder and file options.
std::string packFolder(const std::string& path);   // exists, is a folder, holds something
std::string readableFile(const std::string& path); // exists and is a regular file

}  // namespace cli
