// Identifiers: text, record and frame forms, typed kinds and the conversion tables.

#include <gtest/gtest.h>
#include <lumvex/protobuf/Identifier.pb.h>

#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_set>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"
#include "lvx/common/String.internal.hpp"

namespace
{
using namespace lumvex;
namespace id = base::identifier;
using test::HexOf;

struct Identifiers : public ::testing::Test
{
    test::Library library{};
    api::crypto::Hash hash{[this] {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto imp = factory::HashAPI(library.providers, library.alloc);
        (void)::testing::internal::GetCapturedStderr();
        (void)::testing::internal::GetCapturedStdout();
        return api::crypto::Hash{std::move(imp), {}};
    }()};
    test::FrontEnds crypto{hash};
    std::unique_ptr<api::crypto::internal::Encode> encode{
        factory::Encode(crypto)};
    util::alloc::Strategy& alloc{library.alloc};

    auto make(
        id::Type type,
        id::Algorithm algorithm,
        std::string_view hash_bytes,
        id::AccountSubtype subtype) -> base::Identifier
    {
        return base::Identifier{
            factory::Identifier(type, algorithm, hash_bytes, subtype, alloc),
            {}};
    }

    // Reads a text form back the way the library factory does. The texts it
    // reads are pinned to answers derived outside this code.
    auto parse(std::string_view text) -> base::Identifier
    {
        if (!text.starts_with("lv")) {
            return base::Identifier{factory::IdentifierInvalid(alloc), {}};
        }
        std::string payload{};
        if (!encode->Base58CheckDecode(text.substr(2), util::writer(payload)) ||
            payload.size() < 3U) {
            return base::Identifier{factory::IdentifierInvalid(alloc), {}};
        }
        const auto algorithm =
            id::deserialize_algorithm(static_cast<std::uint8_t>(payload[0]));
        const auto type =
            id::deserialize_identifier_type(static_cast<std::uint16_t>(
                static_cast<unsigned char>(payload[1]) |
                (static_cast<unsigned char>(payload[2]) << 8)));
        auto rest = std::string_view{payload}.substr(3);
        const auto n = std::min(
            rest.size(), base::identifier_expected_hash_bytes(algorithm));
        const auto hash_bytes = rest.substr(0, n);
        rest.remove_prefix(n);
        auto subtype = id::AccountSubtype::invalid_subtype;
        if ((id::Type::account == type) && (2U <= rest.size())) {
            subtype =
                id::deserialize_account_subtype(static_cast<std::uint16_t>(
                    static_cast<unsigned char>(rest[0]) |
                    (static_cast<unsigned char>(rest[1]) << 8)));
        }
        return make(type, algorithm, hash_bytes, subtype);
    }

    static auto record(const base::Identifier& in) -> protobuf::Identifier
    {
        protobuf::Identifier out{};
        EXPECT_TRUE(in.Internal().Serialize(out));
        return out;
    }

    // The object factory's reader of the text form, for the kind of type.
    std::shared_ptr<api::internal::Factory> objects{
        factory::FactoryAPI(crypto)};

