#pragma once

// One wallet output with its outpoint and the blocks that confirmed it and
// the transaction that spent it; stored as the BlockchainTXO record.

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::style::txo
{
class TXO final : public util::pmr::Allocated
{
public:
    [[nodiscard]] auto ID() const noexcept -> const Outpoint&;
    [[nodiscard]] auto Mined() const noexcept
        -> const blockchain::block::Position&;
    [[nodiscard]] auto Mined() noexcept -> blockchain::block::Position&;
    // Writes a checked version 1 record into out; false, with out untouched
    // and an error line, when a part cannot be written or the record fails
    // its check.
    [[nodiscard]] auto Serialize(
        const api::Session& session,
        protobuf::BlockchainTXO& out) const noexcept -> bool;
    // Throws std::runtime_error "TXO serialization error" where the form
    // above is false.
    [[nodiscard]] auto Serialize(const api::Session& session) const
        noexcept(false) -> protobuf::BlockchainTXO;
    [[nodiscard]] auto Spent() const noexcept
        -> const blockchain::block::Position&;
    [[nodiscard]] auto Spent() noexcept -> blockchain::block::Position&;
    [[nodiscard]] auto Value() const noexcept -> const transaction::Output&;
    [[nodiscard]] auto Value() noexcept -> transaction::Output&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Both records must sit on equal memory resources.
    auto swap(TXO& rhs) noexcept(false) -> void;

    // Takes output over onto alloc.
    TXO(const Outpoint& outpoint,
        transaction::Output&& output,
        const blockchain::block::Position& mined,
        const blockchain::block::Position& spent,
        allocator_type alloc = {})
    noexcept(false);
    // Throws std::runtime_error "invalid protobuf::BlockchainTXO" for a record
    // that fails its check.
    TXO(const api::Session& session,
        type::Type chain,
        const protobuf::BlockchainTXO& record,
        allocator_type alloc = {})
    noexcept(false);
    TXO(const TXO& rhs, allocator_type alloc = {}) noexcept(false);
    TXO(TXO&& rhs) noexcept(false);
    TXO(TXO&& rhs, allocator_type alloc) noexcept(false);
    // Exchanges when the allocators are equal, else copies.
    auto operator=(TXO&& rhs) noexcept(false) -> TXO&;
    auto operator=(const TXO&) -> TXO& = delete;

    ~TXO() final;

private:
    Outpoint outpoint_;
    transaction::Output output_;
    blockchain::block::Position mined_;
    blockchain::block::Position spent_;
};
}  // namespace lumvex::blockchain::style::txo
