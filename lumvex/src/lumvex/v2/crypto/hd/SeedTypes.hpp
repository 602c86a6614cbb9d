#pragma once

// Names, record forms and the lists a user chooses from for the style,
// language and strength of a seed. Every table is fixed at compile time.

#include <lumvex/protobuf/Enums.pb.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/crypto/hd/seed/Types.hpp"

namespace lumvex::crypto::hd::seed
{
// "BIP-32", "BIP-39", "Bastrel Legacy", "Bastrel Quantum", "invalid"; an
// unknown value gives "unknown crypto::Style".
auto print(Style value) noexcept -> std::string_view;
// The language's own name; an unknown value gives
// "unknown crypto::Language".
auto print(Language value) noexcept -> std::string_view;
// "12 words" to "30 words"; an unknown value gives
// "unknown crypto::Strength".
auto print(Strength value) noexcept -> std::string_view;

// The style of a stored byte: 0 to 3 and 255; nothing for any other.
auto decode_style(std::uint8_t value) noexcept -> std::optional<Style>;
// The language of a stored byte: 0 to 10 only. Russian and Turkish are
// not stored as bytes.
auto decode_language(std::uint8_t value) noexcept -> std::optional<Language>;
// One of the seven strengths; nothing for any other count of bits.
auto decode_strength(std::uint64_t value) noexcept -> std::optional<Strength>;

// To the record's numbers: an unknown style gives SEEDTYPE_ERROR, an
// unknown language SEEDLANG_NONE.
auto translate(Style value) noexcept -> protobuf::SeedType;
auto translate(Language value) noexcept -> protobuf::SeedLang;

// Values with their names, for a user to choose from.
template <typename T>
using Choices = std::vector<std::pair<T, std::string_view>>;

// Whether a style writes words: BIP-39, Bastrel Legacy and Bastrel
// Quantum.
auto has_words(Style style) noexcept -> bool;
// The styles new seeds may have: BIP-39, Bastrel Legacy, Bastrel Quantum.
auto allowed_style() noexcept -> const Choices<Style>&;
// The twelve languages of the word lists for a style with words, in value
// order; nothing for any other style.
auto allowed_languages(Style style) noexcept -> const Choices<Language>&;
// The strengths a style is generated with; nothing for a style without
// words.
auto allowed_strength(Style style) noexcept -> const Choices<Strength>&;
// The number of words of a sentence of strength bits; 0 for a strength
// without one, and for a style without words (logged as
// "Unsupported seed type").
auto word_count(Style style, Strength strength) noexcept -> std::size_t;
}  // namespace lumvex::crypto::hd::seed

namespace lumvex::protobuf
{
// From the record's numbers: an unknown type gives Style::Error, an
// unknown language (SEEDLANG_ERROR included) Language::none.
auto translate(SeedType value) noexcept -> crypto::hd::seed::Style;
auto translate(SeedLang value) noexcept -> crypto::hd::seed::Language;
}  // namespace lumvex::protobuf
