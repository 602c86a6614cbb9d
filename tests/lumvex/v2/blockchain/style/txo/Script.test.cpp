#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/ScriptPrivate.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"
#include "lumvex/v2/crypto/codec/Bech32.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using script::Pattern;
using script::Position;
constexpr auto chain_ = type::Type::Bitcoin;

auto parse(
    std::string_view hex,
    Position role = Position::Output,
    bool lenient = true) -> Script
{
    return factory::BitcoinScript(
        chain_, test::UnhexString(hex), role, lenient, true, {});
}

auto serialized(const Script& script) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(script.Serialize(util::writer(out)));

    return out;
}

auto hex(std::optional<std::string_view> bytes) -> std::string
{
    return bytes.has_value() ? test::Hex(*bytes) : std::string{"none"};
}

auto repeat(std::string_view hex, std::size_t count) -> std::string
{
    auto out = std::string{};

    for (auto i = std::size_t{0}; i < count; ++i) { out.append(hex); }

    return out;
}

const auto h20_ = repeat("11", 20);
const auto h32_ = repeat("22", 32);
const auto k33_ = "02" + repeat("33", 32);
const auto k65_ = "04" + repeat("44", 64);

struct Classified
{
    std::string name;
    std::string hex;
    Position role;
    Pattern pattern;
    std::size_t elements;
};

TEST(Script, OutputAndRedeemScriptsClassifyByTheirShape)
{
    const auto cases = std::vector<Classified>{
        {"p2pkh", "76a914" + h20_ + "88ac", Position::Output,
         Pattern::PayToPubkeyHash, 5},
        {"p2pkh with a pushdata1 hash", "76a94c14" + h20_ + "88ac",
         Position::Output, Pattern::PayToPubkeyHash, 5},
        {"five elements ending in checksig, wrong shape",
         "76a914" + h20_ + "87ac", Position::Output, Pattern::Custom, 5},
        {"p2sh", "a914" + h20_ + "87", Position::Output,
         Pattern::PayToScriptHash, 3},
        {"p2sh hash pushed with pushdata1", "a94c14" + h20_ + "87",
         Position::Output, Pattern::Custom, 3},
        {"lone op_return", "6a", Position::Output, Pattern::Custom, 1},
        {"op_return op_0", "6a00", Position::Output, Pattern::Custom, 2},
        {"null data", "6a01ff", Position::Output, Pattern::NullData, 2},
        {"null data of two pushes", "6a01ff4c0200aa", Position::Output,
         Pattern::NullData, 3},
        {"p2wpkh", "0014" + h20_, Position::Output,
         Pattern::PayToWitnessPubkeyHash, 2},
        {"p2wsh", "0020" + h32_, Position::Output,
         Pattern::PayToWitnessScriptHash, 2},
        {"taproot", "5120" + h32_, Position::Output, Pattern::PayToTaproot, 2},
        {"witness version 2", "5220" + h32_, Position::Output, Pattern::Custom,
         2},
        {"version 0 with 21 bytes", "0015" + h20_ + "11", Position::Output,
         Pattern::Custom, 2},
        {"p2pk compressed", "21" + k33_ + "ac", Position::Output,
         Pattern::PayToPubkey, 2},
        {"p2pk uncompressed", "41" + k65_ + "ac", Position::Output,
         Pattern::PayToPubkey, 2},
        {"p2pk of 32 bytes", "20" + h32_ + "ac", Position::Output,
         Pattern::Custom, 2},
        {"1-of-2 multisig", "5121" + k33_ + "21" + k33_ + "52ae",
         Position::Output, Pattern::PayToMultisig, 5},
        {"1-of-3 mixed keys",
         "5121" + k33_ + "41" + k65_ + "21" + k33_ + "53ae", Position::Output,
         Pattern::PayToMultisig, 6},
        {"m above n", "5321" + k33_ + "21" + k33_ + "52ae", Position::Output,
         Pattern::Malformed, 5},
        {"extra element before m", "515121" + k33_ + "51ae", Position::Output,
         Pattern::Custom, 5},
        {"n not a small integer", "5121" + k33_ + "21" + k33_ + "00ae",
         Position::Output, Pattern::Malformed, 5},
        {"fewer keys than n", "5121" + k33_ + "53ae", Position::Output,
         Pattern::Malformed, 4},
        {"a key of 32 bytes", "5120" + h32_ + "21" + k33_ + "52ae",
         Position::Output, Pattern::Malformed, 5},
        {"m of op_0", "0021" + k33_ + "21" + k33_ + "52ae", Position::Output,
         Pattern::Malformed, 5},
        {"redeem multisig", "5221" + k33_ + "21" + k33_ + "52ae",
         Position::Redeem, Pattern::PayToMultisig, 5},
        {"anything as input", "76a914" + h20_ + "88ac", Position::Input,
         Pattern::Input, 5},
        {"no bytes as output", "", Position::Output, Pattern::Empty, 0},
        {"bytes as coinbase", "03a08601", Position::Coinbase, Pattern::Empty,
         0},
        {"op_true", "51", Position::Output, Pattern::Custom, 1},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto script = parse(c.hex, c.role);

        EXPECT_TRUE(script.IsValid());
        EXPECT_EQ(script.Type(), c.pattern);
        EXPECT_EQ(script.Role(), c.role);
        EXPECT_EQ(script.get().size(), c.elements);

        if (Position::Coinbase == c.role) {
            EXPECT_EQ(script.CalculateSize(), 0U);
            EXPECT_EQ(serialized(script), "");
        } else {
            EXPECT_EQ(script.CalculateSize(), c.hex.size() / 2);
            EXPECT_EQ(test::Hex(serialized(script)), c.hex);
        }
    }
}

