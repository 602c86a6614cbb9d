// Feeds the Bitcoin-family block parser the bytes of a block as a peer or
// the block store hands them over. The first byte chooses the chain and so
// the form: plain blocks (Bitcoin, its test network, Litecoin's scrypt
// headers, Bitcoin Cash with CashTokens, Dash with DIP-2 transactions, the
// library's own test chain), PKT blocks with their proof section, and
// Namecoin headers with merged-mining proofs; the rest is the block.
//
// What must hold, beyond a clean refusal: Check under the block's own hash,
// Records and Construct agree; a built block has that hash as its id and
// writes back exactly the bytes it was read from (without what follows
// them), which check again; a header read with its count is the one the
// block check starts from; a header read alone (with its merged-mining
// proof) carries null or finite work, writes back the bytes it was read
// from and comes back from its stored record with the same hash and bytes.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "fuzz/Fuzz.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/block/Work.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"

namespace
{
using lumvex::ReadView;
using lumvex::blockchain::Type;
using lumvex::blockchain::style::txo::block::Parser;

constexpr Type chains_[] = {
    Type::Bitcoin,  Type::Bitcoin_testnet3,  Type::Litecoin, Type::BitcoinCash,
    Type::Dash,     Type::UnitTest,          Type::PKT,      Type::PKT_testnet,
    Type::Namecoin, Type::Namecoin_testnet3,
};

// One session for the whole run: its crypto services hash, its factory
// writes. Never destroyed, so that nothing of it runs after main.
auto session() noexcept -> const lumvex::api::Session&
{
    static const auto* const fake = new lumvex::test::FakeSession{};

    return fake->Self();
}

auto written(const lumvex::blockchain::Block& block) -> std::string
{
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(block.Serialize(session(), lumvex::util::writer(out)));

    return out;
}

auto native(const lumvex::blockchain::block::Header& header) -> std::string
{
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(header.Serialize(
        session(), lumvex::blockchain::Serialization::Native,
        lumvex::util::writer(out)));

    return out;
}

// A header read alone, with its merged-mining proof where its chain has
// one, writes back what it was read from and survives its record.
auto header_alone(Type chain, ReadView bytes) -> void
{
    const auto& api = session();
    const auto& crypto = api.Crypto();
    auto view = bytes;
    auto header = lumvex::blockchain::block::Header{};

    if (false == Parser::DecodeHeader(crypto, chain, false, view, header, {})) {
        return;
    }

    // A header's own work is null or a number: a target that no hash
    // meets proves nothing rather than infinitely much.
    const auto work =
        header.Internal().IncrementalWork().Internal().Decimal({});
    LUMVEX_FUZZ_CHECK(
        std::string_view{work}.find_first_of("in") == std::string_view::npos);

    const auto read = bytes.substr(0u, bytes.size() - view.size());
    LUMVEX_FUZZ_CHECK(native(header) == read);

    auto record = lumvex::protobuf::BlockchainBlockHeader{};
    LUMVEX_FUZZ_CHECK(header.Internal().Serialize(api, record));
    const auto stored = lumvex::blockchain::block::Header{
        lumvex::factory::BitcoinBlockHeader(crypto, record, {}),
        {}};
    LUMVEX_FUZZ_CHECK(stored.IsValid());
    LUMVEX_FUZZ_CHECK(stored.Hash() == header.Hash());
    LUMVEX_FUZZ_CHECK(native(stored) == read);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static_cast<void>(session());

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto chain = chains_[input.Byte() % std::size(chains_)];
    const auto bytes = ReadView{input.RestText()};
    const auto& api = session();
    const auto& crypto = api.Crypto();

    header_alone(chain, bytes);

    const auto hash = Parser::GetBlockHash(crypto, chain, bytes, {});
    const auto checked = (false == hash.IsNull()) &&
                         Parser::Check(crypto, chain, hash, bytes, {});
    auto records =
        std::pmr::vector<lumvex::blockchain::style::txo::EncodedTransaction>{};
    const auto decoded = Parser::Records(crypto, chain, bytes, records, {});
    const auto block = lumvex::factory::BitcoinBlock(api, chain, bytes, {});

    LUMVEX_FUZZ_CHECK(checked == decoded);
    LUMVEX_FUZZ_CHECK(checked == block.IsValid());

    if (false == checked) { return 0; }

    LUMVEX_FUZZ_CHECK(false == records.empty());
    LUMVEX_FUZZ_CHECK(block.ID() == hash);

    auto view = bytes;
    auto header = lumvex::blockchain::block::Header{};
    LUMVEX_FUZZ_CHECK(
        Parser::DecodeHeader(crypto, chain, true, view, header, {}));
    LUMVEX_FUZZ_CHECK(header.Hash() == hash);

    const auto out = written(block);
    LUMVEX_FUZZ_CHECK(bytes.substr(0u, out.size()) == out);
    LUMVEX_FUZZ_CHECK(Parser::Check(crypto, chain, hash, out, {}));

    return 0;
}
