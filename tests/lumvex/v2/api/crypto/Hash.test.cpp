// The hash front end over the library's providers: who serves what, the
// composite hashes and the fallbacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <array>
#include <string>
#include <vector>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Helpers.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"

namespace
{
using namespace lumvex;
using crypto::HashType;
using KDF = crypto::KDF;
using test::Bytes;
using test::Digest;

struct HashFrontEnd : public ::testing::Test
{
    test::Library library{};
    std::string report{};
    // Console lines go to standard output, error lines to standard error.
    std::string console{};
    std::string errors{};
    util::pmr::unique_ptr<api::crypto::internal::Hash> imp{[this] {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto out = factory::HashAPI(library.providers, library.alloc);
        errors = ::testing::internal::GetCapturedStderr();
        console = ::testing::internal::GetCapturedStdout();
        report = errors + console;
        return out;
    }()};
    const api::crypto::internal::Hash& internal{*imp};
    api::crypto::Hash hash{[this] {
        auto copy = factory::HashAPI(library.providers, library.alloc);
        return api::crypto::Hash{std::move(copy), {}};
    }()};
    util::alloc::Strategy& alloc{library.alloc};

    static auto names(api::crypto::HashProviderView view) -> std::string
    {
        std::string out{};
        for (const auto* p : view) { out += std::string{p->Name()} + ";"; }
        return out;
    }
};

TEST_F(HashFrontEnd, DefaultProvidersFollowTheProviderOrder)
{
    struct Case
    {
        HashType type;
        std::string_view streaming;
        std::string_view basic;
    };
    const std::vector<Case> cases{
        {HashType::Sha256, "botan", "libsodium"},
        {HashType::Blake2b512, "botan", "libsodium"},
        {HashType::Keccak256, "botan", "botan"},
        {HashType::X11, "dash", "dash"},
        {HashType::Sha256D, "lumvex", "lumvex"},
        {HashType::Bitcoin, "lumvex", "lumvex"},
        {HashType::none, "no provider", "no provider"},
        {HashType::MurmurHash3_32, "no provider", "no provider"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            internal.DefaultNonKeyedStreamingProviderName(c.type), c.streaming)
            << crypto::print(c.type);
        EXPECT_EQ(internal.DefaultNonKeyedBasicProviderName(c.type), c.basic)
            << crypto::print(c.type);
    }
    EXPECT_EQ(
        internal.DefaultKeyedBasicProviderName(HashType::MurmurHash3_32),
        "fallback");
    EXPECT_EQ(
        internal.DefaultKeyedStreamingProviderName(HashType::MurmurHash3_32),
        "no provider");
    EXPECT_EQ(
        internal.DefaultKeyedBasicProviderName(HashType::KMAC_256), "botan");
    EXPECT_EQ(internal.DefaultKDFProviderName(KDF::argon2id), "botan");
    EXPECT_EQ(names(internal.KDFProviders(KDF::scrypt)), "botan;libsodium;");
    EXPECT_EQ(
        names(internal.NonKeyedBasicProviders(HashType::Sha256)), "libsodium;");
    EXPECT_EQ(
        names(internal.NonKeyedStreamingProviders(HashType::Sha256D)), "");
    EXPECT_EQ(
        names(internal.KeyedBasicProviders(HashType::SipHash24)), "libsodium;");
}

// Every line of the report, in order, without the thread prefix.
auto report_lines(const std::string& text) -> std::vector<std::string>
{
    std::vector<std::string> out{};
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto end = text.find('\n', begin);
        if (std::string::npos == end) { end = text.size(); }
        const auto line = std::string_view{text}.substr(begin, end - begin);
        if (const auto at = line.find(" * "); std::string_view::npos != at) {
            out.emplace_back(line.substr(at));
        }
        begin = end + 1U;
    }
    return out;
}

