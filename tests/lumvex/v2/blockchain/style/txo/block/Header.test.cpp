#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Work.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Auxpow.internal.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/block/Work.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::blockchain::style::txo::block
{
namespace
{
using Status = blockchain::block::internal::Header::Status;

// Published headers; hashes as block explorers print them.
constexpr auto bitcoin_genesis_ =
    "0100000000000000000000000000000000000000000000000000000000000000000000003b"
    "a3edfd7a7b12b27ac72c3e67768f617fc81bc3888a51323a9fb8aa4b1e5e4a29ab5f49ffff"
    "001d1dac2b7c";
constexpr auto bitcoin_genesis_hash_ =
    "000000000019d6689c085ae165831e934ff763ae46a2a6c172b3f1b60a8ce26f";
constexpr auto bitcoin_1_ =
    "010000006fe28c0ab6f1b372c1a6a246ae63f74f931e8365e15a089c68d6190000000000"
    "982051fd1e4ba744bbbe680e1fee14677ba1a3c3540bf7b1cdb606e857233e0e61bc6649"
    "ffff001d01e36299";
constexpr auto bitcoin_1_hash_ =
    "00000000839a8e6886ab5951d76f411475428afc90947ee320161bbf18eb6048";
constexpr auto litecoin_genesis_ =
    "0100000000000000000000000000000000000000000000000000000000000000000000"
    "00d9ced4ed1130f7b7faad9be25323ffafa33232a17c3edf6cfd97bee6bafbdd97b9aa"
    "8e4ef0ff0f1ecd513f7c";
constexpr auto litecoin_genesis_hash_ =
    "12a765e31ffd4059bada1e25190f6e98c99d9714d334efa41a195a7e7e04bfe2";
// Namecoin block 19204, a header without a merged-mining proof.
constexpr auto namecoin_19204_ =
    "01000100f65a247291f5ee322a1ff3f22c3fdb0f60d15707a9842db5e0fa332f5dd8d607"
    "1d7bc906ea494a8aa32fdde281fe26a84befefaddaf0dcd41dd2da3053bcd5450635904e"
    "69b2001b29f30bc9";
constexpr auto namecoin_19204_hash_ =
    "000000000000122ff239e71146bf57aee28ad913931d672cd124255e91351660";

auto display(const blockchain::Hash& hash) -> std::string
{
    const auto bytes = hash.Bytes();

    return test::Hex(std::string{bytes.rbegin(), bytes.rend()});
}

class BitcoinHeader : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Crypto& crypto_{session_.Context()};
    const api::Session& api_{session_.Self()};

    auto make(Type chain, std::string_view hex) const -> block::Header
    {
        return block::Header{
            factory::BitcoinBlockHeader(
                crypto_, chain, test::UnhexString(hex), {}),
            {}};
    }
    auto native(const blockchain::block::Header& header) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(
            header.Serialize(api_, Serialization::Native, util::writer(out)));

        return out;
    }
};

TEST_F(BitcoinHeader, WireBytesNeedEightyBytesAndIgnoreTheRest)
{
    const auto bytes = test::UnhexString(bitcoin_genesis_);

    const auto shortHeader = block::Header{
        factory::BitcoinBlockHeader(
            crypto_, Type::Bitcoin, bytes.substr(0, 79u), {}),
        {}};
    EXPECT_FALSE(shortHeader.IsValid());
    // A refused header is a blank Bitcoin-family header of its own.
    EXPECT_EQ(
        &shortHeader.Internal().AsTXO().AsTXOPublic(), &shortHeader.AsTXO());
    EXPECT_EQ(shortHeader.AsTXO().NBits(), 0u);
    EXPECT_FALSE(shortHeader.Valid(crypto_));

    const auto longHeader = block::Header{
        factory::BitcoinBlockHeader(crypto_, Type::Bitcoin, bytes + "\x01", {}),
        {}};
    ASSERT_TRUE(longHeader.IsValid());
    EXPECT_EQ(display(longHeader.Hash()), bitcoin_genesis_hash_);
    EXPECT_EQ(native(longHeader), bytes);
}