TEST(Script, AccessorsAnswerOnlyForTheirPatterns)
{
    const auto p2pkh = parse("76a914" + h20_ + "88ac");
    EXPECT_EQ(hex(p2pkh.PubkeyHash()), h20_);
    EXPECT_EQ(hex(p2pkh.ScriptHash()), "none");
    EXPECT_EQ(hex(p2pkh.Pubkey()), "none");
    EXPECT_FALSE(p2pkh.M().has_value());
    EXPECT_EQ(hex(p2pkh.Value(0)), "none");

    const auto p2wpkh = parse("0014" + h20_);
    EXPECT_EQ(hex(p2wpkh.PubkeyHash()), h20_);

    const auto p2sh = parse("a914" + h20_ + "87");
    EXPECT_EQ(hex(p2sh.ScriptHash()), h20_);
    EXPECT_EQ(hex(p2sh.PubkeyHash()), "none");

    const auto p2wsh = parse("0020" + h32_);
    EXPECT_EQ(hex(p2wsh.ScriptHash()), h32_);

    const auto taproot = parse("5120" + h32_);
    EXPECT_EQ(hex(taproot.Pubkey()), h32_);
    EXPECT_EQ(hex(taproot.ScriptHash()), "none");

    const auto p2pk = parse("41" + k65_ + "ac");
    EXPECT_EQ(hex(p2pk.Pubkey()), k65_);

    const auto data = parse("6a01ff4c0200aa");
    EXPECT_EQ(hex(data.Value(0)), "ff");
    EXPECT_EQ(hex(data.Value(1)), "00aa");
    EXPECT_EQ(hex(data.Value(2)), "none");

    const auto multisig = parse("5121" + k33_ + "41" + k65_ + "53ae");
    ASSERT_EQ(multisig.Type(), Pattern::Malformed);

    const auto two = parse("5121" + k33_ + "41" + k65_ + "52ae");
    ASSERT_EQ(two.Type(), Pattern::PayToMultisig);
    EXPECT_EQ(two.M(), std::optional<std::uint8_t>{1});
    EXPECT_EQ(two.N(), std::optional<std::uint8_t>{2});
    EXPECT_EQ(hex(two.MultisigPubkey(0)), k33_);
    EXPECT_EQ(hex(two.MultisigPubkey(1)), k65_);
    EXPECT_EQ(hex(two.MultisigPubkey(2)), "none");
    EXPECT_EQ(hex(two.Value(0)), "none");
}

