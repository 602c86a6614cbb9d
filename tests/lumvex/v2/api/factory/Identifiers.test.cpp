// The object factory's identifier builders: every failure of the text,
// record, hash, preimage and random forms, the conversions, and the preimage
// digests and texts against answers computed outside this code.

#include <gtest/gtest.h>
#include <lumvex/protobuf/Identifier.pb.h>

#include <functional>
#include <memory>
#include <memory_resource>
#include <sstream>
#include <string>
#include <vector>

#include "lumvex/api/Factory.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
namespace id = base::identifier;
using test::Hex;

struct IdentifierFactory : public ::testing::Test
{
    test::Service crypto{};
    std::shared_ptr<api::internal::Factory> factory{
        factory::FactoryAPI(crypto)};
    const api::internal::Factory& builders{*factory};

    ~IdentifierFactory() override { util::log::Buffer::SetVerbosity(0); }

    // "lv" and the Base58Check text of a payload put together here.
    auto text(std::string_view payload) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(
            crypto.Encode().Base58CheckEncode(payload, util::writer(out)));

        return "lv" + out;
    }

    static auto payload(
        id::Algorithm algorithm,
        id::Type type,
        std::string_view rest) -> std::string
    {
        const auto number = static_cast<std::uint16_t>(type);
        auto out = std::string{};
        out += static_cast<char>(algorithm);
        out += static_cast<char>(number & 0xFFU);
        out += static_cast<char>(number >> 8U);
        out.append(rest);

        return out;
    }
};

// What a builder gave and what it logged (every level shown).
struct Outcome
{
    base::Identifier id;
    std::string log;
};

auto run(const std::function<base::Identifier()>& call) -> Outcome
{
    util::log::Buffer::SetVerbosity(5);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto id = call();
    auto log = ::testing::internal::GetCapturedStderr() +
               ::testing::internal::GetCapturedStdout();
    util::log::Buffer::SetVerbosity(0);

    return {std::move(id), std::move(log)};
}

// How many lines the factory's identifier builders logged (other code logs
// too at the most verbose levels).
auto lines(const std::string& log) -> std::size_t
{
    auto in = std::istringstream{log};
    auto count = std::size_t{};

    for (auto line = std::string{}; std::getline(in, line);) {
        if (std::string::npos != line.find("factory/Identifiers.cpp")) {
            ++count;
        }
    }

    return count;
}

const auto hash32 = std::string(32, '\x5a');
const auto hash20 = std::string(20, '\x5a');