    auto from_base58(id::Type type, std::string_view text) const
        -> base::Identifier
    {
        const auto& f = *objects;

        switch (type) {
        case id::Type::nym:
            return f.NymIDFromBase58(text);
        case id::Type::notary:
            return f.NotaryIDFromBase58(text);
        case id::Type::unitdefinition:
            return f.UnitIDFromBase58(text);
        case id::Type::account:
            return f.AccountIDFromBase58(text);
        case id::Type::hdseed:
            return f.SeedIDFromBase58(text);
        case id::Type::paymentcode:
            return f.PaymentCodeIDFromBase58(text);
        case id::Type::invalid:
        case id::Type::generic:
            break;
        }

        return f.IdentifierFromBase58(text);
    }
};

const std::string zeros32(32, '\0');

TEST_F(Identifiers, TextFormOfTheDefaultNym)
{
    const auto nym = make(
        id::Type::nym, base::default_identifier_algorithm(), zeros32,
        id::AccountSubtype::invalid_subtype);
    const auto text = nym.AsBase58(crypto);
    EXPECT_EQ(text, "lv2xuUXFGTfoNSsKTCUqLve11r2dZhHoDnkMAfMrmmu5TK3otBSwJQi");
    std::string payload{};
    ASSERT_TRUE(encode->Base58CheckDecode(
        std::string_view{text}.substr(2), util::writer(payload)));
    EXPECT_EQ(HexOf(payload), "030200" + std::string(64, '0'));
    std::pmr::monotonic_buffer_resource other{};
    EXPECT_EQ(std::string_view{nym.AsBase58(crypto, &other)}, text);

    // The legacy text buffer's earlier content is replaced, also by the
    // empty text of a blank identifier.
    auto legacy = lvx::String::Factory("earlier content");
    nym.GetString(crypto, legacy);
    EXPECT_STREQ(legacy->Get(), text.c_str());
    base::Identifier{}.GetString(crypto, legacy);
    EXPECT_STREQ(legacy->Get(), "");

    // The logger prints the text form when given the crypto service, the hex
    // of the bytes otherwise.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    util::LogConsole()("id ")(nym, crypto).Flush();
    util::LogConsole()("hex ")(nym).Flush();
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("id " + text + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("hex " + std::string(64, '0')), std::string::npos)
        << log;
}

TEST_F(Identifiers, TextRoundTripsAndSubtypes)
{
    struct Case
    {
        id::Type type;
        id::Algorithm algorithm;
        std::size_t bytes;
        id::AccountSubtype subtype;
        std::size_t preimage;
        // Derived independently (tests/data/identifier/README.md).
        std::string_view text;
    };
    const std::vector<Case> cases{
        {id::Type::account, id::Algorithm::blake2b256, 32,
         id::AccountSubtype::blockchain_subaccount, 37,
         "lvfQgwuBpfHLgoTvXpqHyGwPRNd1DJ1NdqP4n3apeEeZeEJ9TkVLgKea8"},
        {id::Type::account, id::Algorithm::blake2b256, 32,
         id::AccountSubtype::invalid_subtype, 35,
         "lv2yMDSJnjAQXTcmFAHGWKtR28ahUTwdCydEfhcYvy7xBdLo5vyJr9B"},
        {id::Type::nym, id::Algorithm::blake2b256, 32,
         id::AccountSubtype::blockchain_account, 35,
         "lv2xuUYbJeTt4iCqh7ycH9D2Vr7xArz7xASkLqDsZvqUkNCx6GBLrp1"},
        {id::Type::notary, id::Algorithm::sha256, 32,
         id::AccountSubtype::invalid_subtype, 35,
         "lvfKBLRqWnRWYwuGMT1ZSsDZWEn9CeY7byZbWcwStTaEFW4wevdJny"},
        {id::Type::hdseed, id::Algorithm::blake2b160, 20,
         id::AccountSubtype::invalid_subtype, 23,
         "lvGrygv5qhTxS4FfxTMfrASwuTTvofLa8o7GK1"},
        {id::Type::paymentcode, id::Algorithm::obpp5, 32,
         id::AccountSubtype::invalid_subtype, 35,
         "lv3dWp7pRhFaBq6AkaTx4AHovYEuaJF1AwBEeREv8MYde4ySVADm9fA"},
    };
    for (const auto& c : cases) {
        std::string bytes(c.bytes, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(i * 11 + 3);
        }
        const auto original = make(c.type, c.algorithm, bytes, c.subtype);
        const auto text = original.AsBase58(crypto);
        EXPECT_EQ(text, c.text) << id::print(c.type);
        ASSERT_FALSE(text.empty());
        std::string payload{};
        ASSERT_TRUE(encode->Base58CheckDecode(
            std::string_view{text}.substr(2), util::writer(payload)));
        EXPECT_EQ(payload.size(), c.preimage) << id::print(c.type);
        const auto back = parse(text);
        EXPECT_EQ(back, original);
        EXPECT_EQ(back.Type(), c.type);
        EXPECT_EQ(back.Algorithm(), c.algorithm);
        // The text carries a subtype for accounts only.
        const auto expected_subtype = (id::Type::account == c.type)
                                          ? c.subtype
                                          : id::AccountSubtype::invalid_subtype;
        EXPECT_EQ(back.Internal().Get().subtype_, expected_subtype);
        EXPECT_EQ(back.AsBase58(crypto), text);
        // The factory reads the same identifier back.
        const auto read = from_base58(c.type, text);
        EXPECT_EQ(read, back);
        EXPECT_EQ(read.Type(), back.Type());
        EXPECT_EQ(read.Algorithm(), back.Algorithm());
        EXPECT_EQ(
            read.Internal().Get().subtype_, back.Internal().Get().subtype_);
        EXPECT_EQ(read.AsBase58(crypto), text);
        EXPECT_EQ(objects->IdentifierFromBase58(text).Type(), c.type);
    }
    // The subtype 3 ends the account preimage as 03 00.
    const auto account = make(
        id::Type::account, id::Algorithm::blake2b256, zeros32,
        id::AccountSubtype::blockchain_subaccount);
    EXPECT_EQ(
        account.AsBase58(crypto),
        "lvfQgwSyXT8JQfSeifYNW5npovmM5RYSVZbU3W96b5hHZZxGBSNWDdTuh");
    std::string payload{};
    ASSERT_TRUE(encode->Base58CheckDecode(
        std::string_view{account.AsBase58(crypto)}.substr(2),
        util::writer(payload)));
    EXPECT_TRUE(HexOf(payload).ends_with("0300"));
}

TEST_F(Identifiers, HashSizeMustFitTheAlgorithm)
{
    const std::string twenty(20, '\x01');
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const auto wrong = make(
        id::Type::generic, id::Algorithm::blake2b256, twenty,
        id::AccountSubtype::invalid_subtype);
    EXPECT_TRUE(wrong.AsBase58(crypto).empty());
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();
    EXPECT_NE(
        log.find("Incorrect hash size (20) vs required (32)"),
        std::string::npos);
    const auto right = make(
        id::Type::generic, id::Algorithm::blake2b160, twenty,
        id::AccountSubtype::invalid_subtype);
    EXPECT_FALSE(right.AsBase58(crypto).empty());
    // Changing the bytes keeps the fields; the text follows the new length.
    auto changed = make(
        id::Type::nym, id::Algorithm::blake2b256, zeros32,
        id::AccountSubtype::invalid_subtype);
    ASSERT_TRUE(changed.resize(20));
    EXPECT_EQ(changed.Type(), id::Type::nym);
    EXPECT_EQ(changed.Algorithm(), id::Algorithm::blake2b256);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(changed.AsBase58(crypto).empty());
    (void)::testing::internal::GetCapturedStderr();
    (void)::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(changed.Assign(std::string_view{zeros32}));
    EXPECT_EQ(
        changed.AsBase58(crypto),
        "lv2xuUXFGTfoNSsKTCUqLve11r2dZhHoDnkMAfMrmmu5TK3otBSwJQi");
}

TEST_F(Identifiers, RecordForm)
{
    const auto blank = base::Identifier{};
    EXPECT_TRUE(blank.AsBase58(crypto).empty());
    auto r = record(blank);
    EXPECT_EQ(r.version(), 1U);
    EXPECT_TRUE(r.has_hash());
    EXPECT_TRUE(r.hash().empty());
    EXPECT_EQ(r.algorithm(), 3U);
    EXPECT_EQ(r.type(), 1U);
    EXPECT_FALSE(r.has_account_subtype());

    const auto invalid =
        base::Identifier{factory::IdentifierInvalid(alloc), {}};
    EXPECT_TRUE(invalid.AsBase58(crypto).empty());
    r = record(invalid);
    EXPECT_EQ(r.version(), 1U);
    EXPECT_FALSE(r.has_hash());
    EXPECT_TRUE(r.has_algorithm());
    EXPECT_EQ(r.algorithm(), 0U);
    EXPECT_TRUE(r.has_type());
    EXPECT_EQ(r.type(), 0U);

    const auto nym = make(
        id::Type::nym, id::Algorithm::blake2b256, zeros32,
        id::AccountSubtype::blockchain_account);
    r = record(nym);
    EXPECT_EQ(r.account_subtype(), 2U);
    EXPECT_EQ(r.hash(), zeros32);
    // Back from the record's wire form.
    protobuf::Identifier parsed{};
    ASSERT_TRUE(parsed.ParseFromString(r.SerializeAsString()));
    const auto back = make(
        id::deserialize_identifier_type(
            static_cast<std::uint16_t>(parsed.type())),
        id::deserialize_algorithm(
            static_cast<std::uint8_t>(parsed.algorithm())),
        parsed.hash(),
        id::deserialize_account_subtype(
            static_cast<std::uint16_t>(parsed.account_subtype())));
    EXPECT_EQ(back, nym);
    EXPECT_EQ(back.Type(), id::Type::nym);
    EXPECT_EQ(
        back.Internal().Get().subtype_, id::AccountSubtype::blockchain_account);
}

TEST_F(Identifiers, FrameFormRoundTrips)
{
    const std::vector<base::Identifier> cases{
        base::Identifier{},
        base::Identifier{factory::IdentifierInvalid(alloc), {}},
        make(
            id::Type::nym, id::Algorithm::blake2b256, zeros32,
            id::AccountSubtype::blockchain_account),
        make(
            id::Type::account, id::Algorithm::blake2b160,
            std::string(20, '\x7f'), id::AccountSubtype::blockchain_subchain),
        // Any hash length travels in a frame; only the text form checks it.
        make(
            id::Type::notary, id::Algorithm::sha256,
            std::string("\x00\x01\x02", 3),
            id::AccountSubtype::invalid_subtype),
    };
    for (const auto& original : cases) {
        auto message = network::zeromq::Message{};
        message.AddFrame("head");
        ASSERT_TRUE(original.Serialize(message));
        // One new frame at the end, holding the record in wire form.
        ASSERT_EQ(message.get().size(), 2U);
        const auto frame = message.get().back().Bytes();
        EXPECT_EQ(frame, record(original).SerializeAsString());
        protobuf::Identifier parsed{};
        ASSERT_TRUE(parsed.ParseFromArray(
            frame.data(), static_cast<int>(frame.size())));
        // Every record an identifier writes passes the record's validator.
        EXPECT_TRUE(protobuf::check(util::LogError(), parsed));
        const auto back = make(
            id::deserialize_identifier_type(
                static_cast<std::uint16_t>(parsed.type())),
            id::deserialize_algorithm(
                static_cast<std::uint8_t>(parsed.algorithm())),
            parsed.hash(),
            id::deserialize_account_subtype(
                static_cast<std::uint16_t>(parsed.account_subtype())));
        const auto& expected = original.Internal().Get();
        EXPECT_EQ(back, original);
        EXPECT_EQ(back.Type(), expected.type_);
        EXPECT_EQ(back.Algorithm(), expected.algorithm_);
        EXPECT_EQ(back.Internal().Get().subtype_, expected.subtype_);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(back.AsBase58(crypto), original.AsBase58(crypto));
        (void)::testing::internal::GetCapturedStderr();
        (void)::testing::internal::GetCapturedStdout();
    }
}

TEST_F(Identifiers, LogsTheHexOfItsBytes)
{
    const auto nym = make(
        id::Type::nym, id::Algorithm::blake2b160,
        std::string("\x00\xab\x10", 3), id::AccountSubtype::invalid_subtype);
    ::testing::internal::CaptureStderr();
    util::LogError()("id=")(nym)("|")(base::Identifier{})("|").Flush();
    // A level that is off formats nothing (the identifier is not touched).
    util::LogInsane()("unseen ")(nym).Flush();
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("id=00ab10||"), std::string::npos) << log;
    EXPECT_EQ(log.find("unseen"), std::string::npos) << log;
}

