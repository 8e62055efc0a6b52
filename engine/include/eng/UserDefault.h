#pragma once
// The persisted key-value settings store: an XML file in the writable folder. Keys and values
// are any bytes and are stored as attribute values, so they round-trip unchanged (an entry
// holding a NUL byte is stored escaped and marked so). Absent keys read as
// the given default. flush() writes the whole store atomically (temporary file, then rename);
// a file that cannot be read back is moved aside under a new name and the store starts empty.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the loaded store, the observer and any file set with setFilePath (unflushed
    // values are lost). Tests call it between cases.
    static void resetInstance();
    // Uses this file instead of "UserDefault.xml" in the writable folder; the next
    // getInstance() loads it.
    static void setFilePath(const std::string& fullPath);
    // The file the store reads and writes.
    static std::string getFilePath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the file before it returns. Returns whether the write worked.
    bool flush();

    // Sees every write: op "set" (key, value as stored text) and "flush" (empty key and value).
    using Observer = std::function<void(const std::string& op, const std::string& key, const std::string& value)>;
    void setObserver(Observer observer);

    ~UserDefault();

private:
    UserDefault();
    void load();
    void set(const std::string& key, std::string text);
    const std::string* find(const std::string& key) const;

    std::string path_;
    std::map<std::string, std::string> values_;
    Observer observer_;
};

}  // namespace eng