TEST_F(IdentifierFactory, FailuresAndTheirResults)
{
    const auto& f = builders;
    const auto nym_text =
        text(payload(id::Algorithm::blake2b256, id::Type::nym, hash32));
    const auto account_text =
        text(payload(id::Algorithm::blake2b256, id::Type::account, hash32));
    const auto account_tail_text = text(
        payload(id::Algorithm::blake2b256, id::Type::account, hash32 + "\x03"));
    const auto generic_no_hash_text =
        text(payload(id::Algorithm::blake2b256, id::Type::generic, {}));
    const auto short_hash_text =
        text(payload(id::Algorithm::blake2b256, id::Type::nym, hash20));
    // What no identifier writes: characters outside the alphabet around or
    // inside a text, numbers no enumeration knows, a written subtype of 0 and
    // bytes after the fields.
    const auto quoted_text = nym_text.substr(0, 20) + "'" + nym_text.substr(20);
    const auto unknown_algorithm_text =
        text(payload(static_cast<id::Algorithm>(9), id::Type::nym, hash32));
    const auto unknown_type_text = text(
        payload(id::Algorithm::blake2b256, static_cast<id::Type>(8), hash32));
    const auto subtype = [](std::uint16_t number) {
        return std::string{
            static_cast<char>(number & 0xFFU), static_cast<char>(number >> 8U)};
    };
    const auto unknown_subtype_text = text(payload(
        id::Algorithm::blake2b256, id::Type::account, hash32 + subtype(5)));
    const auto zero_subtype_text = text(payload(
        id::Algorithm::blake2b256, id::Type::account, hash32 + subtype(0)));
    const auto account_subtype_text = text(payload(
        id::Algorithm::blake2b256, id::Type::account, hash32 + subtype(3)));
    const auto account_trailing_text = text(payload(
        id::Algorithm::blake2b256, id::Type::account,
        hash32 + subtype(3) + std::string(1, '\0')));
    const auto nym_trailing_text = text(payload(
        id::Algorithm::blake2b256, id::Type::nym,
        hash32 + std::string{"\x03\x00", 2}));
    auto generic_record = protobuf::Identifier{};
    generic_record.set_version(1);
    generic_record.set_type(static_cast<std::uint32_t>(id::Type::generic));
    generic_record.set_algorithm(
        static_cast<std::uint32_t>(id::Algorithm::blake2b256));
    generic_record.set_hash(hash32);
    auto sha_record = protobuf::Identifier{};
    sha_record.set_type(static_cast<std::uint32_t>(id::Type::nym));
    sha_record.set_algorithm(static_cast<std::uint32_t>(id::Algorithm::sha256));
    sha_record.set_hash(hash20);
    auto sha_record_empty = sha_record;
    sha_record_empty.clear_hash();
    const auto nym = f.NymIDFromHash(hash32);
    const auto generic = f.IdentifierFromHash(hash32);

    struct Case
    {
        const char* name;
        std::function<base::Identifier()> call;
        id::Type type;
        id::Algorithm algorithm;
        std::size_t size;
        // A line the call logs, or none at all when empty.
        std::string logged;
    };
    const auto invalid = id::Type::invalid;
    const auto none = id::Algorithm::invalid;
    const auto b256 = id::Algorithm::blake2b256;
    const auto cases = std::vector<Case>{
        {"empty text", [&] { return f.NymIDFromBase58(""); }, id::Type::nym,
         b256, 0, ""},
        {"one character", [&] { return f.NymIDFromBase58("l"); }, invalid, none,
         0, "input too short (prefix)"},
        {"prefix alone", [&] { return f.NymIDFromBase58("lv"); }, invalid, none,
         0,
         "expected 1 bytes for hash algorithm but only have 0 bytes available"},
        {"foreign prefix",
         [&] { return f.NymIDFromBase58("xy" + nym_text.substr(2)); }, invalid,
         none, 0, "prefix (xy) does not match expected value (lv)"},
        {"spoiled checksum",
         [&] {
             return f.NymIDFromBase58(
                 nym_text.substr(0, nym_text.size() - 1) + "1");
         },
         invalid, none, 0, "base58 decode failure"},
        {"algorithm byte alone",
         [&] { return f.NymIDFromBase58(text("\x03")); }, invalid, none, 0,
         "expected 2 bytes for identifier type but only have 0 bytes "
         "available"},
        {"no payload", [&] { return f.NymIDFromBase58(text({})); }, invalid,
         none, 0,
         "expected 1 bytes for hash algorithm but only have 0 bytes available"},
        {"short hash", [&] { return f.NymIDFromBase58(short_hash_text); },
         invalid, none, 0,
         "expected 32 bytes for hash but only have 20 bytes available"},
        {"nym text as account", [&] { return f.AccountIDFromBase58(nym_text); },
         id::Type::nym, b256, 32, "instantiating nym identifier as account"},
        {"nym text as generic",
         [&] { return f.IdentifierFromBase58(nym_text); }, id::Type::nym, b256,
         32, "instantiating nym identifier as generic"},
        {"generic text without hash",
         [&] { return f.NymIDFromBase58(generic_no_hash_text); }, id::Type::nym,
         b256, 0, ""},
        {"account with a 1-byte tail",
         [&] { return f.AccountIDFromBase58(account_tail_text); }, invalid,
         none, 0,
         "expected 2 bytes for account subtype but only have 1 bytes "
         "available"},
        {"account without tail",
         [&] { return f.AccountIDFromBase58(account_text); }, id::Type::account,
         b256, 32, ""},
        {"account with its subtype",
         [&] { return f.AccountIDFromBase58(account_subtype_text); },
         id::Type::account, b256, 32, ""},
        {"apostrophe inside", [&] { return f.NymIDFromBase58(quoted_text); },
         invalid, none, 0, "character outside the Base58 alphabet"},
        {"blank after", [&] { return f.NymIDFromBase58(nym_text + " "); },
         invalid, none, 0, "character outside the Base58 alphabet"},
        {"line feed inside",
         [&] {
             return f.NymIDFromBase58(
                 nym_text.substr(0, 10) + "\n" + nym_text.substr(10));
         },
         invalid, none, 0, "character outside the Base58 alphabet"},
        {"unknown algorithm",
         [&] { return f.NymIDFromBase58(unknown_algorithm_text); }, invalid,
         none, 0, "unknown hash algorithm 9"},
        {"unknown type",
         [&] { return f.IdentifierFromBase58(unknown_type_text); }, invalid,
         none, 0, "unknown identifier type 8"},
        {"unknown subtype",
         [&] { return f.AccountIDFromBase58(unknown_subtype_text); }, invalid,
         none, 0, "unknown account subtype 5"},
        {"subtype 0 written",
         [&] { return f.AccountIDFromBase58(zero_subtype_text); }, invalid,
         none, 0, "account subtype 0 is written as no subtype"},
        {"byte after the subtype",
         [&] { return f.AccountIDFromBase58(account_trailing_text); }, invalid,
         none, 0, "1 bytes after the identifier's fields"},
        {"bytes after a nym's hash",
         [&] { return f.NymIDFromBase58(nym_trailing_text); }, invalid, none, 0,
         "2 bytes after the identifier's fields"},
        {"generic record as nym", [&] { return f.NymID(generic_record); },
         invalid, none, 0,
         "serialized type (generic) does not match expected type (nym)"},
        {"generic record as generic",
         [&] { return f.Identifier(generic_record); }, id::Type::generic, b256,
         32, ""},
        {"sha256 record with 20 bytes", [&] { return f.NymID(sha_record); },
         invalid, none, 0, "wrong hash size"},
        {"sha256 record without hash",
         [&] { return f.NymID(sha_record_empty); }, id::Type::nym,
         id::Algorithm::sha256, 0, ""},
        {"empty serialised record", [&] { return f.NymIDFromProtobuf({}); },
         invalid, none, 0,
         "serialized type (invalid) does not match expected type (nym)"},
        {"garbage frame",
         [&] {
             return f.AccountIDFromZMQ(factory::ZMQFrame("\xff\xff\xff", 3));
         },
         invalid, none, 0,
         "serialized type (invalid) does not match expected type (account)"},
        {"20-byte hash, default algorithm",
         [&] { return f.IdentifierFromHash(hash20); }, id::Type::generic, b256,
         0, "expected 32 bytes but supplied hash is 20 bytes"},
        {"hash under the invalid algorithm",
         [&] { return f.IdentifierFromHash(hash20, none); }, id::Type::generic,
         none, 0, "expected 0 bytes but supplied hash is 20 bytes"},
        {"payment code hash", [&] { return f.PaymentCodeIDFromHash(hash32); },
         id::Type::paymentcode, id::Algorithm::obpp5, 32, ""},
        {"preimage under obpp5",
         [&] { return f.IdentifierFromPreimage("x", id::Algorithm::obpp5); },
         invalid, none, 0, "identifier algorithm obpp5 not supported"},
        {"preimage under invalid",
         [&] { return f.IdentifierFromPreimage("x", none); }, invalid, none, 0,
         "unknown algorithm"},
        {"random under invalid", [&] { return f.IdentifierFromRandom(none); },
         invalid, none, 0, "invalid hash type"},
        {"random blake2b160",
         [&] { return f.SeedIDFromRandom(id::Algorithm::blake2b160); },
         id::Type::hdseed, id::Algorithm::blake2b160, 20, ""},
        {"nym as notary", [&] { return f.NotaryIDConvertSafe(nym); }, invalid,
         none, 0, ""},
        {"generic as notary", [&] { return f.NotaryIDConvertSafe(generic); },
         id::Type::notary, b256, 32, ""},
        {"generic as payment code",
         [&] { return f.PaymentCodeIDConvertSafe(generic); },
         id::Type::paymentcode, b256, 32, ""},
        {"nym as nym", [&] { return f.NymIDConvertSafe(nym); }, id::Type::nym,
         b256, 32, ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, log] = run(c.call);
        EXPECT_EQ(result.Type(), c.type);
        EXPECT_EQ(result.Algorithm(), c.algorithm);
        EXPECT_EQ(result.size(), c.size);

        if (c.logged.empty()) {
            EXPECT_EQ(lines(log), 0U) << log;
        } else {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
            EXPECT_EQ(lines(log), 1U) << log;
        }
    }
}