TEST_F(Identifiers, EqualityAndHashLookOnlyAtBytes)
{
    const auto a = make(
        id::Type::nym, id::Algorithm::blake2b256, zeros32,
        id::AccountSubtype::invalid_subtype);
    const auto b = make(
        id::Type::notary, id::Algorithm::sha256, zeros32,
        id::AccountSubtype::invalid_subtype);
    EXPECT_EQ(a, b);
    EXPECT_EQ(
        std::hash<base::Identifier>{}(a), std::hash<base::Identifier>{}(b));
    const auto c = make(
        id::Type::nym, id::Algorithm::blake2b256,
        std::string("\x01\x02\x03", 3), id::AccountSubtype::invalid_subtype);
    EXPECT_EQ(std::hash<base::Identifier>{}(c), 0x030201U);
    EXPECT_EQ(std::hash<base::Identifier>{}(base::Identifier{}), 0U);
    std::unordered_set<base::identifier::Nym, std::hash<base::identifier::Nym>>
        set{};
    set.emplace(base::identifier::Nym{});
    EXPECT_EQ(set.size(), 1U);
}

TEST_F(Identifiers, MovesAndCopiesAcrossResources)
{
    std::pmr::monotonic_buffer_resource other{};
    auto a = make(
        id::Type::nym, id::Algorithm::blake2b256, zeros32,
        id::AccountSubtype::invalid_subtype);
    base::Identifier b{&other};
    b = std::move(a);  // unequal resources: copied, the source keeps its value
    EXPECT_EQ(b.Type(), id::Type::nym);
    EXPECT_EQ(a.Type(), id::Type::nym);
    base::Identifier c{};
    c = std::move(a);  // equal resources: exchanged
    EXPECT_EQ(c.Type(), id::Type::nym);
    EXPECT_EQ(a.Type(), id::Type::generic);
    const base::Identifier d{c, &other};
    EXPECT_EQ(d, c);
    EXPECT_EQ(d.Type(), id::Type::nym);
}