TEST_F(BitcoinHeader, GenesisIsACheckpointAtHeightZeroWithItsOwnWork)
{
    const auto genesis = make(Type::Bitcoin, bitcoin_genesis_);
    const auto& imp = genesis.Internal();

    EXPECT_EQ(display(genesis.Hash()), bitcoin_genesis_hash_);
    EXPECT_EQ(genesis.Height(), 0);
    EXPECT_EQ(imp.LocalState(), Status::Checkpoint);
    EXPECT_EQ(imp.EffectiveState(), Status::Normal);
    EXPECT_EQ(genesis.Work().AsHex(), "01");
    EXPECT_TRUE(genesis.Valid(crypto_));
    EXPECT_EQ(genesis.AsTXO().NBits(), 0x1d00ffffu);
    EXPECT_EQ(genesis.AsTXO().Version(), 1);
    EXPECT_EQ(imp.AsTXO().Nonce(), 2083236893u);
    EXPECT_EQ(
        display(genesis.AsTXO().MerkleRoot()),
        "4a5e1e4baab89f3a32518a88c31bc87f618f76673e2cc77ab2127b7afdeda33b");
    EXPECT_EQ(
        std::chrono::duration_cast<std::chrono::seconds>(
            genesis.Timestamp().time_since_epoch())
            .count(),
        1231006505);
}

TEST_F(BitcoinHeader, EveryBuiltInGenesisHeaderIsAValidCheckpoint)
{
    auto checked = 0;

    for (const auto chain : defined_chains()) {
        if (1u != get_style(chain)) { continue; }

        // PKT's blocks, with their own proof section, are not built in.
        if ((Type::PKT == chain) || (Type::PKT_testnet == chain)) { continue; }

        const auto& genesis = params::get(chain).Genesis();
        const auto block = genesis.block_.Bytes();
        ASSERT_GE(block.size(), 80u) << static_cast<std::uint32_t>(chain);
        const auto header = block::Header{
            factory::BitcoinBlockHeader(crypto_, chain, block, {}),
            {}};
        const auto& imp = header.Internal();

        EXPECT_EQ(header.Hash(), genesis.position_.hash_)
            << static_cast<std::uint32_t>(chain);
        EXPECT_EQ(header.Height(), 0) << static_cast<std::uint32_t>(chain);
        EXPECT_EQ(imp.LocalState(), Status::Checkpoint);
        EXPECT_EQ(imp.EffectiveState(), Status::Normal);
        EXPECT_FALSE(header.Work().IsNull());

        EXPECT_TRUE(header.Valid(crypto_)) << static_cast<std::uint32_t>(chain);
        ++checked;
    }

    EXPECT_GE(checked, 10);
}