// The report is made once, while the front end is built (its lines are
// pinned in StartUpReportLinesLevelsAndOrder); hashers asked for afterwards
// report nothing.
TEST_F(HashFrontEnd, StartUpReport)
{
    EXPECT_FALSE(report_lines(report).empty());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto sha256 = hash.Hasher(HashType::Sha256, alloc);
    auto x11 = hash.HasherBasic(HashType::X11, alloc);
    auto kmac =
        hash.HasherBasic(HashType::KMAC_256, std::string(32, 'k'), 32, alloc);
    auto scrypt = hash.KDF(KDF::scrypt, "salt", 16, 1024, 8, 1, alloc);
    const auto later = ::testing::internal::GetCapturedStderr() +
                       ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(sha256.IsValid());
    EXPECT_TRUE(x11.IsValid());
    EXPECT_TRUE(kmac.IsValid());
    EXPECT_TRUE(scrypt.IsValid());
    EXPECT_TRUE(report_lines(later).empty()) << later;
}

TEST_F(HashFrontEnd, StartUpReportLinesLevelsAndOrder)
{
    std::vector<std::string> expected{};
    const auto both = [&](std::string_view type, std::string_view group,
                          std::string_view basic) {
        expected.push_back(
            " * using provider " + std::string{basic} + " for type " +
            std::string{type} + " " + std::string{group} +
            " in non-streaming mode");
        expected.push_back(
            " * using provider botan for type " + std::string{type} + " " +
            std::string{group} + " in streaming mode");
    };
    const auto fallback = [&](std::string_view type, std::string_view group,
                              std::string_view streaming) {
        expected.push_back(
            " * using fallback streaming provider " + std::string{streaming} +
            " for type " + std::string{type} + " " + std::string{group} +
            " in non-streaming mode");
    };
    for (const auto* type :
         {"Sha256", "Sha512", "Blake2b160", "Blake2b256", "Blake2b512"}) {
        both(type, "hash", "libsodium");
    }
    fallback("Ripemd160", "hash", "botan");
    fallback("Sha1", "hash", "botan");
    fallback("X11", "hash", "dash");
    fallback("Keccak256", "hash", "botan");
    fallback("Sha3_256", "hash", "botan");
    for (const auto* type :
         {"Blake2b160", "Blake2b256", "Blake2b512", "SipHash24"}) {
        both(type, "mac", "libsodium");
    }
    expected.emplace_back(" * using provider fallback for type MurmurHash3_32 "
                          "mac in non-streaming mode");
    fallback("KMAC-128", "mac", "botan");
    fallback("KMAC-256", "mac", "botan");
    expected.emplace_back(" * using provider botan for type Sha256 hmac");
    expected.emplace_back(" * using provider botan for type Sha512 hmac");
    for (const auto* kdf :
         {"pkcs5_pbkdf2_hmac", "scrypt", "argon2i", "argon2id"}) {
        expected.push_back(
            " * using provider botan for type " + std::string{kdf} + " kdf");
    }

    EXPECT_EQ(report_lines(console), expected);
    // The one error line: MurmurHash3 is served one-shot only.
    EXPECT_EQ(
        report_lines(errors),
        std::vector<std::string>{" * no provider found for type MurmurHash3_32 "
                                 "mac in streaming mode"});
}

TEST_F(HashFrontEnd, CompositeHashes)
{
    struct Case
    {
        HashType type;
        std::string input;
        std::string digest;
    };
    const std::vector<Case> cases{
        {HashType::Sha256D, "",
         "5df6e0e2761359d30a8275058e299fcc0381534545f55cf43e41983f5d4c9456"},
        {HashType::Sha256DC, "", "5df6e0e2"},
        {HashType::Bitcoin,
         Bytes("0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81"
               "798"),
         "751e76e8199196d454941c45d1b3a323f1433bd6"},
        {HashType::Ethereum, "", "dcc703c0e500b653ca82273b7bfad8045d85a470"},
    };
    for (const auto& c : cases) {
        auto streaming = hash.Hasher(c.type, alloc);
        ASSERT_TRUE(streaming.IsValid());
        EXPECT_EQ(Digest(streaming, c.input), c.digest)
            << crypto::print(c.type);
        // Each digest leaves the hasher ready for a new message.
        EXPECT_EQ(Digest(streaming, c.input), c.digest)
            << crypto::print(c.type);
        auto basic = hash.HasherBasic(c.type, alloc);
        EXPECT_EQ(Digest(basic, c.input), c.digest) << crypto::print(c.type);
    }
    // A one-shot hasher built over a streaming one hashes inputs separately.
    auto x11 = hash.HasherBasic(HashType::X11, alloc);
    ASSERT_TRUE(x11.IsValid());
    EXPECT_EQ(
        Digest(x11, ""),
        "51b572209083576ea221c27e62b4e22063257571ccb6cc3dc3cd17eb67584eba");
    EXPECT_EQ(
        Digest(x11, "DASH"),
        "fe809ebca8753d907f6ad32cdcf8e5c4e090d7bece5df35b2147e10b88c12d26");
}