TEST(IdentifierTypes, BlankValuesAndAccounts)
{
    EXPECT_EQ(base::identifier::Nym::Null().Type(), id::Type::nym);
    EXPECT_EQ(base::identifier::Notary::Null().Type(), id::Type::notary);
    EXPECT_EQ(base::identifier::Nym::Null(), base::identifier::Notary::Null());
    EXPECT_EQ(
        base::identifier::UnitDefinition{}.Type(), id::Type::unitdefinition);
    EXPECT_EQ(base::identifier::HDSeed{}.Type(), id::Type::hdseed);
    EXPECT_EQ(base::identifier::PaymentCode{}.Type(), id::Type::paymentcode);
    EXPECT_EQ(base::Identifier::Null().Type(), id::Type::generic);
    EXPECT_EQ(base::Identifier::Null().Algorithm(), id::Algorithm::blake2b256);

    util::alloc::Strategy alloc{};
    const base::identifier::Account blank{};
    EXPECT_EQ(blank.Type(), id::Type::account);
    EXPECT_EQ(blank.Subtype(), id::AccountSubtype::invalid_subtype);
    EXPECT_EQ(static_cast<int>(blank.AccountType()), 0);
    const base::identifier::Account custodial{
        factory::Identifier(
            id::Type::account, id::AccountSubtype::custodial_account, alloc),
        {}};
    EXPECT_EQ(custodial.AccountType(), base::AccountType::custodial);
    const base::identifier::Account subchain{
        factory::Identifier(
            id::Type::account, id::AccountSubtype::blockchain_subchain, alloc),
        {}};
    EXPECT_EQ(subchain.AccountType(), base::AccountType::blockchain);
    // The class keeps whatever type the implementation carries.
    const base::identifier::Account from_nym{
        factory::Identifier(
            id::Type::nym, id::AccountSubtype::invalid_subtype, alloc),
        {}};
    EXPECT_EQ(from_nym.Type(), id::Type::nym);
}