// PKT's work lies in the PacketCrypt proofs of its blocks, which are not
// checked here: its headers are trusted through checkpoints alone and
// never pass the plain rule, not even with the easiest target, which the
// same bytes read as another chain's pass.
TEST_F(BitcoinHeader, PktHeadersNeverPassAProofOfWorkRuleNotTheirs)
{
    // PKT block 277647, bits 0x207fffff.
    const auto bytes =
        test::ReadDataFile("pkt/277647.withpcp.dat").substr(8u, 80u);
    ASSERT_EQ(bytes.size(), 80u);

    struct Case {
        Type chain_;
        bool checked_;
    };
    const auto cases = std::vector<Case>{
        {Type::PKT, false},
        {Type::PKT_testnet, false},
        {Type::Bitcoin_testnet3, true},
        {Type::UnitTest, true},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(print(test.chain_));
        const auto header = block::Header{
            factory::BitcoinBlockHeader(crypto_, test.chain_, bytes, {}), {}};
        ASSERT_TRUE(header.IsValid());
        const auto& imp = header.Internal();
        EXPECT_EQ(checks_proof_of_work(test.chain_), test.checked_);
        EXPECT_EQ(header.AsTXO().NBits(), 0x207fffffu);
        EXPECT_TRUE(imp.ValidHash(crypto_));
        EXPECT_EQ(imp.ValidProofOfWork(crypto_), test.checked_);
        EXPECT_EQ(header.Valid(crypto_), test.checked_);
        EXPECT_EQ(
            header.AsTXO().CheckWork(crypto_, style::txo::Auxpow::Blank()),
            test.checked_);

        // No header of a chain without a rule is mined here.
        const auto mined = block::Header{
            factory::BitcoinBlockHeader(
                crypto_, header, 0x207fffffu, 4, merkle::Hash{}, {}, {}),
            {}};
        EXPECT_EQ(mined.IsValid(), test.checked_);

        if (Type::UnitTest == test.chain_) {
            // Nor at the chain's minimum difficulty, whose search stops at
            // once instead of running through every nonce.
            for (const auto chain : {Type::UnitTest, Type::PKT}) {
                const auto first = block::Header{
                    factory::BitcoinBlockHeader(
                        crypto_, chain, merkle::Hash{}, header.Hash(), 1, {}),
                    {}};
                EXPECT_EQ(first.IsValid(), Type::UnitTest == chain);
            }
        }
    }
}

TEST_F(BitcoinHeader, SizesAndForms)
{
    const auto genesis = make(Type::Bitcoin, bitcoin_genesis_);
    const auto& imp = genesis.Internal();

    EXPECT_EQ(imp.SerializedSize(Serialization::Native), 80u);
    EXPECT_EQ(imp.SerializedSize(Serialization::Network), 81u);
    EXPECT_EQ(imp.SerializedSize(Serialization::Protobuf), 0u);

    auto network = std::string{};
    ASSERT_TRUE(
        genesis.Serialize(api_, Serialization::Network, util::writer(network)));
    EXPECT_EQ(network, test::UnhexString(bitcoin_genesis_) + '\0');

    auto record = std::string{};
    ASSERT_TRUE(
        genesis.Serialize(api_, Serialization::Protobuf, util::writer(record)));
    auto parsed = protobuf::BlockchainBlockHeader{};
    ASSERT_TRUE(parsed.ParseFromString(record));
    EXPECT_EQ(parsed.txo().nonce(), 2083236893u);
}

TEST_F(BitcoinHeader, WorkCountsOnlyAfterTheProofOfWorkIsChecked)
{
    const auto genesis = make(Type::Bitcoin, bitcoin_genesis_);
    auto child = make(Type::Bitcoin, bitcoin_1_);
    auto& imp = child.Internal();

    EXPECT_EQ(display(child.Hash()), bitcoin_1_hash_);
    EXPECT_EQ(child.Height(), -1);
    EXPECT_EQ(imp.LocalState(), Status::Normal);

    imp.SetMetadata(genesis, blockchain::block::Position{});
    EXPECT_EQ(child.Height(), 1);
    EXPECT_EQ(imp.ParentWork().AsHex(), "01");
    // From the wire, the block hash already answered the check.
    EXPECT_EQ(child.Work().AsHex(), "02");
    EXPECT_LT(child.Value(crypto_), imp.Target());

    // Read back from a record, the check is made again before work counts.
    auto record = protobuf::BlockchainBlockHeader{};
    ASSERT_TRUE(imp.Serialize(api_, record));
    record.mutable_local()->clear_pow();
    auto stored =
        block::Header{factory::BitcoinBlockHeader(crypto_, record, {}), {}};
    EXPECT_EQ(stored.Height(), 1);
    EXPECT_TRUE(stored.Work().IsNull());
    EXPECT_TRUE(stored.Valid(crypto_));
    EXPECT_EQ(stored.Work().AsHex(), "02");

    // A failed check keeps the work at zero.
    auto bytes = test::UnhexString(bitcoin_1_);
    bytes[76] ^= 0x01;
    auto bad = block::Header{
        factory::BitcoinBlockHeader(crypto_, Type::Bitcoin, bytes, {}),
        {}};
    bad.Internal().SetMetadata(genesis, {});
    EXPECT_FALSE(bad.Valid(crypto_));
    EXPECT_TRUE(bad.Work().IsNull());
}