struct Parsed
{
    std::string name;
    std::string hex;
    bool lenient;
    // Empty when parsing fails.
    std::optional<std::string> print;
};

TEST(Script, UnknownBytesAndTruncatedPushesParseOnlyWhenLenient)
{
    const auto cases = std::vector<Parsed>{
        {"unknown opcode", "ba", true, "      op: 255 invalid: 186\n"},
        {"unknown opcode", "ba", false, std::nullopt},
        {"last unknown opcode", "fc", false, std::nullopt},
        {"pseudo-opcode", "fd", false, "      op: 253\n"},
        {"truncated pushdata2 field", "4d05", true,
         "      op: 77 push bytes: 5 (0) bytes : \n"},
        {"truncated pushdata2 field", "4d05", false, std::nullopt},
        {"pushdata4 without a field", "4e", true,
         "      op: 78 (0) bytes : \n"},
        {"truncated direct push", "02aa", true, "      op: 2 (1) bytes : aa\n"},
        {"truncated direct push", "02aa", false, std::nullopt},
        {"data missing after the field", "4c03aabb", true,
         "      op: 76 push bytes: 3 (2) bytes : aabb\n"},
        {"data missing after the field", "4c03aabb", false, std::nullopt},
        {"complete pushdata1", "4c02aabb", false,
         "      op: 76 push bytes: 2 (2) bytes : aabb\n"},
        {"pushdata1 of nothing", "4c00", false,
         "      op: 76 push bytes: 0 (0) bytes : \n"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (c.lenient ? " (lenient)" : " (strict)"));
        const auto script = parse(c.hex, Position::Output, c.lenient);

        ASSERT_EQ(script.IsValid(), c.print.has_value());

        if (c.print.has_value()) {
            EXPECT_EQ(script.Print(), *c.print);
            EXPECT_EQ(test::Hex(serialized(script)), c.hex);
        } else {
            EXPECT_EQ(script.CalculateSize(), 0U);
            EXPECT_TRUE(script.get().empty());
        }
    }
}

TEST(Script, EveryByteStringParsesLenientlyAndSerialisesBackToItself)
{
    auto random = std::mt19937{20240611};
    auto byte = std::uniform_int_distribution<int>{0, 255};
    auto length = std::uniform_int_distribution<int>{1, 300};

    for (auto round = 0; round < 500; ++round) {
        auto bytes =
            std::string(static_cast<std::size_t>(length(random)), '\0');

        for (auto& c : bytes) { c = static_cast<char>(byte(random)); }

        const auto script = factory::BitcoinScript(
            chain_, bytes, Position::Output, true, true, {});

        ASSERT_TRUE(script.IsValid());
        ASSERT_EQ(script.CalculateSize(), bytes.size());
        ASSERT_EQ(serialized(script), bytes) << test::Hex(bytes);
    }
}

