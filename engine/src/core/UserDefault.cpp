/*
 * Keeps settings in memory as text under string keys and saves them as one XML file. The first
 * getInstance loads the file; setters change the map and tell the observer, and only flush writes
 * the settings out. Number and bool getters parse the stored text at each read and give the
 * caller's default when the key is missing or the text does not fit. Dropping the instance, by
 * resetInstance or setFilePath, does not flush, so unsaved changes are lost.
 */
#include "eng/UserDefault.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include <pugixml.hpp>

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr const char* kRootElement = "userDefault";
constexpr const char* kEntryElement = "entry";
constexpr const char* kDefaultFileName = "UserDefault.xml";
// Set on an entry whose key or value holds a NUL byte, which XML cannot carry: in both, '%'
// is then stored as "%25" and NUL as "%00". Every other entry is stored as it is.
constexpr const char* kEscapedAttribute = "escaped";

bool needsEscape(const std::string& text) { return text.find('\0') != std::string::npos; }

// The percent sign must be escaped too, or a literal %00 in the text would read back as NUL. With
// it, the text %00 is stored as %2500.
std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '%') out += "%25";
        else if (c == '\0') out += "%00";
        else out += c;
    }
    return out;
}

// Works in one pass from left to right, so %2500 gives a percent sign and then 00, not a NUL. Near
// the end substr returns fewer than three characters, which match neither code.
std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view next = text.substr(i, 3);
        if (next == "%25") out += '%';
        else if (next == "%00") out += '\0';
        else {
            out += text[i];
            continue;
        }
        i += 2;
    }
    return out;
}

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

std::string& configuredPath() {
    static std::string path;
    return path;
}

// Shortest text that reads back as the same float.
std::string floatText(float value) {
    // The shortest form of a float fits easily in 64 characters, so the error code is not checked;
    // 0.1f gives 0.1.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    // from_chars takes no leading plus, so it is skipped here. Parsing stops at the first
    // character that does not fit: for an int, 12px and 12.5 both give 12. A number out of range
    // fails, and the getter returns its default.
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    return std::from_chars(first, last, out).ec == std::errc();
}

// A name next to `path` that no file has yet.
fs::path asideName(const fs::path& path) {
    std::error_code ec;
    fs::path candidate = path.string() + ".corrupt";
    // Tries .corrupt, then .corrupt.1, .corrupt.2 and so on, so files set aside earlier are kept.
    for (int n = 1; fs::exists(candidate, ec); ++n) candidate = path.string() + ".corrupt." + std::to_string(n);
    return candidate;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new UserDefault());
        slot->load();
    }
    return slot.get();
}

void UserDefault::resetInstance() {
    instanceSlot().reset();
    configuredPath().clear();
}

// The next getInstance loads from the new path. Pointers from earlier getInstance calls dangle
// after this.
void UserDefault::setFilePath(const std::string& fullPath) {
    instanceSlot().reset();
    configuredPath() = fullPath;
}

std::string UserDefault::getFilePath() {
    if (!configuredPath().empty()) return configuredPath();
    return FileUtils::getInstance()->getWritablePath() + kDefaultFileName;
}

UserDefault::UserDefault() = default;
UserDefault::~UserDefault() = default;

// path_ is fixed here, so flush writes to the path this instance was loaded from.
void UserDefault::load() {
    path_ = getFilePath();
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    const pugi::xml_node root = doc.child(kRootElement);
    if (!in.bad() && parsed && root) {
        for (const pugi::xml_node entry : root.children(kEntryElement)) {
            std::string key = entry.attribute("key").as_string();
            std::string value = entry.attribute("value").as_string();
            if (entry.attribute(kEscapedAttribute).as_bool()) {
                key = unescape(key);
                value = unescape(value);
            }
            // Stored directly, so loading does not call the observer. If a key occurs twice, the
            // last entry wins.
            values_[std::move(key)] = std::move(value);
        }
        return;
    }
    // Never overwrite what we cannot read: keep it under a new name and start empty.
    const fs::path aside = asideName(path_);
    // This form reports failure through ec instead of throwing, and the log line then says that
    // the move failed.
    fs::rename(path_, aside, ec);
    log("UserDefault: cannot read %s (%s); moved to %s, starting empty", path_.c_str(),
        parsed ? "no settings root" : parsed.description(), ec ? "(move failed)" : aside.string().c_str());
}

const std::string* UserDefault::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, std::string text) {
    // The observer runs after the store and sees the new text, even when it equals the old.
    std::string& slot = values_[key];
    slot = std::move(text);
    if (observer_) observer_("set", key, slot);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    // Only these exact words count; 1 or TRUE gives the default.
    if (*text == "true") return true;
    if (*text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = find(key);
    int value = 0;
    return text && parseNumber(*text, value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const std::string* text = find(key);
    float value = 0;
    return text && parseNumber(*text, value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, floatText(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool UserDefault::flush() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRootElement);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child(kEntryElement);
        // One flag covers both attributes, so both are escaped if either holds a NUL. Without
        // escaping, c_str would cut the text at the first NUL.
        const bool escaped = needsEscape(key) || needsEscape(value);
        entry.append_attribute("key").set_value((escaped ? escape(key) : key).c_str());
        entry.append_attribute("value").set_value((escaped ? escape(value) : value).c_str());
        if (escaped) entry.append_attribute(kEscapedAttribute).set_value(true);
    }
    StringWriter writer;
    doc.save(writer, "  ");
    const bool ok = FileUtils::getInstance()->writeStringToFile(writer.text, path_);
    if (!ok) log("UserDefault: could not write %s", path_.c_str());
    // Sent whether or not the write succeeded; the outcome goes to the caller as the return value.
    if (observer_) observer_("flush", "", "");
    return ok;
}

void UserDefault::setObserver(Observer observer) { observer_ = std::move(observer); }

}  // namespace eng
