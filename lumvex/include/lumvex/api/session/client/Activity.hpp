#pragma once

// The activity threads of a client session's nyms. An object of exactly
// this class keeps no thread yet: it accepts every block-chain transaction
// and adds it nowhere.

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain
{
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::api::session::client
{
class Activity
{
public:
    // One process-wide object of this class.
    static auto Blank() noexcept -> const Activity&;

    // Adds transaction to the thread of every local nym it concerns; false
    // when an addition fails, true otherwise (also when it concerns none).
    virtual auto AddBlockchainTransaction(
        const crypto::Blockchain& crypto,
        const lumvex::blockchain::Transaction& transaction) const noexcept
        -> bool;

    Activity() = default;
    Activity(const Activity&) = delete;
    Activity(Activity&&) = delete;
    auto operator=(const Activity&) -> Activity& = delete;
    auto operator=(Activity&&) -> Activity& = delete;

    virtual ~Activity() = default;
};
}  // namespace lumvex::api::session::client