TEST(Script, ElementListsAreCheckedBeforeAScriptIsMade)
{
    auto push = [](std::string_view hex) {
        auto out = script::Element{};
        const auto bytes = test::UnhexString(hex);
        out.opcode = static_cast<script::OP>(bytes.size());
        out.data.emplace(std::string_view{bytes});

        return out;
    };
    auto op = [](script::OP opcode) {
        auto out = script::Element{};
        out.opcode = opcode;

        return out;
    };

    {
        auto elements = std::vector<script::Element>{};
        EXPECT_FALSE(
            factory::BitcoinScript(chain_, elements, Position::Output, {})
                .IsValid());

        const auto input =
            factory::BitcoinScript(chain_, elements, Position::Input, {});
        EXPECT_TRUE(input.IsValid());
        EXPECT_EQ(input.Type(), Pattern::Empty);
        EXPECT_EQ(input.CalculateSize(), 0U);
    }
    {
        auto elements = std::vector<script::Element>{
            op(script::OP::DUP), op(script::OP::HASH160), push(h20_),
            op(script::OP::EQUALVERIFY), op(script::OP::CHECKSIG)};
        const auto script =
            factory::BitcoinScript(chain_, elements, Position::Output, {});

        EXPECT_EQ(script.Type(), Pattern::PayToPubkeyHash);
        EXPECT_EQ(script.CalculateSize(), 25U);
        EXPECT_EQ(test::Hex(serialized(script)), "76a914" + h20_ + "88ac");
    }
    {
        auto elements = std::vector<script::Element>{push("aabb")};
        const auto coinbase =
            factory::BitcoinScript(chain_, elements, Position::Coinbase, {});

        EXPECT_EQ(coinbase.Type(), Pattern::Coinbase);
        EXPECT_EQ(test::Hex(serialized(coinbase)), "02aabb");
    }
    {
        // A direct push whose data disagrees with its opcode.
        auto bad = push("aabb");
        bad.opcode = script::OP::PUSHDATA_3;
        auto elements = std::vector<script::Element>{bad};

        EXPECT_FALSE(
            factory::BitcoinScript(chain_, elements, Position::Input, {})
                .IsValid());
    }
    {
        // A length field that disagrees with the data.
        auto bad = push("aabb");
        bad.opcode = script::OP::PUSHDATA1;
        bad.bytes.emplace(std::string_view{"\x03", 1});
        auto elements = std::vector<script::Element>{bad};

        EXPECT_FALSE(
            factory::BitcoinScript(chain_, elements, Position::Input, {})
                .IsValid());
    }
}

TEST(Script, RedeemScriptIsTheLastPushOfAnInputScript)
{
    const auto redeem = "5121" + k33_ + "21" + k33_ + "52ae";
    const auto input =
        parse("0047" + repeat("30", 71) + "4c47" + redeem, Position::Input);
    ASSERT_EQ(input.Type(), Pattern::Input);

    const auto script = input.RedeemScript({});
    EXPECT_TRUE(script.IsValid());
    EXPECT_EQ(script.Role(), Position::Redeem);
    EXPECT_EQ(script.Type(), Pattern::PayToMultisig);
    EXPECT_EQ(test::Hex(serialized(script)), redeem);

    EXPECT_FALSE(parse("00", Position::Input).RedeemScript({}).IsValid());
    EXPECT_FALSE(parse(redeem, Position::Output).RedeemScript({}).IsValid());
}

TEST(Script, BlankScriptAnswersNothing)
{
    const auto local = Script{};

    for (const auto* script : {&Script::Blank(), &local}) {
        EXPECT_FALSE(script->IsValid());
        EXPECT_EQ(script->Type(), Pattern::Custom);
        EXPECT_EQ(script->Role(), Position::Coinbase);
        EXPECT_EQ(script->CalculateSize(), 0U);
        EXPECT_TRUE(script->get().empty());
        EXPECT_EQ(script->Print(), "");
        EXPECT_FALSE(script->PubkeyHash().has_value());
        EXPECT_FALSE(script->RedeemScript({}).IsValid());
        auto out = std::string{};
        EXPECT_FALSE(script->Serialize(util::writer(out)));
    }
}

TEST(Script, PlaceholdersAreBytesOf0x33OfTheirSizes)
{
    for (const auto chain : {type::Type::Bitcoin, type::Type::Litecoin}) {
        const auto& signature = internal::Script::BlankSignature(chain);
        const auto& compressed = internal::Script::BlankPubkey(chain, true);
        const auto& uncompressed = internal::Script::BlankPubkey(chain, false);

        EXPECT_EQ(test::Hex(signature.Bytes()), repeat("33", 72));
        EXPECT_EQ(test::Hex(compressed.Bytes()), repeat("33", 33));
        EXPECT_EQ(test::Hex(uncompressed.Bytes()), repeat("33", 65));
    }
}

