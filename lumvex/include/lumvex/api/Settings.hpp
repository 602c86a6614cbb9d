#pragma once

// One INI settings file of the data folder, kept in memory: typed values
// (text, signed 64-bit numbers, booleans) addressed by section and key.
// Section and key names compare without regard to ASCII letter case. Every
// change is logged at detail level; the file is written on Save() and when
// the object is destroyed. An empty section or key name is a programming
// error and ends the process.

#include <cstdint>
#include <memory>
#include <string_view>

#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::lvx
{
class String;
}  // namespace lumvex::lvx

namespace lumvex::api::internal
{
class Settings;
}  // namespace lumvex::api::internal

namespace lumvex::api
{
class Settings
{
public:
    // Copies the text stored under section and key into value (nothing for
    // a missing key); false only when the writer cannot give the space.
    auto ReadString(
        const std::string_view section,
        const std::string_view key,
        Writer&& value) const noexcept -> bool;
    // Stores value under section and key; written to the file on Save().
    // False, with nothing stored, for a value holding a NUL byte or longer
    // than 8,388,597 bytes, and for one the file could not read back.
    auto WriteString(
        const std::string_view section,
        const std::string_view key,
        const std::string_view value) const noexcept -> bool;
    // Writes the file; false when it could not be written.
    auto Save() const noexcept -> bool;

    auto Internal() const noexcept -> const internal::Settings&;
    auto Internal() noexcept -> internal::Settings&;

    // Takes ownership of imp, which must not be null.
    explicit Settings(util::pmr::unique_ptr<internal::Settings> imp) noexcept;
    Settings() = delete;
    Settings(const Settings&) = delete;
    Settings(Settings&&) = delete;
    auto operator=(const Settings&) -> Settings& = delete;
    auto operator=(Settings&&) -> Settings& = delete;

    ~Settings();

private:
    util::pmr::unique_ptr<internal::Settings> imp_;
};
}  // namespace lumvex::api

namespace lumvex::api::internal
{
// The full settings service. The check-and-set operations read a value and,
// when it is missing, store the default, report changed = true and output
// the default. Every boolean result is true when the operation was done.
class Settings : virtual public util::alloc::Aware
{
public:
    // Makes sure section exists. created is true when it was missing or held
    // no key; only a section that did not exist gets the comment.
    virtual auto CheckSetSection(
        const lvx::String& section,
        const lvx::String& comment,
        bool& created) const noexcept -> bool = 0;
    // Only the exact texts "true" and "false" are booleans; anything else is
    // replaced by the default.
    virtual auto CheckSetBool(
        const lvx::String& section,
        const lvx::String& key,
        const bool defaultValue,
        bool& value,
        bool& changed) const noexcept -> bool = 0;
    virtual auto CheckSetBool(
        const lvx::String& section,
        const lvx::String& key,
        const bool defaultValue,
        bool& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool = 0;
    virtual auto CheckSetLong(
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t defaultValue,
        std::int64_t& value,
        bool& changed) const noexcept -> bool = 0;
    virtual auto CheckSetLong(
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t defaultValue,
        std::int64_t& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool = 0;
    virtual auto CheckSetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& defaultValue,
        lvx::String& value,
        bool& changed) const noexcept -> bool = 0;
    virtual auto CheckSetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& defaultValue,
        lvx::String& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool = 0;
    virtual auto CheckSetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& defaultValue,
        std::string& value,
        bool& changed) const noexcept -> bool = 0;
    virtual auto CheckSetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& defaultValue,
        std::string& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool = 0;
    // The plain reads: exists is false for a missing or empty value (and for
    // a boolean that is not exactly "true" or "false").
    virtual auto CheckBool(
        const lvx::String& section,
        const lvx::String& key,
        bool& value,
        bool& exists) const noexcept -> bool = 0;
    virtual auto CheckLong(
        const lvx::String& section,
        const lvx::String& key,
        std::int64_t& value,
        bool& exists) const noexcept -> bool = 0;
    virtual auto CheckStr(
        const lvx::String& section,
        const lvx::String& key,
        lvx::String& value,
        bool& exists) const noexcept -> bool = 0;
    virtual auto HasConfigFilePath() const noexcept -> bool = 0;
    // True when no section is held.
    virtual auto IsEmpty() const noexcept -> bool = 0;
    virtual auto IsLoaded() const noexcept -> bool = 0;
    // Re-reads the file into an empty store (see Reset()).
    virtual auto Load() const noexcept -> bool = 0;
    // A missing value reads as false or 0; always true.
    virtual auto ReadBool(
        const std::string_view section,
        const std::string_view key,
        bool& value) const noexcept -> bool = 0;
    virtual auto ReadNumber(
        const std::string_view section,
        const std::string_view key,
        std::int64_t& value) const noexcept -> bool = 0;
    virtual auto ReadString(
        const std::string_view section,
        const std::string_view key,
        Writer&& value) const noexcept -> bool = 0;
    virtual auto Save() const noexcept -> bool = 0;
    virtual auto SetConfigFilePath(const lvx::String& path) const noexcept
        -> void = 0;
    // CheckSetBool with value as the default and as the output.
    virtual auto SetOptionBool(
        const lvx::String& section,
        const lvx::String& key,
        bool& value) const noexcept -> bool = 0;
    virtual auto SetBool(
        const lvx::String& section,
        const lvx::String& key,
        const bool value,
        bool& changed) const noexcept -> bool = 0;
    virtual auto SetBool(
        const lvx::String& section,
        const lvx::String& key,
        const bool value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool = 0;
    virtual auto SetLong(
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t value,
        bool& changed) const noexcept -> bool = 0;
    virtual auto SetLong(
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool = 0;
    // Writing the stored text again changes nothing and logs nothing; an
    // empty value keeps an existing key's text.
    virtual auto SetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& value,
        bool& changed) const noexcept -> bool = 0;
    virtual auto SetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool = 0;
    virtual auto WriteBool(
        const std::string_view section,
        const std::string_view key,
        const bool value) const noexcept -> bool = 0;
    virtual auto WriteNumber(
        const std::string_view section,
        const std::string_view key,
        const std::int64_t value) const noexcept -> bool = 0;
    virtual auto WriteString(
        const std::string_view section,
        const std::string_view key,
        const std::string_view value) const noexcept -> bool = 0;
    // Empties the store and clears the loaded flag.
    virtual auto Reset() noexcept -> bool = 0;

    Settings(const Settings&) = delete;
    Settings(Settings&&) = delete;
    auto operator=(const Settings&) -> Settings& = delete;
    auto operator=(Settings&&) -> Settings& = delete;

    // Writes the file; a failed write ends the process.
    ~Settings() override = default;

protected:
    Settings() noexcept = default;
};
}  // namespace lumvex::api::internal
