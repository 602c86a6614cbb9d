// The parent account's handle as the subaccounts under test use it: the
// chain, owner and id of test::Parent. Weak, so the account tree's own
// handle takes over wherever a test program links it.

#include "lumvex/blockchain/crypto/Account.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"

namespace lumvex::blockchain::crypto
{
[[gnu::weak]] Account::Account(std::shared_ptr<internal::Account>) noexcept
    : imp_(nullptr)
    , weak_()
{
}

[[gnu::weak]] Account::Account(const Account&) noexcept
    : imp_(nullptr)
    , weak_()
{
}

[[gnu::weak]] Account::~Account() = default;

[[gnu::weak]] auto Account::Null() noexcept -> const Account&
{
    static const auto null = Account{std::shared_ptr<internal::Account>{}};

    return null;
}

[[gnu::weak]] auto Account::AccountID() const noexcept
    -> const base::identifier::Account&
{
    return test::Parent::Get().account_;
}

[[gnu::weak]] auto Account::Internal() const noexcept
    -> std::shared_ptr<const internal::Account>
{
    return {};
}

[[gnu::weak]] auto Account::NymID() const noexcept
    -> const base::identifier::Nym&
{
    return test::Parent::Get().nym_;
}

[[gnu::weak]] auto Account::Target() const noexcept -> crypto::Target
{
    return test::Parent::Get().target_;
}
}  // namespace lumvex::blockchain::crypto