TEST(Script, HandlesKeepTheirImplementationOnTheirOwnResource)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};
    const auto hex = "76a914" + h20_ + "88ac";

    {
        auto original = factory::BitcoinScript(
            chain_, test::UnhexString(hex), Position::Output, true, false,
            {&one, &one});
        const auto taken = one.taken_;
        ASSERT_GT(taken, 0U);

        auto copy = Script{original, &two};
        EXPECT_EQ(copy.get_allocator().resource(), &two);
        EXPECT_EQ(one.taken_, taken);
        EXPECT_GT(two.taken_, 0U);
        EXPECT_EQ(test::Hex(serialized(copy)), hex);

        // Moving between equal resources exchanges; between different ones
        // the target copies and the source keeps its script.
        auto target = Script{&two};
        target = std::move(original);
        EXPECT_EQ(test::Hex(serialized(target)), hex);
        EXPECT_EQ(test::Hex(serialized(original)), hex);
        EXPECT_EQ(target.get_allocator().resource(), &two);

        auto same = Script{&one};
        same = std::move(original);
        EXPECT_EQ(test::Hex(serialized(same)), hex);
        EXPECT_FALSE(original.IsValid());

        auto moved = Script{std::move(same)};
        EXPECT_EQ(test::Hex(serialized(moved)), hex);
        EXPECT_FALSE(same.IsValid());
        EXPECT_EQ(same.get_allocator().resource(), &one);

        auto across = Script{std::move(moved), &two};
        EXPECT_EQ(test::Hex(serialized(across)), hex);
        EXPECT_EQ(across.get_allocator().resource(), &two);
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_, 0U);
    EXPECT_EQ(two.mismatched_, 0U);
}
// Bitcoin Core's script assembly text: decimal numbers as small-integer
// opcodes or minimal number pushes, 0x... as raw bytes, 'text' as a push,
// and opcode names with or without their OP_ prefix.
auto push_bytes(std::string_view data) -> std::string
{
    auto out = std::string{};
    const auto size = data.size();

    if (size < 0x4c) {
        out.push_back(static_cast<char>(size));
    } else if (size <= 0xff) {
        out.push_back('\x4c');
        out.push_back(static_cast<char>(size));
    } else {
        out.push_back('\x4d');
        out.push_back(static_cast<char>(size & 0xff));
        out.push_back(static_cast<char>(size >> 8));
    }

    return out.append(data);
}

auto assemble(std::string_view text) -> std::string
{
    static const auto names = std::map<std::string, std::uint8_t>{
        {"NOP", 0x61},           {"IF", 0x63},
        {"NOTIF", 0x64},         {"ELSE", 0x67},
        {"ENDIF", 0x68},         {"VERIFY", 0x69},
        {"RETURN", 0x6a},        {"DROP", 0x75},
        {"DUP", 0x76},           {"SWAP", 0x7c},
        {"SIZE", 0x82},          {"EQUAL", 0x87},
        {"EQUALVERIFY", 0x88},   {"1ADD", 0x8b},
        {"1SUB", 0x8c},          {"NOT", 0x91},
        {"ADD", 0x93},           {"SUB", 0x94},
        {"SHA256", 0xa8},        {"HASH160", 0xa9},
        {"HASH256", 0xaa},       {"CODESEPARATOR", 0xab},
        {"CHECKSIG", 0xac},      {"CHECKSIGVERIFY", 0xad},
        {"CHECKMULTISIG", 0xae}, {"CHECKMULTISIGVERIFY", 0xaf},
        {"NOP2", 0xb1},          {"CHECKLOCKTIMEVERIFY", 0xb1},
        {"NOP3", 0xb2},          {"CHECKSEQUENCEVERIFY", 0xb2},
    };
    auto out = std::string{};
    auto words = std::string{text};
    auto stream = std::istringstream{words};

    for (auto word = std::string{}; stream >> word;) {
        const auto digits = word.find_first_not_of("-0123456789");

        if (word.starts_with("0x")) {
            out.append(test::UnhexString(word.substr(2)));
        } else if (word.starts_with("'")) {
            out.append(push_bytes(word.substr(1, word.size() - 2)));
        } else if (std::string::npos == digits) {
            const auto n = std::stoll(word);

            if (0 == n) {
                out.push_back('\x00');
            } else if ((-1 == n) || ((1 <= n) && (16 >= n))) {
                out.push_back(static_cast<char>(0x50 + n));
            } else {
                auto magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
                auto number = std::string{};

                while (0 != magnitude) {
                    number.push_back(static_cast<char>(magnitude & 0xff));
                    magnitude >>= 8;
                }

                if (0 != (static_cast<std::uint8_t>(number.back()) & 0x80)) {
                    number.push_back(n < 0 ? '\x80' : '\x00');
                } else if (n < 0) {
                    number.back() = static_cast<char>(
                        static_cast<std::uint8_t>(number.back()) | 0x80);
                }

                out.append(push_bytes(number));
            }
        } else {
            const auto name = word.starts_with("OP_") ? word.substr(3) : word;
            const auto i = names.find(name);

            if (names.end() == i) {
                throw std::runtime_error{"unknown opcode name " + word};
            }

            out.push_back(static_cast<char>(i->second));
        }
    }

    return out;
}