TEST_F(IdentifierFactory, EveryKindKeepsItsTypeThroughEveryForm)
{
    const auto& f = builders;
    const auto& handle = factory->Self();
    struct Case
    {
        id::Type type;
        std::function<base::Identifier(std::string_view)> from_text;
        std::function<base::Identifier(const protobuf::Identifier&)>
            from_record;
        std::function<base::Identifier(ReadView)> from_bytes;
        std::function<base::Identifier()> random;
    };
    const auto sub = id::AccountSubtype::blockchain_subchain;
    const auto cases = std::vector<Case>{
        {id::Type::generic,
         [&](auto t) { return handle.IdentifierFromBase58(t); },
         [&](const auto& r) { return f.Identifier(r); },
         [&](auto b) { return handle.IdentifierFromProtobuf(b); },
         [&] { return handle.IdentifierFromRandom(); }},
        {id::Type::nym, [&](auto t) { return handle.NymIDFromBase58(t); },
         [&](const auto& r) { return f.NymID(r); },
         [&](auto b) { return handle.NymIDFromZMQ(b); },
         [&] { return handle.NymIDFromRandom(); }},
        {id::Type::notary, [&](auto t) { return handle.NotaryIDFromBase58(t); },
         [&](const auto& r) { return f.NotaryID(r); },
         [&](auto b) { return handle.NotaryIDFromProtobuf(b); },
         [&] { return handle.NotaryIDFromRandom(); }},
        {id::Type::unitdefinition,
         [&](auto t) { return handle.UnitIDFromBase58(t); },
         [&](const auto& r) { return f.UnitID(r); },
         [&](auto b) { return handle.UnitIDFromProtobuf(b); },
         [&] { return handle.UnitIDFromRandom(); }},
        {id::Type::account,
         [&](auto t) { return handle.AccountIDFromBase58(t); },
         [&](const auto& r) { return f.AccountID(r); },
         [&](auto b) { return handle.AccountIDFromZMQ(b); },
         [&] { return handle.AccountIDFromRandom(sub); }},
        {id::Type::hdseed, [&](auto t) { return handle.SeedIDFromBase58(t); },
         [&](const auto& r) { return f.SeedID(r); },
         [&](auto b) { return handle.SeedIDFromProtobuf(b); },
         [&] { return handle.SeedIDFromRandom(); }},
        {id::Type::paymentcode,
         [&](auto t) { return handle.PaymentCodeIDFromBase58(t); },
         [&](const auto& r) { return f.PaymentCodeID(r); },
         [&](auto b) { return f.PaymentCodeIDFromZMQ(b); },
         [&] { return f.PaymentCodeIDFromRandom(); }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(id::print(c.type));
        const auto original = c.random();
        ASSERT_EQ(original.Type(), c.type);
        ASSERT_EQ(original.size(), 32U);
        const auto again = c.random();
        EXPECT_NE(original, again);

        const auto text = original.AsBase58(crypto);
        const auto back = c.from_text(text);
        EXPECT_EQ(back, original);
        EXPECT_EQ(back.Type(), c.type);
        EXPECT_EQ(back.AsBase58(crypto), text);

        auto record = protobuf::Identifier{};
        ASSERT_TRUE(original.Internal().Serialize(record));
        const auto from_record = c.from_record(record);
        EXPECT_EQ(from_record, original);
        EXPECT_EQ(from_record.Type(), c.type);
        EXPECT_EQ(from_record.AsBase58(crypto), text);
        const auto serialized = record.SerializeAsString();
        EXPECT_EQ(c.from_bytes(serialized).AsBase58(crypto), text);
    }

    const auto account =
        builders.AccountIDFromRandom(sub, id::Algorithm::sha256);
    EXPECT_EQ(account.Subtype(), sub);
    EXPECT_EQ(account.Algorithm(), id::Algorithm::sha256);
    EXPECT_EQ(
        builders.AccountIDFromBase58(account.AsBase58(crypto)).Subtype(), sub);
    EXPECT_EQ(builders.AccountIDConvertSafe(account).Subtype(), sub);
    // The frame form reads the frame's bytes.
    auto record = protobuf::Identifier{};
    ASSERT_TRUE(account.Internal().Serialize(record));
    const auto bytes = record.SerializeAsString();
    const auto frame = factory::ZMQFrame(bytes.data(), bytes.size());
    EXPECT_EQ(
        handle.AccountIDFromZMQ(frame).AsBase58(crypto),
        account.AsBase58(crypto));
    EXPECT_EQ(handle.IdentifierFromZMQ(frame).Type(), id::Type::account);
}

// Known answers computed outside this code, with Python's hashlib and a
// Base58 written out by hand. A text is "lv" and the Base58Check of the
// algorithm byte, the type as two bytes little-endian, the hash and, for
// accounts with a subtype, the subtype as two bytes little-endian:
//
//   import hashlib
//   A='123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz'
//   def b58(b):
//       n=int.from_bytes(b,'big'); s=''
//       while n: n,r=divmod(n,58); s=A[r]+s
//       return '1'*(len(b)-len(b.lstrip(b'\0')))+s
//   def b58check(p): return b58(p+hashlib.sha256(hashlib.sha256(p).digest()).digest()[:4])
//   def text(algorithm,type_,hash_,subtype=0):
//       p=bytes([algorithm])+type_.to_bytes(2,'little')+hash_
//       if type_==5 and subtype!=0: p+=subtype.to_bytes(2,'little')
//       return 'lv'+b58check(p)
//   pre=b'lumvex identifier preimage'
//   # algorithm sha256=1 blake2b160=2 blake2b256=3;
//   # type generic=1 nym=2 unitdefinition=4 account=5 hdseed=6
//   for a,t,h,s in [(3,2,hashlib.blake2b(pre,digest_size=32).digest(),0),
//                   (2,6,hashlib.blake2b(pre,digest_size=20).digest(),0),
//                   (1,4,hashlib.sha256(pre).digest(),0),
//                   (3,5,hashlib.blake2b(pre,digest_size=32).digest(),3),
//                   (3,1,hashlib.blake2b(b'',digest_size=32).digest(),0)]:
//       print(h.hex(), text(a,t,h,s))
TEST_F(IdentifierFactory, PreimageDigestsAndTextsMatchAnIndependentComputation)
{
    const auto& f = builders;
    const auto preimage = std::string_view{"lumvex identifier preimage"};
    struct Case
    {
        const char* name;
        base::Identifier id;
        id::Type type;
        id::Algorithm algorithm;
        const char* hash;
        const char* text;
    };
    const auto cases = std::vector<Case>{
        {"nym", f.NymIDFromPreimage(preimage), id::Type::nym,
         id::Algorithm::blake2b256,
         "329c1ec3e902b17184806cd41459f430f59030ac649a3457e65fc8c168b9939e",
         "lv2xuUuY2aAMi8WFj5zjKYdTKnfaedKj2hSRwFr9nr3RckW8csaBZZs"},
        {"seed, blake2b160",
         f.SeedIDFromPreimage(preimage, id::Algorithm::blake2b160),
         id::Type::hdseed, id::Algorithm::blake2b160,
         "71be77812e6ecded3aa78ff8645479566f4d71aa",
         "lvGrys1MT74y8W3mZSDjSjoo59TVgnUmtkASqr"},
        {"unit, sha256", f.UnitIDFromPreimage(preimage, id::Algorithm::sha256),
         id::Type::unitdefinition, id::Algorithm::sha256,
         "bd789eaf33bfcb2f3fc2d2a7c534e41d494bc74a9c56cafe7691129584a115c3",
         "lvfTnP6kKbexetSnqP62qozT1Gkb8gHkJ3yenDg7goxp9oNZ9KfcYr"},
        {"account, subaccount",
         f.AccountIDFromPreimage(
             preimage, id::AccountSubtype::blockchain_subaccount),
         id::Type::account, id::Algorithm::blake2b256,
         "329c1ec3e902b17184806cd41459f430f59030ac649a3457e65fc8c168b9939e",
         "lvfQh4wCXiaEVvKXaU7H5d5hRg1TjhvGhkvkBzyxCnMdp5DMPrs5geDDz"},
        {"generic, no bytes", f.IdentifierFromPreimage(ReadView{}),
         id::Type::generic, id::Algorithm::blake2b256,
         "0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8",
         "lv2xktzzRtTUrbXoooWanTcKuGoMYjWuCoe8CR5Tvvsc2zipmaNcU1n"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.id.Type(), c.type);
        EXPECT_EQ(c.id.Algorithm(), c.algorithm);
        EXPECT_EQ(Hex(c.id.Bytes()), c.hash);
        EXPECT_EQ(c.id.AsBase58(crypto), c.text);
    }

    // A record's preimage is its serialisation.
    auto record = protobuf::Identifier{};
    record.set_version(1);
    record.set_hash(std::string{preimage});
    const auto bytes = record.SerializeAsString();
    EXPECT_EQ(
        f.NotaryIDFromPreimage(record),
        f.NotaryIDFromPreimage(ReadView{bytes}));
    EXPECT_EQ(
        f.IdentifierFromPreimage(record, id::Algorithm::sha256).Bytes(),
        f.IdentifierFromPreimage(ReadView{bytes}, id::Algorithm::sha256)
            .Bytes());
    EXPECT_EQ(f.UnitIDFromPreimage(record).Type(), id::Type::unitdefinition);
}

TEST_F(IdentifierFactory, ResultsLiveOnTheCallersResource)
{
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto alloc = util::alloc::Default{&resource};
    const auto& handle = factory->Self();
    const auto nym = handle.NymIDFromPreimage("x", alloc);
    EXPECT_EQ(nym.get_allocator().resource(), &resource);
    const auto failed = handle.NymIDFromBase58("x", alloc);
    EXPECT_EQ(failed.get_allocator().resource(), &resource);
    EXPECT_EQ(failed.Type(), id::Type::invalid);
    const auto copy = handle.NymIDFromBase58(nym.AsBase58(crypto), alloc);
    EXPECT_EQ(copy.get_allocator().resource(), &resource);
    EXPECT_EQ(copy, nym);
}
}  // namespace
