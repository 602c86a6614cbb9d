#pragma once

// The in-memory form of a settings file: the INI store with the settings
// configuration, the text its reader is given, and the entries its writer
// can write so that they read back as they were.

#include <SimpleIni.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace lumvex::api
{
// Sections and keys without regard to ASCII letter case, values as bytes,
// one value per key (the last one read wins), no multi-line values, no
// quotes, no keys without "=", written as "key = value".
class SettingsStore : public CSimpleIniA
{
public:
    SettingsStore()
        : CSimpleIniA(false, false, false)
    {
        SetUnicode(false);
        SetMultiKey(false);
        SetMultiLine(false);
        SetQuotes(false);
        SetAllowKeyOnly(false);
        SetSpaces(true);
    }
};

// The bytes of a settings file as the store's reader should see them; what
// is left out is reported with error lines that name path.
auto SettingsReadable(std::string_view in, const std::filesystem::path& path)
    -> std::string;
// Whether an entry written by the store reads back from the file as the
// same section, key and value (an empty key: the section alone).
auto SettingsEntryReadsBack(
    std::string_view section,
    std::string_view key,
    std::string_view value) noexcept -> bool;
}  // namespace lumvex::api