// The scripts of a serialised transaction: each input's, then each output's.
struct TransactionScripts
{
    std::vector<std::string> inputs{};
    std::vector<std::string> outputs{};
};

auto read_scripts(std::string_view tx) -> TransactionScripts
{
    auto take = [&](std::size_t n) {
        if (n > tx.size()) { throw std::runtime_error{"truncated"}; }

        const auto out = tx.substr(0, n);
        tx.remove_prefix(n);

        return out;
    };
    auto number = [&](std::size_t n) {
        auto out = std::uint64_t{0};
        const auto bytes = take(n);

        for (auto i = std::size_t{0}; i < n; ++i) {
            out |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])}
                   << (8 * i);
        }

        return out;
    };
    auto varint = [&]() -> std::uint64_t {
        const auto first = number(1);

        switch (first) {
        case 0xfd:
            return number(2);
        case 0xfe:
            return number(4);
        case 0xff:
            return number(8);
        default:
            return first;
        }
    };
    auto out = TransactionScripts{};
    take(4);
    auto segwit = false;

    if ((2 <= tx.size()) && ('\x00' == tx[0]) && ('\x01' == tx[1])) {
        segwit = true;
        take(2);
    }

    const auto inputs = varint();

    for (auto i = std::uint64_t{0}; i < inputs; ++i) {
        take(36);
        out.inputs.emplace_back(take(varint()));
        take(4);
    }

    const auto outputs = varint();

    for (auto i = std::uint64_t{0}; i < outputs; ++i) {
        take(8);
        out.outputs.emplace_back(take(varint()));
    }

    if (segwit) {
        for (auto i = std::uint64_t{0}; i < inputs; ++i) {
            const auto items = varint();

            for (auto j = std::uint64_t{0}; j < items; ++j) { take(varint()); }
        }
    }

    take(4);
    EXPECT_TRUE(tx.empty());

    return out;
}

TEST(Script, EveryScriptOfTheValidTransactionsSerialisesBackByteForByte)
{
    const auto vectors = test::LoadVectors("bitcoin-script-tx/tx_valid.json");
    auto counted = std::map<Position, std::size_t>{};

    for (const auto& row : test::Rows(vectors)) {
        if ((false == row.is_array()) || (false == row[0].is_array())) {
            continue;
        }

        const auto tx = row[1].get<std::string>();
        SCOPED_TRACE(tx);
        auto scripts = std::vector<std::pair<Position, std::string>>{};

        for (const auto& prevout : row[0]) {
            scripts.emplace_back(
                Position::Output, assemble(prevout[2].get<std::string>()));
        }

        const auto parts = read_scripts(test::UnhexString(tx));

        for (const auto& script : parts.inputs) {
            scripts.emplace_back(Position::Input, script);
        }

        for (const auto& script : parts.outputs) {
            scripts.emplace_back(Position::Output, script);
        }

        for (const auto& [role, bytes] : scripts) {
            const auto script =
                factory::BitcoinScript(chain_, bytes, role, true, false, {});

            ASSERT_TRUE(script.IsValid()) << test::Hex(bytes);
            EXPECT_EQ(script.CalculateSize(), bytes.size());
            EXPECT_EQ(test::Hex(serialized(script)), test::Hex(bytes));
            ++counted[role];
        }
    }

    EXPECT_GT(counted[Position::Input], 100U);
    EXPECT_GT(counted[Position::Output], 200U);
}

