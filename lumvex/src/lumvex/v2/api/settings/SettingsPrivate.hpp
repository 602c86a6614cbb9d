#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/api/Settings.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Flag.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::api
{
// out := text, then suffix when given, then spaces up to width characters;
// longer texts are not cut and a negative width adds nothing.
auto StringFill(
    lvx::String& out,
    const char* text,
    std::int32_t width,
    const char* suffix = nullptr) noexcept -> void;

class SettingsPrivate final
    : public internal::Settings
    , public util::pmr::Allocated
{
public:
    // The comment of the operations that take none.
    static const util::Pimpl<lvx::String> blank_;

    auto CheckSetSection(
        const lvx::String& section,
        const lvx::String& comment,
        bool& created) const noexcept -> bool final;
    auto CheckSetBool(
        const lvx::String& section,
        const lvx::String& key,
        const bool defaultValue,
        bool& value,
        bool& changed) const noexcept -> bool final;
    auto CheckSetBool(
        const lvx::String& section,
        const lvx::String& key,
        const bool defaultValue,
        bool& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool final;
    auto CheckSetLong(
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t defaultValue,
        std::int64_t& value,
        bool& changed) const noexcept -> bool final;
    auto CheckSetLong(
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t defaultValue,
        std::int64_t& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool final;
    auto CheckSetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& defaultValue,
        lvx::String& value,
        bool& changed) const noexcept -> bool final;
    auto CheckSetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& defaultValue,
        lvx::String& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool final;
    auto CheckSetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& defaultValue,
        std::string& value,
        bool& changed) const noexcept -> bool final;
    auto CheckSetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& defaultValue,
        std::string& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool final;
    auto CheckBool(
        const lvx::String& section,
        const lvx::String& key,
        bool& value,
        bool& exists) const noexcept -> bool final;
    auto CheckLong(
        const lvx::String& section,
        const lvx::String& key,
        std::int64_t& value,
        bool& exists) const noexcept -> bool final;
    auto CheckStr(
        const lvx::String& section,
        const lvx::String& key,
        lvx::String& value,
        bool& exists) const noexcept -> bool final;
    auto HasConfigFilePath() const noexcept -> bool final;
    auto IsEmpty() const noexcept -> bool final;
    auto IsLoaded() const noexcept -> bool final;
    auto Load() const noexcept -> bool final;
    auto ReadBool(
        const std::string_view section,
        const std::string_view key,
        bool& value) const noexcept -> bool final;
    auto ReadNumber(
        const std::string_view section,
        const std::string_view key,
        std::int64_t& value) const noexcept -> bool final;
    auto ReadString(
        const std::string_view section,
        const std::string_view key,
        Writer&& value) const noexcept -> bool final;
    auto Save() const noexcept -> bool final;
    auto SetConfigFilePath(const lvx::String& path) const noexcept
        -> void final;
    auto SetOptionBool(
        const lvx::String& section,
        const lvx::String& key,
        bool& value) const noexcept -> bool final;
    auto SetBool(
        const lvx::String& section,
        const lvx::String& key,
        const bool value,
        bool& changed) const noexcept -> bool final;
    auto SetBool(
        const lvx::String& section,
        const lvx::String& key,
        const bool value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool final;
    auto SetLong(
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t value,
        bool& changed) const noexcept -> bool final;
    auto SetLong(
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool final;
    auto SetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& value,
        bool& changed) const noexcept -> bool final;
    auto SetStr(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool final;
    auto WriteBool(
        const std::string_view section,
        const std::string_view key,
        const bool value) const noexcept -> bool final;
    auto WriteNumber(
        const std::string_view section,
        const std::string_view key,
        const std::int64_t value) const noexcept -> bool final;
    auto WriteString(
        const std::string_view section,
        const std::string_view key,
        const std::string_view value) const noexcept -> bool final;
    auto Reset() noexcept -> bool final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    SettingsPrivate(
        const internal::Paths& paths,
        const std::filesystem::path& file,
        allocator_type alloc) noexcept(false);
    SettingsPrivate() = delete;
    SettingsPrivate(const SettingsPrivate&) = delete;
    SettingsPrivate(SettingsPrivate&&) = delete;
    auto operator=(const SettingsPrivate&) -> SettingsPrivate& = delete;
    auto operator=(SettingsPrivate&&) -> SettingsPrivate& = delete;

    ~SettingsPrivate() final;

private:
    class SettingsPvt;

    const internal::Paths& paths_;
    // The sections, keys, values and comments in memory.
    std::unique_ptr<SettingsPvt> ini_;
    std::unique_ptr<Flag> loaded_;
    // Guards ini_ and file_. Recursive: operations call each other, and a
    // check-and-set holds it across its read and its write.
    mutable std::recursive_mutex lock_;
    mutable std::filesystem::path file_;

    // The check-and-set of every kind of value: an entry that exists is
    // answered as it is, a missing one is written with the default, which is
    // then answered. The read and the write are one step under lock_.
    template <typename Value>
    auto check_set(
        const char* sectionMessage,
        const lvx::String& section,
        const lvx::String& key,
        const Value& defaultValue,
        Value& value,
        bool& changed,
        const lvx::String& comment) const noexcept -> bool;
    auto init() noexcept -> bool;
    auto load(const std::filesystem::path& path) const noexcept -> bool;
    auto log_change_str(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& value) const noexcept -> void;
    auto save(const std::filesystem::path& path) const noexcept -> bool;
    auto set_text(
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& value,
        bool& changed,
        const lvx::String& comment,
        const bool emptyMeansSection) const noexcept -> bool;
};
}  // namespace lumvex::api
