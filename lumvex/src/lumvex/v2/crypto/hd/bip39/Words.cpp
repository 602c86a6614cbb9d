#include "lumvex/v2/crypto/hd/bip39/Words.hpp"

#include <algorithm>
#include <cstdint>

#include "lumvex/v2/crypto/hd/bip39/WordLists.hpp"

namespace lumvex::crypto::hd::bip39
{
namespace
{
auto list(seed::Language language) noexcept -> const wordlist::List*
{
    const auto value = static_cast<std::size_t>(language);

    if ((0u == value) || (wordlist::languages_ <= value)) { return nullptr; }

    return &wordlist::lists_[value];
}
}  // namespace

auto check_word(seed::Language language, std::string_view input) noexcept(false)
    -> std::vector<std::string>
{
    auto out = std::vector<std::string>{};
    const auto candidates = words(language);

    if (input.empty() || candidates.empty()) { return out; }

    for (const auto word : candidates) {
        if (false == word.starts_with(input)) { continue; }

        if (word.size() == input.size()) {
            out.clear();
            out.emplace_back(word);

            return out;
        }

        out.emplace_back(word);
    }

    dedup(out);

    return out;
}

auto longest_word(seed::Language language) noexcept -> std::size_t
{
    const auto* found = list(language);

    return (nullptr == found) ? 0u : found->longest_;
}

auto words(seed::Language language) noexcept
    -> std::span<const std::string_view>
{
    const auto* found = list(language);

    return (nullptr == found) ? std::span<const std::string_view>{}
                              : found->words_;
}
}  // namespace lumvex::crypto::hd::bip39

namespace lumvex
{
auto dedup(std::vector<std::string>& values) noexcept -> void
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}
}  // namespace lumvex