TEST(Script, EveryAddressScriptClassifiesAsItsKindWithItsHash)
{
    const auto vectors = test::LoadVectors("base58/key_io_valid.json");
    auto counted = std::map<Pattern, std::size_t>{};

    for (const auto& row : test::Rows(vectors)) {
        if (row[2].value("isPrivkey", false)) { continue; }

        const auto address = row[0].get<std::string>();
        const auto hex = row[1].get<std::string>();
        SCOPED_TRACE(address);
        const auto script = parse(hex);
        ASSERT_TRUE(script.IsValid());
        const auto decoded = bech32::decode(address);
        auto expected = Pattern::Custom;
        auto hash = std::string{};

        if (bech32::Encoding::invalid == decoded.encoding) {
            auto payload = std::vector<unsigned char>{};
            ASSERT_TRUE(bitcoin_base58::DecodeBase58(address.c_str(), payload));
            ASSERT_EQ(payload.size(), 25U);
            hash = test::Hex(std::string_view{
                reinterpret_cast<const char*>(payload.data()) + 1, 20});
            expected = hex.starts_with("76a9") ? Pattern::PayToPubkeyHash
                                               : Pattern::PayToScriptHash;
        } else {
            const auto [version, program] =
                segwit_addr::decode(decoded.hrp, address);
            ASSERT_GE(version, 0);
            hash = test::Hex(std::string_view{
                reinterpret_cast<const char*>(program.data()), program.size()});

            if ((0 == version) && (20 == program.size())) {
                expected = Pattern::PayToWitnessPubkeyHash;
            } else if ((0 == version) && (32 == program.size())) {
                expected = Pattern::PayToWitnessScriptHash;
            } else if ((1 == version) && (32 == program.size())) {
                expected = Pattern::PayToTaproot;
            }
        }

        EXPECT_EQ(script.Type(), expected);
        ++counted[expected];

        switch (expected) {
        case Pattern::PayToPubkeyHash:
        case Pattern::PayToWitnessPubkeyHash: {
            EXPECT_EQ(test::Hex(script.PubkeyHash().value_or("")), hash);
        } break;
        case Pattern::PayToScriptHash:
        case Pattern::PayToWitnessScriptHash: {
            EXPECT_EQ(test::Hex(script.ScriptHash().value_or("")), hash);
        } break;
        case Pattern::PayToTaproot: {
            EXPECT_EQ(test::Hex(script.Pubkey().value_or("")), hash);
        } break;
        case Pattern::Custom: {
            EXPECT_FALSE(script.PubkeyHash().has_value());
            EXPECT_FALSE(script.ScriptHash().has_value());
        } break;
        case Pattern::Coinbase:
        case Pattern::NullData:
        case Pattern::PayToMultisig:
        case Pattern::PayToPubkey:
        case Pattern::Input:
        case Pattern::Empty:
        case Pattern::Malformed: {
            ADD_FAILURE();
        }
        }
    }

    for (const auto kind :
         {Pattern::PayToPubkeyHash, Pattern::PayToScriptHash,
          Pattern::PayToWitnessPubkeyHash, Pattern::PayToWitnessScriptHash,
          Pattern::PayToTaproot, Pattern::Custom}) {
        EXPECT_GT(counted[kind], 0U) << static_cast<int>(kind);
    }
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