// A plain buffer as the destination: the reused hasher and the front end's
// one-shot call give the digest of the Writer form, and a buffer shorter
// than the digest fails with the Writer's log line.
TEST_F(HashFrontEnd, DigestsIntoPlainBuffers)
{
    const std::string input{"The quick brown fox jumps over the lazy dog"};
    for (const auto type :
         {HashType::Sha256, HashType::Sha512, HashType::Blake2b256,
          HashType::Ripemd160, HashType::Sha256D, HashType::Sha256DC,
          HashType::Bitcoin, HashType::Keccak256}) {
        auto hasher = hash.HasherBasic(type, alloc);
        ASSERT_TRUE(hasher.IsValid()) << crypto::print(type);
        const auto expected = Digest(hasher, input);
        ASSERT_FALSE(expected.empty()) << crypto::print(type);
        const auto size = expected.size() / 2U;

        auto buffer = std::array<char, 80>{};
        ASSERT_TRUE(hasher(input, WriteBuffer{buffer.data(), size}))
            << crypto::print(type);
        EXPECT_EQ(test::HexOf({buffer.data(), size}), expected)
            << crypto::print(type);

        buffer.fill('\0');
        ASSERT_TRUE(internal.Digest(
            type, input, WriteBuffer{buffer.data(), buffer.size()}))
            << crypto::print(type);
        EXPECT_EQ(test::HexOf({buffer.data(), size}), expected)
            << crypto::print(type);

        const auto line = "preallocated(): Requested " + std::to_string(size) +
                          " bytes but only " + std::to_string(size - 1U) +
                          " are available";
        const auto short_hasher = test::stderr_of([&] {
            EXPECT_FALSE(hasher(input, WriteBuffer{buffer.data(), size - 1U}))
                << crypto::print(type);
        });
        EXPECT_NE(short_hasher.find(line), std::string::npos) << short_hasher;
        const auto short_call = test::stderr_of([&] {
            EXPECT_FALSE(internal.Digest(
                type, input, WriteBuffer{buffer.data(), size - 1U}))
                << crypto::print(type);
        });
        EXPECT_NE(short_call.find(line), std::string::npos) << short_call;
    }
    auto blank = crypto::hasher::Basic{};
    auto buffer = std::array<char, 32>{};
    EXPECT_FALSE(blank(input, WriteBuffer{buffer.data(), buffer.size()}));
    EXPECT_FALSE(internal.Digest(
        HashType::MurmurHash3_32, input,
        WriteBuffer{buffer.data(), buffer.size()}));
}