TEST_F(BitcoinHeader, CheckpointsDecideTheLocalStatus)
{
    const auto genesis = make(Type::Bitcoin, bitcoin_genesis_);
    auto child = make(Type::Bitcoin, bitcoin_1_);
    auto& imp = child.Internal();
    imp.SetMetadata(genesis, blockchain::block::Position{});
    const auto other = genesis.Hash();

    struct Case
    {
        blockchain::block::Position checkpoint_;
        Status local_;
    };
    const Case cases[] = {
        {{1, child.Hash()}, Status::Checkpoint},
        {{1, other}, Status::Blacklisted},
        // another height: normal even with the same hash
        {{2, child.Hash()}, Status::Normal},
        {blockchain::block::Position::Null(), Status::Normal},
    };

    for (const auto& [checkpoint, local] : cases) {
        imp.CompareToCheckpoint(checkpoint);
        EXPECT_EQ(imp.LocalState(), local) << checkpoint.Print();
    }

    imp.CompareToCheckpoint({1, other});
    EXPECT_TRUE(imp.IsBlacklisted());
    imp.RemoveLocalState();
    EXPECT_EQ(imp.LocalState(), Status::Normal);
    imp.SetDisconnectedState();
    EXPECT_EQ(child.Height(), -1);
    EXPECT_EQ(imp.InheritedState(), Status::Unknown);
    EXPECT_TRUE(imp.IsDisconnected());
}

TEST_F(BitcoinHeader, ConnectingToAnotherParentThrowsAndChangesNothing)
{
    auto genesis = make(Type::Bitcoin, bitcoin_genesis_);
    const auto child = make(Type::Bitcoin, bitcoin_1_);

    try {
        genesis.Internal().SetMetadata(child, {});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "parent hash for block " + genesis.Hash().AsHex() + " is " +
                std::string(64u, '0') + " vs expected value of " +
                child.Hash().AsHex());
    }

    EXPECT_EQ(genesis.Height(), 0);
    EXPECT_THROW(
        genesis.Internal().SetMetadataAssumeValid(child), std::runtime_error);
}

TEST_F(BitcoinHeader, AssumedValidHeadersCarryWorkAtOnce)
{
    const auto genesis = make(Type::Bitcoin, bitcoin_genesis_);
    auto child = make(Type::Bitcoin, bitcoin_1_);
    child.Internal().SetMetadataAssumeValid(genesis);

    EXPECT_EQ(child.Height(), 1);
    EXPECT_EQ(child.Work().AsHex(), "02");

    // A parent of unknown height cannot give a height.
    auto orphan = make(Type::Bitcoin, bitcoin_1_);
    auto parent = make(Type::Bitcoin, bitcoin_genesis_);
    parent.Internal().SetHeight(-1);
    EXPECT_THROW(
        orphan.Internal().SetMetadataAssumeValid(parent), std::runtime_error);
    EXPECT_EQ(orphan.Height(), -1);
}

