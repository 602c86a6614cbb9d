#pragma once

// What describes a seed: its word scheme, word-list language and entropy
// size. The numbers are stored: never renumber.

#include <cstdint>

namespace lumvex::crypto::hd::seed
{
enum class Style : std::uint8_t
{
    BIP32 = 0,
    BIP39 = 1,
    BASTREL_LEGACY = 2,
    BASTREL_QUANTUM = 3,
    Error = 255,
};

enum class Language : std::uint8_t
{
    none = 0,
    en = 1,
    ja = 2,
    ko = 3,
    es = 4,
    zh_hans = 5,
    zh_hant = 6,
    fr = 7,
    it = 8,
    cz = 9,
    pt = 10,
    ru = 11,
    tr = 12,
};

// Bits of entropy, named by the length of the sentence they make.
enum class Strength : std::uint64_t
{
    Twelve = 128,
    Fifteen = 160,
    Eighteen = 192,
    TwentyOne = 224,
    TwentyFour = 256,
    TwentySeven = 288,
    Thirty = 320,
};
}  // namespace lumvex::crypto::hd::seed
