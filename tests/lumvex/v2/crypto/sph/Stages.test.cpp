// Known answers and streaming properties of the eleven X11 hash stages.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/v2/crypto/sph/sph.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
namespace sph = lumvex::crypto::sph;
using Bytes = std::vector<unsigned char>;
using Digest = std::array<unsigned char, 64>;

// Feeds `message` in the given piece sizes (the rest in one piece), with an
// empty feed between pieces, and closes.
using Runner =
    Digest (*)(const Bytes& message, const std::vector<std::size_t>& pieces);

template <typename Context, auto Init, auto Feed, auto Close>
auto run(const Bytes& message, const std::vector<std::size_t>& pieces) -> Digest
{
    Context cc{};
    Init(&cc);
    std::size_t at = 0;
    for (const auto size : pieces) {
        const auto n = std::min(size, message.size() - at);
        Feed(&cc, message.data() + at, n);
        Feed(&cc, nullptr, 0);
        at += n;
    }
    Feed(&cc, message.data() + at, message.size() - at);
    Digest out{};
    Close(&cc, out.data());
    return out;
}

#define LUMVEX_STAGE(name)                                                     \
    {                                                                          \
#name, &run < sph::name##_context, sph::sph_##name##_init,             \
            sph::sph_##name, sph::sph_##name##_close>                          \
    }

const std::map<std::string, Runner> stages{
    LUMVEX_STAGE(blake512), LUMVEX_STAGE(bmw512),      LUMVEX_STAGE(groestl512),
    LUMVEX_STAGE(skein512), LUMVEX_STAGE(jh512),       LUMVEX_STAGE(keccak512),
    LUMVEX_STAGE(luffa512), LUMVEX_STAGE(cubehash512), LUMVEX_STAGE(shavite512),
    LUMVEX_STAGE(simd512),  LUMVEX_STAGE(echo512),
};

using lumvex::test::Hex;
using lumvex::test::Unhex;

auto ascii(std::string_view text) -> Bytes
{
    return {text.begin(), text.end()};
}

struct Kat
{
    std::string function;
    Bytes message;
    std::string digest;
};

auto load_kat() -> std::vector<Kat>
{
    std::istringstream file{
        lumvex::test::ReadDataFile("x11/sph512_shortmsg_kat.tsv")};
    std::vector<Kat> out{};
    std::string line{};
    while (std::getline(file, line)) {
        if (line.empty() || '#' == line[0] || line.starts_with("function")) {
            continue;
        }
        std::istringstream fields{line};
        std::string function{};
        std::string bits{};
        std::string message{};
        std::string digest{};
        std::getline(fields, function, '\t');
        std::getline(fields, bits, '\t');
        std::getline(fields, message, '\t');
        std::getline(fields, digest, '\t');
        out.push_back({function, Unhex(message), digest});
    }
    return out;
}

TEST(X11Stages, ShortMessageKnownAnswers)
{
    const auto kat = load_kat();
    // At least the 45 messages of each of the eleven functions.
    ASSERT_GE(kat.size(), 11U * 45U);
    std::map<std::string, int> checked{};
    for (const auto& row : kat) {
        const auto stage = stages.find(row.function);
        ASSERT_NE(stage, stages.end()) << row.function;
        EXPECT_EQ(Hex(stage->second(row.message, {})), row.digest)
            << row.function << " over " << row.message.size() << " bytes";
        ++checked[row.function];
    }
    EXPECT_EQ(checked.size(), 11U);
}

