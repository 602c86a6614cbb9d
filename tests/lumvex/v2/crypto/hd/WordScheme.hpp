#pragma once

// What the tests of the enciphered seed word schemes share: a session with
// the real providers, times in whole seconds, secrets from text, the words
// of a sentence, a sentence with one word changed, and the message of an
// expected exception.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/Instance.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"

namespace lumvex::test::words
{
using Language = crypto::hd::seed::Language;

// Unix time of the first birth-date unit, and the unit's length.
inline constexpr auto epoch_ = std::int64_t{1231006505};
inline constexpr auto unit_ = std::int64_t{65536};

inline auto at(std::int64_t seconds) -> util::Time
{
    return *util::seconds_since_epoch(seconds);
}

// The start of the birth-date unit seconds falls in.
inline auto rounded(std::int64_t seconds) -> util::Time
{
    return at(epoch_ + (((seconds - epoch_) / unit_) * unit_));
}

inline auto secret(std::string_view bytes) -> base::Secret
{
    return lumvex::factory::Secret(bytes, true);
}

inline auto split(const base::Secret& words) -> std::vector<std::string>
{
    auto out = std::vector<std::string>{};
    const auto text = std::string{words.Bytes()};

    for (auto start = std::size_t{0}; start <= text.size();) {
        const auto end = std::min(text.find(' ', start), text.size());
        out.emplace_back(text.substr(start, end - start));
        start = end + 1u;
    }

    return out;
}

// The first count words joined by single spaces.
inline auto join(const std::vector<std::string>& words, std::size_t count)
    -> base::Secret
{
    auto text = std::string{};

    for (auto i = std::size_t{0}; i < count; ++i) {
        if (0u < i) { text += ' '; }
        text += words.at(i);
    }

    return secret(text);
}

// The English sentence with the index of the word at position XORed with
// mask.
inline auto flip(const base::Secret& words, std::size_t position, unsigned mask)
    -> base::Secret
{
    auto indices = crypto::hd::bip39::tokenize(Language::en, words.Bytes());
    indices.at(position) ^= static_cast<crypto::hd::bip39::Index>(mask);
    auto out = base::Secret::Blank(base::Secret::Mode::Text);
    crypto::hd::bip39::encode_words(indices, Language::en, out);

    return out;
}

// The message of the exception f throws, failing the test when f throws
// none or another type.
template <typename Exception, typename F>
auto message(F&& f) -> std::string
{
    try {
        f();
    } catch (const Exception& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "another exception: " << e.what();

        return {};
    }
    ADD_FAILURE() << "no exception";

    return {};
}

class WordScheme : public ::testing::Test
{
protected:
    // What reading words answers besides the entropy.
    struct Read
    {
        std::uint8_t version_{255};
        bool enciphered_{};
        util::Time birth_{};
        base::Secret entropy_{lumvex::factory::Secret(0)};
    };

    FakeSession session_{};
    PasswordPrompt reason_{session_.Prompt("seed words")};
    const base::Secret none_{base::Secret::Blank(base::Secret::Mode::Text)};

    auto api() const -> const api::Session& { return session_.Self(); }
};
}  // namespace lumvex::test::words
