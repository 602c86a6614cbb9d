#pragma once

// Header-oracle decisions built by tests: UnitTest headers on the genesis
// block, and an Update and a Checkpoints that carry them.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/protobuf/BlockchainBlockLocalData.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/node/headeroracle/Checkpoints.hpp"
#include "lumvex/v2/blockchain/node/headeroracle/Update.hpp"

namespace lumvex::test
{
namespace headeroracle = blockchain::node::headeroracle;

// A UnitTest header on parent; salt tells siblings apart.
inline auto unit_test_header(
    const api::session::internal::Factory& factory,
    const blockchain::block::Header& parent,
    char salt = 0) -> blockchain::block::Header
{
    auto merkle = std::string(32, '\0');
    merkle[0] = salt;

    return factory.BlockHeaderForUnitTests(
        blockchain::merkle::Hash{merkle}, parent.Hash(), parent.Height() + 1,
        {});
}

// The stored forms of headers, kept at stable addresses for the views the
// decisions hand out.
class Headers
{
public:
    std::vector<blockchain::block::Hash> hashes_{};
    std::vector<ReadView> records_{};
    std::vector<ReadView> network_{};
    std::vector<headeroracle::Metadata> metadata_{};

    auto Add(const api::Session& api, const blockchain::block::Header& header)
        -> void
    {
        auto record = protobuf::BlockchainBlockHeader{};
        EXPECT_TRUE(header.Internal().Serialize(api, record));
        auto& metadata =
            bytes_.emplace_back(protobuf::to_string(record.local()));
        record.clear_local();
        auto& stored = bytes_.emplace_back(protobuf::to_string(record));
        auto& network = bytes_.emplace_back();
        EXPECT_TRUE(header.Serialize(
            api, blockchain::Serialization::Network, util::writer(network)));
        hashes_.emplace_back(header.Hash());
        records_.emplace_back(stored);
        network_.emplace_back(network);
        metadata_.emplace_back(header.Hash(), metadata);
    }

    auto New() const noexcept -> headeroracle::NewHeaders
    {
        return {hashes_, records_, network_};
    }

private:
    std::deque<std::string> bytes_{};
};

class TestUpdate final : public headeroracle::Update
{
public:
    Headers headers_{};
    std::optional<blockchain::block::Position> checkpoint_{};
    std::vector<headeroracle::Link> disconnected_{};
    std::vector<headeroracle::Link> connected_{};
    std::vector<blockchain::block::Hash> new_siblings_{};
    std::vector<blockchain::block::Hash> removed_siblings_{};
    std::vector<blockchain::block::Position> rewind_{};
    std::vector<blockchain::block::Position> best_{};
    std::optional<blockchain::block::Header> tip_{};

    // A header that joins the best chain and becomes the tip.
    auto Extend(
        const api::Session& api,
        const blockchain::block::Header& header) -> void
    {
        headers_.Add(api, header);
        best_.emplace_back(header.Position());
        tip_.emplace(header);
    }

    auto NewHeaders() const noexcept -> headeroracle::NewHeaders final
    {
        return headers_.New();
    }
    auto Checkpoint() const noexcept
        -> std::optional<blockchain::block::Position> final
    {
        return checkpoint_;
    }
    auto Disconnected() const noexcept
        -> std::span<const headeroracle::Link> final
    {
        return disconnected_;
    }
    auto Connected() const noexcept -> std::span<const headeroracle::Link> final
    {
        return connected_;
    }
    auto NewSiblings() const noexcept
        -> std::span<const blockchain::block::Hash> final
    {
        return new_siblings_;
    }
    auto RemovedSiblings() const noexcept
        -> std::span<const blockchain::block::Hash> final
    {
        return removed_siblings_;
    }
    auto UpdatedMetadata() const noexcept
        -> std::span<const headeroracle::Metadata> final
    {
        return headers_.metadata_;
    }
    auto Rewind() const noexcept
        -> std::span<const blockchain::block::Position> final
    {
        return rewind_;
    }
    auto Best() const noexcept
        -> std::span<const blockchain::block::Position> final
    {
        return best_;
    }
    auto Tip() const noexcept(false) -> const blockchain::block::Header& final
    {
        if (false == tip_.has_value()) {
            throw std::runtime_error{"best tip not set"};
        }

        return *tip_;
    }
};

class TestCheckpoints final : public headeroracle::Checkpoints
{
public:
    Headers headers_{};
    std::vector<blockchain::block::Position> best_{};
    blockchain::block::Header tip_{};

    auto Extend(
        const api::Session& api,
        const blockchain::block::Header& header) -> void
    {
        headers_.Add(api, header);
        best_.emplace_back(header.Position());
        tip_ = header;
    }

    auto NewHeaders() const noexcept -> headeroracle::NewHeaders final
    {
        return headers_.New();
    }
    auto UpdatedMetadata() const noexcept
        -> std::span<const headeroracle::Metadata> final
    {
        return headers_.metadata_;
    }
    auto Best() const noexcept
        -> std::span<const blockchain::block::Position> final
    {
        return best_;
    }
    auto Tip() const noexcept -> const blockchain::block::Header& final
    {
        return tip_;
    }
};
}  // namespace lumvex::test