TEST_F(BitcoinHeader, ZeroTargetsCarryNoWorkAndAreNotAssumedValid)
{
    const auto genesis = make(Type::Bitcoin, bitcoin_genesis_);

    // No mantissa, and a mantissa shifted out below the first byte.
    for (const auto nBits : {0x1d000000u, 0x01003456u}) {
        SCOPED_TRACE(nBits);
        auto bytes = test::UnhexString(bitcoin_1_);
        std::memcpy(bytes.data() + 72u, &nBits, sizeof(nBits));
        auto child = block::Header{
            factory::BitcoinBlockHeader(crypto_, Type::Bitcoin, bytes, {}),
            {}};
        auto& imp = child.Internal();
        ASSERT_TRUE(child.IsValid());

        EXPECT_TRUE(imp.IncrementalWork().IsNull());
        EXPECT_EQ(imp.IncrementalWork().Internal().Decimal({}), "");
        EXPECT_EQ(genesis.Work() + imp.IncrementalWork(), genesis.Work());

        // Declared valid, it still adds no work: refused.
        EXPECT_THROW(imp.SetMetadataAssumeValid(genesis), std::runtime_error);
        EXPECT_TRUE(child.Work().IsNull());

        // As the first header of a chain, it has no work of its own either.
        std::memset(bytes.data() + 4u, 0, 32u);
        const auto first = block::Header{
            factory::BitcoinBlockHeader(crypto_, Type::Bitcoin, bytes, {}),
            {}};
        ASSERT_TRUE(first.ParentHash().IsNull());
        EXPECT_TRUE(first.Work().IsNull());
    }
}

TEST_F(BitcoinHeader, RecordsRoundTripAndKeepTheProofOfWorkValue)
{
    const auto original = make(Type::Bitcoin, bitcoin_1_);
    const auto value = original.Value(crypto_);
    auto record = protobuf::BlockchainBlockHeader{};
    ASSERT_TRUE(original.Internal().Serialize(api_, record));
    EXPECT_TRUE(record.local().has_pow());

    const auto copy =
        block::Header{factory::BitcoinBlockHeader(crypto_, record, {}), {}};
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.Hash(), original.Hash());
    EXPECT_EQ(copy.ParentHash(), original.ParentHash());
    EXPECT_EQ(native(copy), native(original));
    EXPECT_EQ(copy.Value(crypto_), value);
    EXPECT_TRUE(copy.Valid(crypto_));

    // Without its hash the header computes it, already checked; a wrong
    // stored hash fails the check.
    auto unhashed = record;
    unhashed.clear_hash();
    const auto recovered =
        block::Header{factory::BitcoinBlockHeader(crypto_, unhashed, {}), {}};
    EXPECT_EQ(recovered.Hash(), original.Hash());
    EXPECT_TRUE(recovered.Internal().ValidHash(crypto_));

    auto wrong = record;
    wrong.set_hash(std::string(32u, '\x07'));
    const auto bad =
        block::Header{factory::BitcoinBlockHeader(crypto_, wrong, {}), {}};
    EXPECT_FALSE(bad.Internal().ValidHash(crypto_));
    EXPECT_FALSE(bad.Valid(crypto_));
}

TEST_F(BitcoinHeader, StoredStatusesCombineIntoTheEffectiveStatus)
{
    const auto original = make(Type::Bitcoin, bitcoin_1_);
    auto record = protobuf::BlockchainBlockHeader{};
    ASSERT_TRUE(original.Internal().Serialize(api_, record));

    struct Case
    {
        Status local_;
        Status inherited_;
        Status effective_;
    };
    const Case cases[] = {
        {Status::Disconnected, Status::Blacklisted, Status::Blacklisted},
        {Status::Blacklisted, Status::Disconnected, Status::Disconnected},
        {Status::Checkpoint, Status::Normal, Status::Normal},
        {Status::Blacklisted, Status::Normal, Status::Blacklisted},
        {Status::Normal, Status::Checkpoint, Status::Normal},
    };

    for (const auto& [local, inherited, effective] : cases) {
        record.mutable_local()->set_status(static_cast<std::uint32_t>(local));
        record.mutable_local()->set_inherit_status(
            static_cast<std::uint32_t>(inherited));
        const auto header =
            block::Header{factory::BitcoinBlockHeader(crypto_, record, {}), {}};
        const auto& imp = header.Internal();

        EXPECT_EQ(imp.EffectiveState(), effective);
        EXPECT_EQ(imp.IsBlacklisted(), Status::Blacklisted == effective);
        EXPECT_EQ(imp.IsDisconnected(), Status::Disconnected == effective);
    }
}