// Keccak-256 (the original padding) through the front end, against the
// Solidity ABI's function selectors (the first 4 bytes of the digest of the
// signature), the Transfer event topic (the whole digest) and the EIP-155
// example's signing hash.
TEST_F(HashFrontEnd, Keccak256AgainstEvmSelectorsAndTopics)
{
    const auto vectors = test::LoadVectors("evm/evm_vectors.json");
    ASSERT_FALSE(vectors.empty());
    struct Case
    {
        std::string input;
        std::string digest_prefix;
    };
    std::vector<Case> cases{};
    for (const auto& [signature, selector] :
         vectors["abi"]["function_selectors"].items()) {
        cases.push_back({signature, selector.get<std::string>()});
    }
    ASSERT_EQ(cases.size(), 3U);
    for (const auto& [key, topic] : vectors["abi"].items()) {
        if (key.starts_with("event_topic_")) {
            cases.push_back({key.substr(12), topic.get<std::string>()});
        }
    }
    ASSERT_EQ(cases.size(), 4U);
    const auto& eip155 = vectors["eip155_example"];
    cases.push_back(
        {Bytes(eip155["signing_data_hex"].get<std::string>()),
         eip155["signing_hash_hex"].get<std::string>()});
    for (const auto& c : cases) {
        auto streaming = hash.Hasher(HashType::Keccak256, alloc);
        auto basic = hash.HasherBasic(HashType::Keccak256, alloc);
        ASSERT_TRUE(streaming.IsValid());
        ASSERT_TRUE(basic.IsValid());
        for (const auto& digest :
             {Digest(streaming, c.input), Digest(basic, c.input)}) {
            ASSERT_EQ(digest.size(), 64U) << c.input;
            EXPECT_EQ(digest.substr(0, c.digest_prefix.size()), c.digest_prefix)
                << c.input;
        }
    }
}

// Feeds the input in random pieces (empty ones included) and finishes.
auto piecewise(
    crypto::hasher::Streaming& hasher,
    std::string_view input,
    std::mt19937& rng) -> std::string
{
    for (std::size_t at = 0; at < input.size();) {
        const auto piece = std::min(
            input.size() - at,
            std::uniform_int_distribution<std::size_t>{0, 90}(rng));
        if (!hasher(input.substr(at, piece))) { return "update failed"; }
        at += piece;
    }
    std::string out{};
    if (!hasher(util::writer(out))) { return "finish failed"; }
    return test::HexOf(out);
}

// Whatever provider or composite serves a type, input split into random
// pieces gives the digest of the whole, which the one-shot path agrees with.
TEST_F(HashFrontEnd, RandomPiecesGiveTheDigestOfTheWhole)
{
    std::mt19937 rng{5};
    std::vector<std::string> inputs{};
    for (const auto length : {0U, 1U, 63U, 64U, 65U, 127U, 128U, 129U, 1000U}) {
        std::string input(length, '\0');
        for (auto& c : input) { c = static_cast<char>(rng()); }
        inputs.push_back(std::move(input));
    }
    for (const auto type :
         {HashType::Sha256, HashType::Sha512, HashType::Blake2b160,
          HashType::Blake2b256, HashType::Blake2b512, HashType::Ripemd160,
          HashType::Sha1, HashType::Sha256D, HashType::Sha256DC,
          HashType::Bitcoin, HashType::X11, HashType::Keccak256,
          HashType::Ethereum, HashType::Sha3_256}) {
        auto streaming = hash.Hasher(type, alloc);
        auto basic = hash.HasherBasic(type, alloc);
        for (const auto& input : inputs) {
            const auto whole = Digest(basic, input);
            EXPECT_EQ(whole.size(), 2U * crypto::provider::Hash::HashSize(type))
                << crypto::print(type);
            EXPECT_EQ(piecewise(streaming, input, rng), whole)
                << crypto::print(type) << " " << input.size();
        }
    }
    struct Keyed
    {
        HashType type;
        std::string key;
        std::size_t size;
    };
    for (const auto& k :
         {Keyed{HashType::Blake2b256, std::string(32, 'k'), 32},
          Keyed{HashType::Blake2b512, std::string(16, 'k'), 0},
          Keyed{HashType::SipHash24, std::string(16, 's'), 8},
          Keyed{HashType::KMAC_256, std::string(32, 'm'), 32}}) {
        auto streaming = internal.Hasher(k.type, k.key, k.size, alloc);
        auto basic = hash.HasherBasic(k.type, k.key, k.size, alloc);
        for (const auto& input : inputs) {
            const auto whole = Digest(basic, input);
            EXPECT_FALSE(whole.empty()) << crypto::print(k.type);
            EXPECT_EQ(piecewise(streaming, input, rng), whole)
                << crypto::print(k.type) << " " << input.size();
        }
    }
}