TEST(X11Stages, SingleStageVectorsOfTheX11Suite)
{
    const auto vectors = lumvex::test::LoadVectors("x11/x11_vectors.json");
    int checked = 0;
    for (const auto& row : lumvex::test::Rows(vectors, "stage_vectors")) {
        const auto function = row["function"].get<std::string>();
        const auto stage = stages.find(function);
        ASSERT_NE(stage, stages.end()) << function;
        EXPECT_EQ(
            Hex(stage->second(
                ascii(row["input_ascii"].get<std::string>()), {})),
            row["digest_hex"].get<std::string>())
            << function << " " << row["input_name"];
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST(X11Stages, PublishedDigestsOfAbc)
{
    const std::map<std::string, std::string> abc{
        {"blake512",
         "14266c7c704a3b58fb421ee69fd005fcc6eeff742136be67435df995b7c986e7cbde4"
         "dbde135e7689c354d2bc5b8d260536c554b4f84c118e61efc576fed7cd3"},
        {"bmw512",
         "8f37bef264289f61f3d713944d394a7ac1dd95d3fe5787b5d325a310bc9cd18783852"
         "bfee12fbdeaab3ad9a67f2b654e348714aed3acf7d7548e95591af68046"},
        {"groestl512",
         "70e1c68c60df3b655339d67dc291cc3f1dde4ef343f11b23fdd44957693815a75a833"
         "9c682fc28322513fd1f283c18e53cff2b264e06bf83a2f0ac8c1f6fbff6"},
        {"jh512",
         "a05eab9c641cb901107d9880bcdf0eedb19b0073188896365921bd200225d9176cf13"
         "6e7af90d67bdb05dfa3037e48b757d23a905b2270db67255b9eca982973"},
        {"keccak512",
         "18587dc2ea106b9a1563e32b3312421ca164c7f1f07bc922a9c83d77cea3a1e5d0c69"
         "910739025372dc14ac9642629379540c17e2a65b19d77aa511a9d00bb96"},
        {"skein512",
         "8f5dd9ec798152668e35129496b029a960c9a9b88662f7f9482f110b31f9f93893ecf"
         "b25c009baad9e46737197d5630379816a886aa05526d3a70df272d96e75"},
        {"luffa512",
         "f40245973e80d79d0f4b9b202ddd4505b81b8830501bea31612b5817aae387921dcef"
         "d808ca2c78020aff59345d6f91f0ee6b2eee113f0cbcf22b64381387e8a"},
        {"cubehash512",
         "f63d6fa89ca9fe7ab2e171be52cf193f0c8ac9f62bad297032c1e7571046791a7e896"
         "4e5c8d91880d6f9c2a54176b05198901047438e05ac4ef38d45c0282673"},
        {"echo512",
         "3bf04ec89d67e0dafd1b8ab26b176abaead6b3cdc706ff7198c3c6045e77d4eaf64cd"
         "90af9c5a7674919b90ff8c9b4a7554d6cfeffb334406ec233fb0b0dd6bc"},
    };
    for (const auto& [name, digest] : abc) {
        EXPECT_EQ(Hex(stages.at(name)(ascii("abc"), {})), digest) << name;
    }
}

// Lengths around every block size in use (32, 64, 72, 128) and several blocks.
TEST(X11Stages, PiecewiseFeedingMatchesOneCall)
{
    std::mt19937 rng{20261216};
    const std::vector<std::size_t> lengths{
        0,   1,   31,  32,  33,  63,  64,  65,  71,  72,  73,  80,  109, 110,
        111, 112, 119, 120, 127, 128, 129, 143, 144, 255, 256, 257, 600, 1031};
    for (const auto& [name, runner] : stages) {
        for (const auto length : lengths) {
            Bytes message(length);
            for (auto& b : message) { b = static_cast<unsigned char>(rng()); }
            const auto whole = runner(message, {});
            const auto bytewise =
                runner(message, std::vector<std::size_t>(length, 1));
            std::vector<std::size_t> random{};
            for (std::size_t at = 0; at < length;) {
                const auto piece =
                    std::uniform_int_distribution<std::size_t>{0, 150}(rng);
                random.push_back(piece);
                at += piece;
            }
            EXPECT_EQ(Hex(bytewise), Hex(whole))
                << name << " bytewise, " << length;
            EXPECT_EQ(Hex(runner(message, random)), Hex(whole))
                << name << " random, " << length;
        }
    }
}

template <typename Context, auto Init, auto Feed, auto Close>
void check_reuse_and_copy(const char* name)
{
    const auto first = ascii("The quick brown fox jumps over the lazy dog, "
                             "twice over and then some more");
    const auto second = ascii("abc");
    Digest expected_first{};
    Digest expected_second{};
    {
        Context a{};
        Init(&a);
        Feed(&a, first.data(), first.size());
        Close(&a, expected_first.data());
        Context b{};
        Init(&b);
        Feed(&b, second.data(), second.size());
        Close(&b, expected_second.data());
    }
    Context cc{};
    Init(&cc);
    Feed(&cc, first.data(), 50);
    // A byte-for-byte copy continues the same computation independently.
    Context copy{};
    std::memcpy(&copy, &cc, sizeof(cc));
    Feed(&cc, first.data() + 50, first.size() - 50);
    Feed(&copy, first.data() + 50, first.size() - 50);
    Digest out{};
    Close(&cc, out.data());
    EXPECT_EQ(Hex(out), Hex(expected_first)) << name;
    Close(&copy, out.data());
    EXPECT_EQ(Hex(out), Hex(expected_first)) << name << " copy";
    // Close leaves the context ready for the next message.
    Feed(&cc, second.data(), second.size());
    Close(&cc, out.data());
    EXPECT_EQ(Hex(out), Hex(expected_second)) << name << " reuse";
}

#define LUMVEX_REUSE(name)                                                     \
    check_reuse_and_copy<                                                      \
        sph::name##_context, sph::sph_##name##_init, sph::sph_##name,          \
        sph::sph_##name##_close>(#name)

TEST(X11Stages, CloseReinitialisesAndCopiesFork)
{
    LUMVEX_REUSE(blake512);
    LUMVEX_REUSE(bmw512);
    LUMVEX_REUSE(groestl512);
    LUMVEX_REUSE(skein512);
    LUMVEX_REUSE(jh512);
    LUMVEX_REUSE(keccak512);
    LUMVEX_REUSE(luffa512);
    LUMVEX_REUSE(cubehash512);
    LUMVEX_REUSE(shavite512);
    LUMVEX_REUSE(simd512);
    LUMVEX_REUSE(echo512);
}

TEST(X11Stages, ExtraBitsCloseWithNoBitsIsPlainClose)
{
    const auto message = ascii("Luffa and Keccak take up to seven extra bits");
    Digest plain{};
    Digest extra{};
    sph::keccak512_context k{};
    sph::sph_keccak512_init(&k);
    sph::sph_keccak512(&k, message.data(), message.size());
    sph::sph_keccak512_close(&k, plain.data());
    sph::sph_keccak512(&k, message.data(), message.size());
    sph::sph_keccak512_addbits_and_close(&k, 0xFF, 0, extra.data());
    EXPECT_EQ(Hex(plain), Hex(extra));
    sph::luffa512_context l{};
    sph::sph_luffa512_init(&l);
    sph::sph_luffa512(&l, message.data(), message.size());
    sph::sph_luffa512_close(&l, plain.data());
    sph::sph_luffa512(&l, message.data(), message.size());
    sph::sph_luffa512_addbits_and_close(&l, 0xFF, 0, extra.data());
    EXPECT_EQ(Hex(plain), Hex(extra));
}
}  // namespace