TEST_F(BitcoinHeader, OtherChainsHashTheirOwnWay)
{
    struct Case
    {
        Type chain_;
        std::string_view bytes_;
        std::string_view hash_;
    };
    const Case cases[] = {
        // scrypt proof of work, double SHA-256 block hash
        {Type::Litecoin, litecoin_genesis_, litecoin_genesis_hash_},
        {Type::Namecoin, namecoin_19204_, namecoin_19204_hash_},
    };

    for (const auto& [chain, bytes, hash] : cases) {
        const auto header = make(chain, bytes);

        EXPECT_EQ(display(header.Hash()), hash) << hash;
        EXPECT_TRUE(header.Valid(crypto_)) << hash;
    }

    // The same 80 bytes fail Bitcoin's proof of work under scrypt.
    const auto bytes = test::UnhexString(bitcoin_genesis_);
    const auto asLitecoin = make(Type::Litecoin, bitcoin_genesis_);
    EXPECT_TRUE(asLitecoin.Internal().ValidHash(crypto_));
    EXPECT_FALSE(asLitecoin.Internal().ValidProofOfWork(crypto_));
}

TEST_F(BitcoinHeader, MiningAChildMeetsItsTarget)
{
    const auto parent = block::Header{
        factory::BitcoinBlockHeader(
            crypto_, Type::UnitTest, merkle::Hash{}, {}, 0, {}),
        {}};
    ASSERT_TRUE(parent.IsValid());
    EXPECT_EQ(parent.Internal().LocalState(), Status::Checkpoint);
    EXPECT_TRUE(parent.Valid(crypto_));
    EXPECT_EQ(
        std::chrono::duration_cast<std::chrono::seconds>(
            parent.Timestamp().time_since_epoch())
            .count(),
        0);

    auto merkle = merkle::Hash{std::string(32u, '\x11')};
    const auto child = block::Header{
        factory::BitcoinBlockHeader(
            crypto_, parent, 0x207fffffu, 4, std::move(merkle), {}, {}),
        {}};
    ASSERT_TRUE(child.IsValid());
    EXPECT_EQ(child.Height(), 1);
    EXPECT_EQ(child.ParentHash(), parent.Hash());
    EXPECT_EQ(child.AsTXO().Version(), 4);
    EXPECT_TRUE(child.Valid(crypto_));
    EXPECT_EQ(child.Type(), Type::UnitTest);
}

TEST_F(BitcoinHeader, MiningStopsWhenAborted)
{
    const auto parent = make(Type::Bitcoin, bitcoin_genesis_);
    auto asked = std::atomic<int>{0};
    const auto child = block::Header{
        factory::BitcoinBlockHeader(
            crypto_, parent, 0x1d00ffffu, 1, merkle::Hash{},
            [&] {
                ++asked;
                return true;
            },
            {}),
        {}};

    EXPECT_FALSE(child.IsValid());
    EXPECT_EQ(asked.load(), 1);
}

TEST_F(BitcoinHeader, PrintShowsTheFields)
{
    const auto header = make(Type::Bitcoin, bitcoin_1_);
    const auto text = header.Print();

    EXPECT_EQ(
        text.substr(0, text.find("  time: ")),
        std::string{"  version: 1\n  parent: "} + header.ParentHash().AsHex() +
            "\n  merkle: " + header.AsTXO().MerkleRoot().AsHex() + "\n");
    EXPECT_NE(
        text.find("\n  nBits: 486604799\n  nonce: 2573394689\n"),
        std::string::npos)
        << text;
}

