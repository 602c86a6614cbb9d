#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lvx/common/String.internal.hpp"

namespace lumvex::implementation
{
class String : virtual public lvx::String
{
public:
    auto operator>(const lvx::String& rhs) const -> bool override;
    auto operator<(const lvx::String& rhs) const -> bool override;
    auto operator<=(const lvx::String& rhs) const -> bool override;
    auto operator>=(const lvx::String& rhs) const -> bool override;
    auto operator==(const lvx::String& rhs) const -> bool override;

    auto At(std::uint32_t index, char& out) const -> bool override;
    auto Bytes() const noexcept -> ReadView override;
    auto Compare(const char* compare) const -> bool override;
    auto Compare(const lvx::String& rhs) const -> bool override;
    auto Contains(const char* compare) const -> bool override;
    auto Contains(const lvx::String& compare) const -> bool override;
    auto empty() const -> bool override;
    auto Exists() const -> bool override;
    auto Get() const -> const char* override;
    auto GetLength() const -> std::uint32_t override;
    auto ToInt() const -> std::int32_t override;
    auto TokenizeIntoKeyValuePairs(Map& map) const -> bool override;
    auto ToLong() const -> std::int64_t override;
    auto ToUint() const -> std::uint32_t override;
    auto ToUlong() const -> std::uint64_t override;
    auto WriteToFile(std::ostream& ofs) const -> void override;

    auto Concatenate(const lvx::String& data) -> void override;
    auto Concatenate(std::string_view data) -> void override;
    auto ConvertToUpperCase() -> void override;
    auto MemSet(const char* mem, std::uint32_t size) -> bool override;
    auto Release() -> void override;
    auto Set(const char* data, std::uint32_t size = 0) -> void override;
    auto Set(const lvx::String& data) -> void override;
    auto Sgets(char* buffer, std::uint32_t size) -> bool override;
    auto Sgetc() -> char override;
    auto swap(lvx::String& rhs) -> void override;
    auto Reset() -> void override;
    auto WriteInto() noexcept -> Writer override;

    String() noexcept;
    String(const String&) = delete;
    String(String&&) = delete;
    auto operator=(const String&) -> String& = delete;
    auto operator=(String&&) -> String& = delete;

    ~String() override;

    [[nodiscard]] auto clone() const -> String* override;

private:
    // Characters stored, not counting the terminator.
    std::uint32_t length_;
    // Read position of Sgets and Sgetc.
    std::uint32_t position_;
    // The text and one NUL; no bytes at all while the string is empty.
    std::vector<char> buffer_;

    // Wipes the text without giving up the storage.
    auto zero() noexcept -> void;
    // Stores size verbatim bytes plus a terminator into an empty string.
    auto set(const char* data, std::uint32_t size) -> void;
    auto tokenize_basic(Map& map) const -> bool;
    auto tokenize_enhanced(Map& map) const -> bool;
};
}  // namespace lumvex::implementation
