#pragma once
#include <string>
#include <string_view>

namespace eng {

// The preference store: typed values under opaque string keys. The default is given per call.
// Reading a key stored with another type gives the default. Writes are visible to reads at
// once; commitFrame() hands the frame's writes to storage without waiting on the disk, and
// flush() waits until everything written so far is durable.
class Prefs {
public:
    virtual ~Prefs() = default;

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    virtual void commitFrame() = 0;
    virtual void flush() = 0;
};

} // namespace eng