TEST_F(BitcoinHeader, NegativeOrZeroTargetsAdmitNoProofOnEitherPath)
{
    struct Case
    {
        std::uint32_t nBits_;
        bool valid_;
    };
    const Case cases[] = {
        {0x2100ffffu, true},   // 2^256 - 2^240: nearly every hash
        {0x2180ffffu, false},  // the same with the sign bit
        {0x21000000u, false},  // zero
        {0x2200ffffu, false},  // beyond 256 bits
        {0x03000001u, false},  // one
        {0x1a00ffffu, false},  // far below a random hash
    };
    auto bytes = test::UnhexString(bitcoin_1_);

    for (const auto& [nBits, valid] : cases) {
        std::memcpy(bytes.data() + 72u, &nBits, sizeof(nBits));
        // From the wire the block hash answers the check; from a record the
        // proof-of-work value is compared with the target.
        const auto wire = block::Header{
            factory::BitcoinBlockHeader(crypto_, Type::Bitcoin, bytes, {}),
            {}};
        auto record = protobuf::BlockchainBlockHeader{};
        ASSERT_TRUE(wire.Internal().Serialize(api_, record));
        const auto stored =
            block::Header{factory::BitcoinBlockHeader(crypto_, record, {}), {}};

        EXPECT_EQ(wire.Valid(crypto_), valid) << std::hex << nBits;
        EXPECT_EQ(stored.Valid(crypto_), valid) << std::hex << nBits;
    }
}

TEST_F(BitcoinHeader, OneDigestAnswersBothChecksExceptOnScryptChains)
{
    // The header code hashes once where the chain's proof-of-work hash is
    // its block hash; the chain functions must agree on every
    // Bitcoin-family chain.
    const auto bytes = test::UnhexString(bitcoin_1_);

    for (const auto chain : defined_chains()) {
        if (1u != get_style(chain)) { continue; }

        auto blockHash = std::string{};
        auto powHash = std::string{};
        ASSERT_TRUE(block_hash(crypto_, chain, bytes, util::writer(blockHash)));
        ASSERT_TRUE(
            proof_of_work_hash(crypto_, chain, bytes, util::writer(powHash)));
        const auto scrypt =
            (Type::Litecoin == chain) || (Type::Litecoin_testnet4 == chain);

        EXPECT_EQ(blockHash == powHash, !scrypt)
            << static_cast<std::uint32_t>(chain);

        // Both paths of the check agree on the chain.
        const auto wire = block::Header{
            factory::BitcoinBlockHeader(crypto_, chain, bytes, {}),
            {}};
        auto record = protobuf::BlockchainBlockHeader{};
        ASSERT_TRUE(wire.Internal().Serialize(api_, record));
        const auto stored =
            block::Header{factory::BitcoinBlockHeader(crypto_, record, {}), {}};
        EXPECT_EQ(
            wire.Internal().ValidProofOfWork(crypto_),
            stored.Internal().ValidProofOfWork(crypto_))
            << static_cast<std::uint32_t>(chain);
    }
}