TEST_F(HashFrontEnd, UnservedRequestsGiveBlankHashers)
{
    EXPECT_FALSE(hash.Hasher(HashType::none, alloc).IsValid());
    EXPECT_FALSE(hash.Hasher(HashType::invalid, alloc).IsValid());
    EXPECT_FALSE(hash.Hasher(static_cast<HashType>(200), alloc).IsValid());
    EXPECT_FALSE(
        internal.Hasher(HashType::MurmurHash3_32, "seed", 0, alloc).IsValid());
    auto murmur =
        hash.HasherBasic(HashType::MurmurHash3_32, Bytes("00000000"), alloc);
    ASSERT_TRUE(murmur.IsValid());
    EXPECT_EQ(Digest(murmur, ""), "00000000");
    std::string out{};
    EXPECT_FALSE(hash.HMAC(HashType::Sha1, "key", "data", util::writer(out)));
    EXPECT_FALSE(
        hash.HMAC(HashType::Sha3_256, "key", "data", util::writer(out)));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(
        hash.KDF(KDF::invalid_kdf, "salt", 32, 1, 1, 1, alloc).IsValid());
    auto blank = hash.HasherBasic(HashType::none, alloc);
    EXPECT_FALSE(blank.IsValid());
    EXPECT_FALSE(blank("abc", util::writer(out)));
    EXPECT_TRUE(blank.Reset());
}

TEST_F(HashFrontEnd, HmacAndKeyDerivation)
{
    std::string out{};
    ASSERT_TRUE(hash.HMAC(
        HashType::Sha256, Bytes("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"),
        "Hi There", util::writer(out)));
    EXPECT_EQ(
        test::HexOf(out),
        "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    auto scrypt = hash.KDF(KDF::scrypt, "NaCl", 64, 1024, 8, 16, alloc);
    EXPECT_EQ(
        Digest(scrypt, "password"),
        "fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b3731622eaf30"
        "d92e22a3886ff109279d9830dac727afb94a83ee6d8360cbdfa2cc0640");
    auto pbkdf2 = hash.KDF(
        KDF::pkcs5_pbkdf2_hmac, HashType::Sha256, "salt", 64, 1, alloc);
    EXPECT_EQ(
        Digest(pbkdf2, "passwd"),
        "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9c"
        "ccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
}

// A provider that streams SHA-256 only, to show a composite whose second step
// has no provider.
class Sha256Only final : public crypto::provider::HashPrivate
{
public:
    explicit Sha256Only(const crypto::provider::Hash& botan)
        : Provider({})
        , botan_(botan)
    {
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    auto Hasher(HashType type) const noexcept -> crypto::hasher::Streaming final
    {
        return botan_.Hasher(type);
    }
    auto SupportedStreamingHash() const noexcept -> List<HashType> final
    {
        return list_;
    }

private:
    const crypto::provider::Hash& botan_;
    static constexpr std::array<HashType, 1> list_{HashType::Sha256};
};

TEST(HashFrontEndCompound, BlankStepFailsAtTheDigest)
{
    test::Library library{};
    const auto* botan = library.owned.front()->GetHash();
    Sha256Only only{*botan};
    const std::array<const crypto::Provider*, 1> providers{&only};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto imp = factory::HashAPI(providers, library.alloc);
    auto bitcoin = imp->Hasher(HashType::Bitcoin, library.alloc);
    EXPECT_FALSE(bitcoin.IsValid());
    EXPECT_TRUE(bitcoin("abc"));
    std::string out{};
    EXPECT_FALSE(bitcoin(util::writer(out)));
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("step 1 hash failed update"), std::string::npos);
    EXPECT_NE(
        log.find(" * no provider found for type Ripemd160 hash in any mode"),
        std::string::npos);
}

TEST(HashFrontEndSupport, ParameterTypesAndAlgorithms)
{
    EXPECT_FALSE(api::crypto::HaveSupport(crypto::ParameterType::rsa));
    EXPECT_TRUE(api::crypto::HaveSupport(crypto::ParameterType::djb_ecc));
    EXPECT_TRUE(api::crypto::HaveSupport(crypto::asymmetric::Algorithm::Null));
    EXPECT_FALSE(
        api::crypto::HaveSupport(crypto::asymmetric::Algorithm::Legacy));
}
}  // namespace
