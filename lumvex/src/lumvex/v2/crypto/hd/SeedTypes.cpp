#include "lumvex/v2/crypto/hd/SeedTypes.hpp"

#include <algorithm>
#include <array>
#include <tuple>

#include "lumvex/util/Logger.hpp"

namespace lumvex::crypto::hd::seed
{
namespace
{
using namespace std::literals;

struct StyleRow
{
    Style style_;
    std::string_view name_;
    protobuf::SeedType record_;
};

struct LanguageRow
{
    Language language_;
    std::string_view name_;
    protobuf::SeedLang record_;
    bool stored_as_byte_;
};

struct StrengthRow
{
    Strength strength_;
    std::string_view name_;
    std::size_t words_;
};

constexpr auto styles_ = std::array{
    StyleRow{Style::BIP32, "BIP-32"sv, protobuf::SEEDTYPE_RAW},
    StyleRow{Style::BIP39, "BIP-39"sv, protobuf::SEEDTYPE_BIP39},
    StyleRow{
        Style::BASTREL_LEGACY, "Bastrel Legacy"sv, protobuf::SEEDTYPE_BASTREL},
    StyleRow{
        Style::BASTREL_QUANTUM, "Bastrel Quantum"sv,
        protobuf::SEEDTYPE_QUANTUM},
    StyleRow{Style::Error, "invalid"sv, protobuf::SEEDTYPE_ERROR},
};

constexpr auto languages_ = std::array{
    LanguageRow{Language::none, "none"sv, protobuf::SEEDLANG_NONE, true},
    LanguageRow{Language::en, "English"sv, protobuf::SEEDLANG_EN, true},
    LanguageRow{Language::ja, "日本語"sv, protobuf::SEEDLANG_JA, true},
    LanguageRow{Language::ko, "한국어"sv, protobuf::SEEDLANG_KO, true},
    LanguageRow{Language::es, "Español"sv, protobuf::SEEDLANG_ES, true},
    LanguageRow{
        Language::zh_hans, "中华人民共和国"sv, protobuf::SEEDLANG_ZH_HANS,
        true},
    LanguageRow{Language::zh_hant, "中国"sv, protobuf::SEEDLANG_ZH_HANT, true},
    LanguageRow{Language::fr, "Français"sv, protobuf::SEEDLANG_FR, true},
    LanguageRow{Language::it, "Italiano"sv, protobuf::SEEDLANG_IT, true},
    LanguageRow{Language::cz, "Čeština"sv, protobuf::SEEDLANG_CS, true},
    LanguageRow{Language::pt, "Português"sv, protobuf::SEEDLANG_PT, true},
    LanguageRow{Language::ru, "Россия"sv, protobuf::SEEDLANG_RU, false},
    LanguageRow{Language::tr, "Türkçe"sv, protobuf::SEEDLANG_TR, false},
};

constexpr auto strengths_ = std::array{
    StrengthRow{Strength::Twelve, "12 words"sv, 12},
    StrengthRow{Strength::Fifteen, "15 words"sv, 15},
    StrengthRow{Strength::Eighteen, "18 words"sv, 18},
    StrengthRow{Strength::TwentyOne, "21 words"sv, 21},
    StrengthRow{Strength::TwentyFour, "24 words"sv, 24},
    StrengthRow{Strength::TwentySeven, "27 words"sv, 27},
    StrengthRow{Strength::Thirty, "30 words"sv, 30},
};

template <typename Table, typename Match>
constexpr auto find(const Table& table, Match match) noexcept -> const
    typename Table::value_type*
{
    const auto i = std::find_if(table.begin(), table.end(), match);

    return (table.end() == i) ? nullptr : &*i;
}

auto strength_choices(std::initializer_list<Strength> values)
    -> Choices<Strength>
{
    auto out = Choices<Strength>{};

    for (const auto value : values) { out.emplace_back(value, print(value)); }

    return out;
}
}  // namespace

auto has_words(Style style) noexcept -> bool
{
    switch (style) {
    case Style::BIP39:
    case Style::BASTREL_LEGACY:
    case Style::BASTREL_QUANTUM: {
        return true;
    }
    case Style::BIP32:
    case Style::Error: {
        return false;
    }
    }

    return false;
}

auto allowed_languages(Style style) noexcept -> const Choices<Language>&
{
    static const auto all = [] {
        auto out = Choices<Language>{};

        for (const auto& row : languages_) {
            if (Language::none != row.language_) {
                out.emplace_back(row.language_, row.name_);
            }
        }

        return out;
    }();
    static const auto none = Choices<Language>{};

    return has_words(style) ? all : none;
}

auto allowed_strength(Style style) noexcept -> const Choices<Strength>&
{
    static const auto bip39 = strength_choices(
        {Strength::Twelve, Strength::Fifteen, Strength::Eighteen,
         Strength::TwentyOne, Strength::TwentyFour});
    static const auto bastrel = strength_choices({Strength::Fifteen});
    static const auto quantum = strength_choices(
        {Strength::TwentyOne, Strength::TwentyFour, Strength::TwentySeven,
         Strength::Thirty});
    static const auto none = Choices<Strength>{};

    switch (style) {
    case Style::BIP39: {
        return bip39;
    }
    case Style::BASTREL_LEGACY: {
        return bastrel;
    }
    case Style::BASTREL_QUANTUM: {
        return quantum;
    }
    case Style::BIP32:
    case Style::Error: {
        return none;
    }
    }

    return none;
}

auto allowed_style() noexcept -> const Choices<Style>&
{
    static const auto out = Choices<Style>{
        {Style::BIP39, print(Style::BIP39)},
        {Style::BASTREL_LEGACY, print(Style::BASTREL_LEGACY)},
        {Style::BASTREL_QUANTUM, print(Style::BASTREL_QUANTUM)},
    };

    return out;
}

auto decode_language(std::uint8_t value) noexcept -> std::optional<Language>
{
    const auto* row = find(languages_, [&](const auto& row) {
        return row.stored_as_byte_ &&
               (static_cast<std::uint8_t>(row.language_) == value);
    });

    if (nullptr == row) { return std::nullopt; }

    return row->language_;
}

auto decode_strength(std::uint64_t value) noexcept -> std::optional<Strength>
{
    const auto* row = find(strengths_, [&](const auto& row) {
        return static_cast<std::uint64_t>(row.strength_) == value;
    });

    if (nullptr == row) { return std::nullopt; }

    return row->strength_;
}

auto decode_style(std::uint8_t value) noexcept -> std::optional<Style>
{
    const auto* row = find(styles_, [&](const auto& row) {
        return static_cast<std::uint8_t>(row.style_) == value;
    });

    if (nullptr == row) { return std::nullopt; }

    return row->style_;
}

auto print(Language value) noexcept -> std::string_view
{
    const auto* row = find(
        languages_, [&](const auto& row) { return row.language_ == value; });

    return (nullptr == row) ? "unknown crypto::Language"sv : row->name_;
}

auto print(Strength value) noexcept -> std::string_view
{
    const auto* row = find(
        strengths_, [&](const auto& row) { return row.strength_ == value; });

    return (nullptr == row) ? "unknown crypto::Strength"sv : row->name_;
}

auto print(Style value) noexcept -> std::string_view
{
    const auto* row =
        find(styles_, [&](const auto& row) { return row.style_ == value; });

    return (nullptr == row) ? "unknown crypto::Style"sv : row->name_;
}

auto translate(Language value) noexcept -> protobuf::SeedLang
{
    const auto* row = find(
        languages_, [&](const auto& row) { return row.language_ == value; });

    return (nullptr == row) ? protobuf::SEEDLANG_NONE : row->record_;
}

auto translate(Style value) noexcept -> protobuf::SeedType
{
    const auto* row =
        find(styles_, [&](const auto& row) { return row.style_ == value; });

    return (nullptr == row) ? protobuf::SEEDTYPE_ERROR : row->record_;
}

auto word_count(Style style, Strength strength) noexcept -> std::size_t
{
    if (false == has_words(style)) {
        util::LogError()(LVX_LOC)("Unsupported seed type").Flush();

        return 0;
    }

    const auto* row = find(
        strengths_, [&](const auto& row) { return row.strength_ == strength; });

    return (nullptr == row) ? 0 : row->words_;
}
}  // namespace lumvex::crypto::hd::seed

namespace lumvex::protobuf
{
using crypto::hd::seed::languages_;
using crypto::hd::seed::styles_;

auto translate(SeedLang value) noexcept -> crypto::hd::seed::Language
{
    const auto* row = crypto::hd::seed::find(
        languages_, [&](const auto& row) { return row.record_ == value; });

    return (nullptr == row) ? crypto::hd::seed::Language::none : row->language_;
}

auto translate(SeedType value) noexcept -> crypto::hd::seed::Style
{
    const auto* row = crypto::hd::seed::find(
        styles_, [&](const auto& row) { return row.record_ == value; });

    return (nullptr == row) ? crypto::hd::seed::Style::Error : row->style_;
}
}  // namespace lumvex::protobuf
