// The account and chain wallet handles: the null account and null wallet,
// handles that answer as them once their object is gone, and the account id
// of a nym on a chain.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/blockchain/crypto/Wallet.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.factory.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Wallet.internal.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
namespace bc = blockchain::crypto;
using blockchain::Type;

struct AccountTree : public ::testing::Test
{
    lumvex::test::FakeSession session{};
    const PasswordPrompt reason{session.Prompt("account tree")};
    test::Service crypto{};
    std::shared_ptr<api::internal::Factory> factory{
        factory::FactoryAPI(crypto)};
    const base::identifier::Nym alice{
        factory->NymIDFromPreimage(std::string_view{"alice"})};
    const base::identifier::Nym bob{
        factory->NymIDFromPreimage(std::string_view{"bob"})};
};

// An account with an id and a nym, for handles to point at.
class LiveAccount final : public bc::internal::Account
{
public:
    [[nodiscard]] auto AccountID() const noexcept
        -> const base::identifier::Account& final
    {
        return id_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& final
    {
        return nym_;
    }
    [[nodiscard]] auto Target() const noexcept -> bc::Target final
    {
        return bc::Target{Type::Bitcoin};
    }

    LiveAccount(base::identifier::Account id, base::identifier::Nym nym)
        : id_(std::move(id))
        , nym_(std::move(nym))
    {
    }

private:
    base::identifier::Account id_;
    base::identifier::Nym nym_;
};

class LiveWallet final : public bc::internal::Wallet
{
public:
    [[nodiscard]] auto Chain() const noexcept -> Type final
    {
        return Type::Litecoin;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
};

// The null account answers every question blank, on the caller's allocator
// where it returns a container, and refuses to look up a subaccount.
TEST_F(AccountTree, TheNullAccountAnswersBlank)
{
    const auto& null = bc::Account::Blank();
    EXPECT_EQ(&null, &bc::Account::Null());
    EXPECT_FALSE(null.IsValid());
    EXPECT_TRUE(null.AccountID().empty());
    EXPECT_TRUE(null.NymID().empty());
    EXPECT_EQ(null.Target(), bc::Target{Type{}});
    EXPECT_EQ(&null.Parent(), &bc::Wallet::Blank());
    EXPECT_EQ(null.Internal(), bc::internal::Account::Null());
    EXPECT_FALSE(null.Internal()->CanSpend());

    auto resource = test::CountingResource{};
    const auto alloc = util::alloc::Strategy{&resource, &resource};
    const auto all = null.GetSubaccounts(alloc);
    const auto hd = null.GetSubaccounts(bc::SubaccountType::HD, alloc);
    EXPECT_TRUE(all.empty());
    EXPECT_TRUE(hd.empty());
    EXPECT_EQ(all.get_allocator().resource(), &resource);
    EXPECT_EQ(hd.get_allocator().resource(), &resource);

    const auto address =
        null.GetDepositAddress(bc::AddressStyle::P2PKH, reason, alloc);
    EXPECT_TRUE(address.empty());
    EXPECT_EQ(address.get_allocator().resource(), &resource);
    EXPECT_FALSE(null.GetNextChangeKey(reason).IsValid());
    EXPECT_FALSE(null.Internal()->GetNextDepositKey(reason).IsValid());

    const auto id = factory->AccountIDFromPreimage(
        std::string_view{"any"},
        base::identifier::AccountSubtype::blockchain_subaccount);
    EXPECT_THROW(
        {
            try {
                static_cast<void>(null.Subaccount(id));
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "subaccount does not exist");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(bc::internal::Account::Null()
                     ->AddHD(
                         crypto::hd::Path::Null(), bc::HDProtocol::BIP44,
                         crypto::asymmetric::Algorithm::Secp256k1, reason)
                     .IsValid());
}

// The null wallet holds no account: every nym's account is the null one.
TEST_F(AccountTree, TheNullWalletHoldsNoAccount)
{
    const auto& null = bc::Wallet::Blank();
    EXPECT_EQ(&null, &bc::Wallet::Null());
    EXPECT_FALSE(null.IsValid());
    EXPECT_EQ(null.Chain(), Type{});
    EXPECT_FALSE(null.Account(alice).IsValid());
    EXPECT_EQ(&null.Parent(), &api::session::crypto::Blockchain::Null());

    auto resource = test::CountingResource{};
    const auto accounts =
        null.Internal()->Get(util::alloc::Strategy{&resource, &resource});
    EXPECT_TRUE(accounts.empty());
    EXPECT_EQ(accounts.get_allocator().resource(), &resource);
}

// A handle forwards to its account while it lives, copies and moves share
// it, and every handle answers as the null account once it is gone.
TEST_F(AccountTree, HandlesAnswerAsTheNullAccountOnceItIsGone)
{
    const auto id =
        bc::internal::Account::GetID(*factory, alice, Type::Bitcoin);
    auto imp = std::make_shared<LiveAccount>(id, alice);
    auto handle = bc::Account{imp};
    const auto copy = handle;
    auto moved = bc::Account{bc::Account{imp}};
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(copy.AccountID(), id);
    EXPECT_EQ(moved.NymID(), alice);
    EXPECT_EQ(moved.Target(), bc::Target{Type::Bitcoin});
    EXPECT_EQ(handle.Internal().get(), imp.get());

    imp.reset();

    for (const auto* h :
         std::initializer_list<const bc::Account*>{&handle, &copy, &moved}) {
        EXPECT_FALSE(h->IsValid());
        EXPECT_TRUE(h->AccountID().empty());
        EXPECT_TRUE(h->NymID().empty());
        EXPECT_EQ(h->Internal(), bc::internal::Account::Null());
    }
}

TEST_F(AccountTree, WalletHandlesAnswerAsTheNullWalletOnceItIsGone)
{
    auto imp = std::make_shared<LiveWallet>();
    const auto handle = bc::Wallet{imp};
    const auto copy = handle;
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(handle.Chain(), Type::Litecoin);

    imp.reset();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(copy.Chain(), Type{});
    EXPECT_EQ(handle.Internal(), bc::internal::Wallet::Null());
}

// A handle is only ever made over a live object.
TEST_F(AccountTree, HandlesOverNothingEndTheProcess)
{
    EXPECT_DEATH(
        static_cast<void>(
            bc::Account{std::shared_ptr<bc::internal::Account>{}}),
        "assertion failure");
    EXPECT_DEATH(
        static_cast<void>(bc::Wallet{std::shared_ptr<bc::internal::Wallet>{}}),
        "assertion failure");
}

// The account id is the identifier digest of the nym id's hash bytes
// followed by the chain as 4 little-endian bytes: the same in any factory,
// different for another chain or another nym.
TEST_F(AccountTree, AccountIdsArePerNymAndChain)
{
    const auto id =
        bc::internal::Account::GetID(*factory, alice, Type::Bitcoin);
    const auto chain = static_cast<std::uint32_t>(Type::Bitcoin);
    auto preimage = std::string{alice.Bytes()};

    for (auto shift = 0U; shift < 32U; shift += 8U) {
        preimage.push_back(static_cast<char>((chain >> shift) & 0xffU));
    }

    EXPECT_EQ(
        id,
        factory->AccountIDFromPreimage(
            preimage, base::identifier::AccountSubtype::blockchain_account));
    EXPECT_EQ(
        id.Subtype(), base::identifier::AccountSubtype::blockchain_account);

    const auto other = factory::FactoryAPI(crypto);
    EXPECT_EQ(bc::internal::Account::GetID(*other, alice, Type::Bitcoin), id);
    EXPECT_NE(
        bc::internal::Account::GetID(*factory, alice, Type::Bitcoin_testnet3),
        id);
    EXPECT_NE(bc::internal::Account::GetID(*factory, bob, Type::Bitcoin), id);
}
}  // namespace