TEST(IdentifierTypes, ConversionTables)
{
    EXPECT_EQ(id::print(static_cast<id::Type>(9)), "unknown");
    EXPECT_EQ(id::print(id::Type::unitdefinition), "unit definition");
    EXPECT_EQ(id::print(id::Algorithm::obpp5), "obpp5");
    EXPECT_EQ(id::print(static_cast<id::Algorithm>(7)), "unknown");
    EXPECT_EQ(id::print(static_cast<id::AccountSubtype>(7)), "invalid_subtype");
    EXPECT_EQ(id::deserialize_identifier_type(8), id::Type::invalid);
    EXPECT_EQ(id::deserialize_identifier_type(7), id::Type::paymentcode);
    EXPECT_EQ(id::deserialize_algorithm(4), id::Algorithm::obpp5);
    EXPECT_EQ(id::deserialize_algorithm(5), id::Algorithm::invalid);
    EXPECT_EQ(
        id::deserialize_account_subtype(5),
        id::AccountSubtype::invalid_subtype);
    EXPECT_EQ(
        id::get_hash_type(id::Algorithm::blake2b160),
        crypto::HashType::Blake2b160);
    EXPECT_EQ(
        id::get_hash_type(id::Algorithm::sha256), crypto::HashType::Sha256);
    try {
        (void)id::get_hash_type(id::Algorithm::obpp5);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unknown algorithm");
    }
    EXPECT_EQ(id::translate(id::Type::paymentcode), 0U);
    EXPECT_EQ(id::translate(id::Type::unitdefinition), 3U);
    EXPECT_EQ(id::translate(id::Type::nym), 1U);
    EXPECT_EQ(
        base::identifier_expected_hash_bytes(id::Algorithm::blake2b160), 20U);
    EXPECT_EQ(
        base::identifier_expected_hash_bytes(static_cast<id::Algorithm>(9)),
        0U);
    EXPECT_EQ(base::print(base::AccountType::custodial), "custodial");
}
}  // namespace