TEST_F(BitcoinHeader, CopiesKeepFieldsAndCaches)
{
    const auto original = make(Type::Bitcoin, bitcoin_1_);
    ASSERT_TRUE(original.Valid(crypto_));
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto copy = block::Header{original, &resource};

    EXPECT_EQ(copy.Hash(), original.Hash());
    EXPECT_EQ(native(copy), native(original));
    // The proof-of-work check travelled with the copy.
    EXPECT_EQ(copy.Internal().ParentWork().AsHex(), "01");
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo::block

namespace lumvex::blockchain::style::txo::block
{
namespace
{
// A merged-mining proof that is only its bytes and its parent header: what
// the header code asks of a proof.
class Proof final : public style::txo::internal::Auxpow
{
public:
    [[nodiscard]] auto CalculateSize() const noexcept -> std::size_t final
    {
        return bytes_.size();
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> style::txo::internal::Auxpow* final
    {
        return util::pmr::construct<Proof>(alloc, *this, alloc);
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto ParentHeader() const noexcept
        -> const block::Header& final
    {
        return parent_;
    }
    [[nodiscard]] auto Serialize(const api::Crypto&, WriteBuffer& out)
        const noexcept -> bool final
    {
        if (out.size() < bytes_.size()) { return false; }

        std::memcpy(out.data(), bytes_.data(), bytes_.size());

        return out.RemovePrefix(bytes_.size());
    }

    Proof(std::string bytes, block::Header parent, allocator_type alloc)
        : util::pmr::Allocated(alloc)
        , style::txo::internal::Auxpow(alloc)
        , bytes_(std::move(bytes))
        , parent_(std::move(parent), alloc)
    {
    }
    Proof(const Proof& rhs, allocator_type alloc)
        : util::pmr::Allocated(alloc)
        , style::txo::internal::Auxpow(rhs, alloc)
        , bytes_(rhs.bytes_)
        , parent_(rhs.parent_, alloc)
    {
    }

private:
    std::string bytes_;
    block::Header parent_;
};

TEST_F(BitcoinHeader, MergedMiningProofsCarryTheWorkOfTheirParentHeader)
{
    const auto vectors =
        test::LoadVectors("auxpow/namecoin_auxpow_headers.json");

    for (const auto& row : test::Rows(vectors, "headers")) {
        const auto name = row["name"].get<std::string>();
        const auto testnet = name.starts_with("testnet");
        const auto chain = testnet ? Type::Namecoin_testnet3 : Type::Namecoin;
        const auto parentChain =
            testnet ? Type::Bitcoin_testnet3 : Type::Bitcoin;
        const auto bytes =
            test::UnhexString(row["header_with_auxpow_hex"].get<std::string>());
        ASSERT_GT(bytes.size(), 160u) << name;
        const auto trailing = bytes.substr(80u);
        const auto header = make(chain, test::Hex(bytes.substr(0u, 80u)));

        EXPECT_EQ(display(header.Hash()), row["block_hash"].get<std::string>())
            << name;
        EXPECT_EQ(
            display(header.ParentHash()), row["prev_hash"].get<std::string>())
            << name;
        // Its own hash is far above its target.
        EXPECT_FALSE(header.Internal().ValidProofOfWork(crypto_)) << name;
        EXPECT_FALSE(header.AsTXO().CheckWork(crypto_, Auxpow::Blank()));

        auto parent = block::Header{
            factory::BitcoinBlockHeader(
                crypto_, parentChain, bytes.substr(bytes.size() - 80u), {}),
            {}};
        EXPECT_EQ(
            display(parent.Hash()), row["parent_pow_hash"].get<std::string>())
            << name;
        const auto proof = style::txo::Auxpow{
            util::pmr::construct<Proof>(
                util::alloc::Default{}, trailing, std::move(parent),
                util::alloc::Default{}),
            {}};

        const auto merged =
            header.Internal().AsTXO().AddAuxpow(proof, trailing.size(), {});
        EXPECT_EQ(merged.Hash(), header.Hash());
        EXPECT_TRUE(merged.Internal().AsTXO().Auxpow().IsValid());
        EXPECT_EQ(
            merged.Internal().SerializedSize(Serialization::Native),
            bytes.size());
        EXPECT_EQ(native(merged), bytes) << name;
        EXPECT_FALSE(header.Internal().AsTXO().Auxpow().IsValid())
            << "the header it was made from keeps no proof";

        // The proof writes its own record; this one cannot.
        auto record = protobuf::BlockchainBlockHeader{};
        EXPECT_FALSE(merged.Internal().Serialize(api_, record)) << name;
        EXPECT_TRUE(record.txo().has_auxpow()) << name;

        EXPECT_TRUE(merged.AsTXO().CheckWork(crypto_, proof)) << name;
        EXPECT_TRUE(merged.Valid(crypto_)) << name;
    }
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo::block
