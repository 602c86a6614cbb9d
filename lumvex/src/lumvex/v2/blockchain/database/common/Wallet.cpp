#include "lumvex/v2/blockchain/database/common/Wallet.hpp"

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"

namespace lumvex::blockchain::database::common
{
auto Wallet::AssociateTransaction(
    const Txid&,
    const std::pmr::set<ElementHash>&) const noexcept -> bool
{
    return false;
}

auto Wallet::LoadTransaction(const Txid&, util::alloc::Strategy alloc)
    const noexcept -> blockchain::Transaction
{
    return blockchain::Transaction{alloc.result};
}

auto Wallet::LoadTransaction(
    const Txid&,
    protobuf::BlockchainTransaction&,
    util::alloc::Strategy alloc) const noexcept -> blockchain::Transaction
{
    return blockchain::Transaction{alloc.result};
}

auto Wallet::LookupContact(const base::Data&, util::alloc::Strategy alloc)
    const noexcept -> std::pmr::set<base::Identifier>
{
    return std::pmr::set<base::Identifier>{alloc.result};
}

auto Wallet::LookupTransactions(ElementHash) const noexcept -> std::vector<Txid>
{
    return {};
}

auto Wallet::StoreTransaction(
    const util::Logger&,
    const blockchain::Transaction&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Wallet::StoreTransaction(
    const util::Logger&,
    const blockchain::Transaction&,
    protobuf::BlockchainTransaction&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Wallet::UpdateContact(const base::internal::Contact&) const noexcept
    -> std::vector<Txid>
{
    return {};
}

auto Wallet::UpdateMergedContact(
    const base::internal::Contact&,
    const base::internal::Contact&) const noexcept -> std::vector<Txid>
{
    return {};
}
}  // namespace lumvex::blockchain::database::common
