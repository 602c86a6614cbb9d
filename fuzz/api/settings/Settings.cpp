// Feeds bytes as a settings file read from disk: the text the store's reader
// is given, then the store. What must hold: whatever the reader takes is
// saved and read again as the same sections, keys and values in the same
// order, and from the second save on the bytes stay the same; every entry
// read under a section passes the check that writes must pass, and no key
// begins with a byte-order mark. The input split at NUL bytes is also an
// entry to write (section, key, value): when the write check accepts it, it
// is saved and reads back as it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/Fuzz.hpp"
#include "lumvex/v2/api/settings/Store.hpp"

namespace
{
using lumvex::api::SettingsEntryReadsBack;
using lumvex::api::SettingsReadable;
using lumvex::api::SettingsStore;
using Names = SettingsStore::TNamesDepend;

const auto path_ = std::string{"fuzz.cfg"};

struct Section
{
    std::string name_;
    std::vector<std::pair<std::string, std::string>> entries_;

    auto operator==(const Section&) const -> bool = default;
};

auto in_order(Names names) -> Names
{
    names.sort(SettingsStore::Entry::LoadOrder());

    return names;
}

auto entries(const SettingsStore& store) -> std::vector<Section>
{
    auto out = std::vector<Section>{};
    auto sections = Names{};
    store.GetAllSections(sections);

    for (const auto& section : in_order(sections)) {
        auto& next = out.emplace_back();
        next.name_ = section.pItem;
        auto keys = Names{};
        store.GetAllKeys(section.pItem, keys);

        for (const auto& key : in_order(keys)) {
            const auto* value = store.GetValue(section.pItem, key.pItem);
            LUMVEX_FUZZ_CHECK(nullptr != value);
            next.entries_.emplace_back(key.pItem, value);
        }
    }

    return out;
}

auto load(SettingsStore& store, std::string_view bytes) -> bool
{
    return 0 <= store.LoadData(SettingsReadable(bytes, path_));
}

auto save(const SettingsStore& store) -> std::string
{
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(0 <= store.Save(out, false));

    return out;
}

auto file_round_trip(std::string_view bytes) -> void
{
    auto first = SettingsStore{};

    if (false == load(first, bytes)) { return; }

    const auto read = entries(first);

    for (const auto& section : read) {
        if (section.name_.empty()) { continue; }

        for (const auto& [key, value] : section.entries_) {
            // A byte-order mark where a line begins is no part of a key.
            LUMVEX_FUZZ_CHECK(false == key.starts_with("\xEF\xBB\xBF"));
            LUMVEX_FUZZ_CHECK(
                SettingsEntryReadsBack(section.name_, key, value));
        }
    }

    const auto saved = save(first);
    auto second = SettingsStore{};
    LUMVEX_FUZZ_CHECK(load(second, saved));
    LUMVEX_FUZZ_CHECK(entries(second) == read);
    // The INI library reads a comment at the top of a file as the file's
    // comment, and a comment after blank lines there as the first
    // section's, and writes blank lines after the first: a saved file's
    // comments may sit differently from the hand-written ones, once.
    const auto resaved = save(second);
    auto third = SettingsStore{};
    LUMVEX_FUZZ_CHECK(load(third, resaved));
    LUMVEX_FUZZ_CHECK(entries(third) == read);
    LUMVEX_FUZZ_CHECK(save(third) == resaved);
}

auto write_round_trip(std::string_view bytes) -> void
{
    const auto part = [&] {
        const auto end = std::min(bytes.find('\0'), bytes.size());
        const auto out = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1U, bytes.size()));

        return std::string{out};
    };
    const auto section = part();
    const auto key = part();
    const auto value = part();

    if (section.empty() || key.empty()) { return; }
    if (false == SettingsEntryReadsBack(section, key, value)) { return; }

    auto store = SettingsStore{};
    LUMVEX_FUZZ_CHECK(
        0 <= store.SetValue(section.c_str(), key.c_str(), value.c_str()));
    auto reread = SettingsStore{};
    LUMVEX_FUZZ_CHECK(load(reread, save(store)));
    const auto read = entries(reread);
    LUMVEX_FUZZ_CHECK(1U == read.size());
    LUMVEX_FUZZ_CHECK(read.front().name_ == section);
    LUMVEX_FUZZ_CHECK(1U == read.front().entries_.size());
    LUMVEX_FUZZ_CHECK(read.front().entries_.front().first == key);
    LUMVEX_FUZZ_CHECK(read.front().entries_.front().second == value);
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto bytes = input.RestText();
    file_round_trip(bytes);
    write_round_trip(bytes);

    return 0;
}
