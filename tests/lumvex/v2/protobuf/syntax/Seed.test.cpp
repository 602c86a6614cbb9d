#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto raw_seed() -> Seed
{
    auto out = Seed{};
    out.set_version(1);
    out.mutable_id()->set_version(1);
    out.mutable_id()->set_hash(std::string(32, 'i'));
    out.set_index(0);
    *out.mutable_raw() = ciphertext();
    out.set_type(SEEDTYPE_RAW);
    out.set_lang(SEEDLANG_NONE);

    return out;
}

auto word_seed() -> Seed
{
    return changed(raw_seed(), [](auto& r) {
        r.set_type(SEEDTYPE_BIP39);
        r.set_lang(SEEDLANG_EN);
        *r.mutable_words() = ciphertext();
        *r.mutable_passphrase() = ciphertext();
    });
}

auto outside(const char* child) -> std::string
{
    return std::string{"verify version 2 lumvex.protobuf."} + child +
           " failed: version outside allowed range [1, 1](2)";
}
}  // namespace

TEST(SeedValidator, VersionOne)
{
    const auto rows = std::vector<Row<Seed>>{
        {"raw seed", raw_seed(), ""},
        {"word seed", word_seed(), ""},
        {"word seed without passphrase",
         changed(word_seed(), [](auto& r) { r.clear_passphrase(); }), ""},
        {"Turkish words, Bastrel",
         changed(
             word_seed(),
             [](auto& r) {
                 r.set_lang(SEEDLANG_TR);
                 r.set_type(SEEDTYPE_BASTREL);
             }),
         ""},
        {"quantum seed",
         changed(word_seed(), [](auto& r) { r.set_type(SEEDTYPE_QUANTUM); }),
         ""},
        {"creation time and rounds",
         changed(
             raw_seed(),
             [](auto& r) {
                 r.set_created_time(~0ull);
                 r.add_rounds();
             }),
         ""},
        {"words of version 2",
         changed(
             word_seed(), [](auto& r) { r.mutable_words()->set_version(2); }),
         outside("Ciphertext"), 2, line<Seed>(1, "invalid words")},
        {"passphrase of version 2",
         changed(
             word_seed(),
             [](auto& r) { r.mutable_passphrase()->set_version(2); }),
         outside("Ciphertext"), 2, line<Seed>(1, "invalid passphrase")},
        {"no id", changed(raw_seed(), [](auto& r) { r.clear_id(); }),
         line<Seed>(1, "missing id")},
        {"id of version 2",
         changed(raw_seed(), [](auto& r) { r.mutable_id()->set_version(2); }),
         outside("Identifier"), 2, line<Seed>(1, "invalid id")},
        {"no index, no raw",
         changed(
             raw_seed(),
             [](auto& r) {
                 r.clear_index();
                 r.clear_raw();
             }),
         line<Seed>(1, "missing index")},
        {"no raw", changed(raw_seed(), [](auto& r) { r.clear_raw(); }),
         line<Seed>(1, "missing raw")},
        {"raw of version 2",
         changed(raw_seed(), [](auto& r) { r.mutable_raw()->set_version(2); }),
         outside("Ciphertext"), 2, line<Seed>(1, "invalid raw")},
        {"word seed without words",
         changed(word_seed(), [](auto& r) { r.clear_words(); }),
         line<Seed>(1, "Missing words")},
        {"word seed without language",
         changed(word_seed(), [](auto& r) { r.clear_lang(); }),
         line<Seed>(1, "Invalid language")},
        {"word seed, language none",
         changed(word_seed(), [](auto& r) { r.set_lang(SEEDLANG_NONE); }),
         line<Seed>(1, "Invalid language")},
        {"raw seed with words",
         changed(
             raw_seed(), [](auto& r) { *r.mutable_words() = ciphertext(); }),
         line<Seed>(1, "Unexpected words present in raw seed")},
        // A broken child is reported before the type's rules.
        {"raw seed with broken words",
         changed(
             raw_seed(),
             [](auto& r) {
                 *r.mutable_words() = ciphertext();
                 r.mutable_words()->clear_data();
             }),
         "verify version 1 lumvex::protobuf::Ciphertext failed: missing data",
         2, line<Seed>(1, "invalid words")},
        {"raw seed with a passphrase",
         changed(
             raw_seed(),
             [](auto& r) { *r.mutable_passphrase() = ciphertext(); }),
         line<Seed>(1, "Unexpected passphrase present in raw seed")},
        {"raw seed in English",
         changed(raw_seed(), [](auto& r) { r.set_lang(SEEDLANG_EN); }),
         line<Seed>(1, "Invalid language for raw seed")},
        {"no type", changed(raw_seed(), [](auto& r) { r.clear_type(); }),
         line<Seed>(1, "Invalid type")},
        {"version 2", changed(raw_seed(), [](auto& r) { r.set_version(2); }),
         line<Seed>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(SeedValidator, SeedVersionWithoutARowRefusesItsChildren)
{
    const auto direct = [](const auto& record) {
        return version_1(record, util::LogError());
    };
    expect_row(
        Row<Seed>{
            "version 2, raw seed",
            changed(raw_seed(), [](auto& r) { r.set_version(2); }),
            line<Seed>(2, "allowed id version not defined for version(2)")},
        direct);
    expect_row(
        Row<Seed>{
            "version 2, word seed",
            changed(word_seed(), [](auto& r) { r.set_version(2); }),
            line<Seed>(2, "allowed words version not defined for version(2)")},
        direct);
}

TEST(SeedValidator, FailingSeedLogsNoSecret)
{
    auto seed = word_seed();
    seed.mutable_words()->set_data("abandon abandon about");
    seed.mutable_passphrase()->set_data("TREZOR");
    seed.mutable_raw()->set_data("raw-seed-bytes");
    seed.clear_lang();
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), seed));

    const auto text = output.Text();
    EXPECT_EQ(count(text, "input object:"), 1u) << text;
    EXPECT_EQ(text.find("YWJhbmRvbi"), std::string::npos) << text;
    EXPECT_EQ(text.find("VFJFWk9S"), std::string::npos) << text;
    EXPECT_EQ(text.find("cmF3LXNlZWQ"), std::string::npos) << text;
}
}  // namespace lumvex::protobuf::test
