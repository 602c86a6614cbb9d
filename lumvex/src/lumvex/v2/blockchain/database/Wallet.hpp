#pragma once

// What a chain's wallet asks of the chain's database: its outputs, spend
// proposals and subchain progress. The chain's database hands it out before
// the database has started, so that the wallet can be built meanwhile.

namespace lumvex::blockchain::database
{
class Wallet
{
public:
    Wallet(const Wallet&) = delete;
    Wallet(Wallet&&) = delete;
    auto operator=(const Wallet&) -> Wallet& = delete;
    auto operator=(Wallet&&) -> Wallet& = delete;
    virtual ~Wallet() = default;

protected:
    Wallet() = default;
};
}  // namespace lumvex::blockchain::database
