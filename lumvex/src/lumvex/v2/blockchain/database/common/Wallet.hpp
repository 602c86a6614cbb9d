#pragma once

// The wallet's transactions of every chain, with the element hashes and
// contacts they are indexed under. Not kept yet: every question is
// answered as by the null database, and every store is refused.

#include <cstdint>
#include <memory_resource>
#include <set>
#include <vector>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
class Data;
class Identifier;
}  // namespace lumvex::base

namespace lumvex::base::internal
{
class Contact;
}  // namespace lumvex::base::internal

namespace lumvex::blockchain
{
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::protobuf
{
class BlockchainTransaction;
}  // namespace lumvex::protobuf

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::database::common
{
class Wallet
{
public:
    using ElementHash = std::uint64_t;
    using Txid = transaction::Hash;

    auto AssociateTransaction(
        const Txid& txid,
        const std::pmr::set<ElementHash>& elements) const noexcept -> bool;
    auto LoadTransaction(const Txid& txid, util::alloc::Strategy alloc)
        const noexcept -> blockchain::Transaction;
    auto LoadTransaction(
        const Txid& txid,
        protobuf::BlockchainTransaction& out,
        util::alloc::Strategy alloc) const noexcept -> blockchain::Transaction;
    auto LookupContact(const base::Data& element, util::alloc::Strategy alloc)
        const noexcept -> std::pmr::set<base::Identifier>;
    auto LookupTransactions(ElementHash pattern) const noexcept
        -> std::vector<Txid>;
    auto StoreTransaction(
        const util::Logger& log,
        const blockchain::Transaction& tx,
        util::alloc::Strategy alloc) const noexcept -> bool;
    auto StoreTransaction(
        const util::Logger& log,
        const blockchain::Transaction& tx,
        protobuf::BlockchainTransaction& out,
        util::alloc::Strategy alloc) const noexcept -> bool;
    auto UpdateContact(const base::internal::Contact& contact) const noexcept
        -> std::vector<Txid>;
    auto UpdateMergedContact(
        const base::internal::Contact& parent,
        const base::internal::Contact& child) const noexcept
        -> std::vector<Txid>;
};
}  // namespace lumvex::blockchain::database::common
