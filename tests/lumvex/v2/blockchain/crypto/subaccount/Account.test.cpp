// Block-chain accounts and chain wallets over a test client session: the
// account id and its registration, one subaccount per path, deposit keys
// only from HD subaccounts, subaccount lookups, one account per nym, and
// the spendability announcement.

#define LUMVEX_TEST_FAKE_CLIENT

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Notifications.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/client/Contacts.internal.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/blockchain/crypto/Wallet.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/network/ZeroMQ.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Network.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.factory.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Wallet.internal.hpp"
#include "test/zeromq/Fixture.hpp"
#include "test/zeromq/Inbox.hpp"

namespace
{
using namespace lumvex;
using namespace std::literals;
namespace bc = blockchain::crypto;
using blockchain::Type;
using AccountID = base::identifier::Account;
using Nym = base::identifier::Nym;

constexpr auto hardened = crypto::hd::Index{0x80000000U};
constexpr auto words_ =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon about"sv;

// The session's block-chain service as far as accounts use it: it records
// the accounts and subaccounts that register and accepts them all.
class Registry final : public api::session::crypto::internal::Blockchain
{
public:
    mutable std::mutex lock_;
    mutable std::vector<std::tuple<Type, Nym, AccountID>> accounts_;
    mutable std::vector<AccountID> subaccounts_;

    auto RegisterAccount(Chain chain, const Nym& owner, const AccountID& id)
        const noexcept -> bool final
    {
        auto lock = std::lock_guard{lock_};
        accounts_.emplace_back(chain, owner, id);

        return true;
    }
    auto RegisterSubaccount(
        SubaccountType,
        Chain,
        const Nym&,
        const AccountID&,
        const AccountID& subaccount) const noexcept -> bool final
    {
        auto lock = std::lock_guard{lock_};
        subaccounts_.emplace_back(subaccount);

        return true;
    }
};

// A contact book in which every payment code has a contact of its own.
class CodeContacts final : public api::session::client::internal::Contacts
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> api::session::client::internal::Contacts* final
    {
        return util::pmr::construct<CodeContacts>(alloc, *this, alloc);
    }
    [[nodiscard]] auto PaymentCodeToContact(
        const base::PaymentCode& code,
        contract::unittype::UnitType) const noexcept -> base::Identifier final
    {
        return code.ID();
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit CodeContacts(allocator_type alloc)
        : api::session::client::internal::Contacts(alloc)
    {
    }
    CodeContacts(const CodeContacts& rhs, allocator_type alloc)
        : api::session::client::internal::Contacts(rhs, alloc)
    {
    }
};

class AccountOnChain : public network::zeromq::test::ContextFixture
{
protected:
    test::FakeClient client_{};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    std::shared_ptr<Registry> registry_{std::make_shared<Registry>()};
    api::session::crypto::Blockchain service_{registry_};
    std::optional<PasswordPrompt> reason_{};
    base::identifier::HDSeed seed_{};
    Nym nym_{};
    util::alloc::Strategy alloc_{};

    auto api() const -> const api::session::Client&
    {
        return client_.AsClientPublic();
    }
    auto factory() -> const api::internal::Factory&
    {
        return client_.Session().ContextFactory();
    }

    auto SetUp() -> void override
    {
        client_.Session().StartKeyServices(zmq_);
        reason_.emplace(client_.Session().Prompt("accounts"));
        nym_ = factory().NymIDFromPreimage("account nym"sv);
        const auto seed = api().Crypto().Seed().ImportWords(
            lumvex::factory::Secret(words_, true),
            lumvex::factory::Secret(""sv, true), crypto::hd::seed::Style::BIP39,
            crypto::hd::seed::Language::en, *reason_, "accounts", {});
        ASSERT_TRUE(seed.IsValid());
        seed_ = seed.ID();
    }

    auto wallet(Type chain) -> std::shared_ptr<bc::internal::Wallet>
    {
        return lumvex::factory::BlockchainWalletKeys(
            api(), api().Contacts(), service_, chain);
    }

    auto path(std::vector<crypto::hd::Index> children) -> crypto::hd::Path
    {
        return lumvex::factory::HDPath(
            seed_, crypto::hd::Algorithm::bip32, children, alloc_);
    }

    auto text(const base::Identifier& id) -> std::string
    {
        return id.AsBase58(api().Crypto());
    }
};

// The account of a nym on a chain has the id GetID gives in any session,
// registers it once, and a wallet keeps one account per nym.
TEST_F(AccountOnChain, OneAccountPerNymWithAStableId)
{
    const auto bitcoin = wallet(Type::Bitcoin);
    ASSERT_TRUE(bitcoin->IsValid());
    EXPECT_EQ(bitcoin->Chain(), Type::Bitcoin);
    EXPECT_EQ(&bitcoin->Parent(), &service_);
    EXPECT_TRUE(bitcoin->Get({}).empty());

    const auto account = bitcoin->Account(nym_);
    ASSERT_TRUE(account.IsValid());
    const auto expected =
        bc::internal::Account::GetID(factory(), nym_, Type::Bitcoin);
    EXPECT_EQ(account.AccountID(), expected);
    EXPECT_EQ(account.NymID(), nym_);
    EXPECT_EQ(account.Target(), bc::Target{Type::Bitcoin});
    EXPECT_EQ(account.Parent().Chain(), Type::Bitcoin);
    EXPECT_EQ(bitcoin->Account(nym_).Internal(), account.Internal());
    ASSERT_EQ(registry_->accounts_.size(), 1U);
    EXPECT_EQ(
        registry_->accounts_.front(),
        std::make_tuple(Type::Bitcoin, nym_, expected));

    const auto other = factory().NymIDFromPreimage("another nym"sv);
    static_cast<void>(bitcoin->Account(other));
    const auto all = bitcoin->Get({});
    ASSERT_EQ(all.size(), 2U);
    EXPECT_LT(all[0].NymID(), all[1].NymID());

    const auto litecoin = wallet(Type::Litecoin);
    EXPECT_NE(litecoin->Account(nym_).AccountID(), expected);
}

// Adding an EVM subaccount for a path the account holds gives the one it
// has; an account without HD subaccounts hands out no deposit key.
TEST_F(AccountOnChain, OneSubaccountPerPathAndNoDepositKeyWithoutHD)
{
    const auto ethereum = wallet(Type::Ethereum);
    const auto at = path({44U | hardened, 60U | hardened, 0U | hardened});
    const auto first = ethereum->AddEVM(
        nym_, at, bc::HDProtocol::BIP44,
        crypto::asymmetric::Algorithm::Secp256k1, *reason_);
    ASSERT_TRUE(first.IsValid());
    const auto second = ethereum->AddEVM(
        nym_, at, bc::HDProtocol::BIP44,
        crypto::asymmetric::Algorithm::Secp256k1, *reason_);
    EXPECT_EQ(second.ID(), first.ID());
    EXPECT_EQ(
        first.ID(), factory().AccountID(
                        contract::UnitToClaim(
                            blockchain::blockchain_to_unit(Type::Ethereum)),
                        at));

    const auto account = ethereum->Account(nym_);
    EXPECT_EQ(account.GetSubaccounts({}).size(), 1U);
    EXPECT_EQ(
        account.GetSubaccounts(bc::SubaccountType::Imported, {}).size(), 1U);
    EXPECT_TRUE(account.GetSubaccounts(bc::SubaccountType::HD, {}).empty());
    EXPECT_EQ(account.Subaccount(first.ID()).ID(), first.ID());
    EXPECT_TRUE(account.GetDepositAddress(bc::AddressStyle::Ethereum, *reason_)
                    .empty());

    try {
        static_cast<void>(account.Internal()->GetNextDepositKey(*reason_));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No available element for selected subchain");
    }
}

// Adding an HD subaccount twice makes one and stores nothing new; deposit
// and change keys come from BIP-44 subaccounts first, else from any HD one.
TEST_F(AccountOnChain, DepositKeysComeFromBip44First)
{
    using Protocol = bc::HDProtocol;
    const auto bitcoin = wallet(Type::Bitcoin);
    const auto add = [&](Protocol standard, std::vector<crypto::hd::Index> at) {
        return bitcoin->AddHD(
            nym_, path(std::move(at)), standard,
            crypto::asymmetric::Algorithm::Secp256k1, *reason_);
    };
    const auto bip32 = add(Protocol::BIP32, {0U | hardened});
    ASSERT_TRUE(bip32.IsValid());
    const auto stored = client_.Session().Store().Stored();
    EXPECT_EQ(add(Protocol::BIP32, {0U | hardened}).ID(), bip32.ID());
    EXPECT_EQ(client_.Session().Store().Stored(), stored);

    const auto account = bitcoin->Account(nym_);
    const auto deposit = [&] {
        return account.Internal()->GetNextDepositKey(*reason_).KeyID();
    };
    // With only a BIP-32 subaccount, that one serves.
    EXPECT_EQ(deposit().Account(), bip32.ID());

    const auto bip44 =
        add(Protocol::BIP44, {44U | hardened, 0U | hardened, 0U | hardened});
    ASSERT_TRUE(bip44.IsValid());
    EXPECT_EQ(account.GetSubaccounts(bc::SubaccountType::HD, {}).size(), 2U);

    for (auto i = 0; i < 3; ++i) {
        const auto key = deposit();
        EXPECT_EQ(key.Account(), bip44.ID());
        EXPECT_EQ(key.Subchain(), bc::Subchain::External);
    }

    const auto change = account.GetNextChangeKey(*reason_).KeyID();
    EXPECT_EQ(change.Account(), bip44.ID());
    EXPECT_EQ(change.Subchain(), bc::Subchain::Internal);
}

// A channel between two payment codes is filed under the local code's nym,
// is made once for the pair, and counts among the codes that have seen no
// notification.
TEST_F(AccountOnChain, OneChannelPerPairUnderTheLocalCodesNym)
{
    client_.UseContacts(
        util::pmr::unique_ptr<api::session::client::internal::Contacts>{
            util::pmr::construct<CodeContacts>({}, util::alloc::Default{})});
    const auto seed = api().Crypto().Seed().Load(seed_);
    const auto code = [&](crypto::hd::Index index) {
        return client_.Session().SessionFactory().PaymentCode(
            seed, index, Type::Bitcoin, 3, false, 0, 0, *reason_, alloc_);
    };
    const auto local = code(0);
    const auto remote = code(1);
    ASSERT_TRUE(local.IsValid());
    ASSERT_TRUE(remote.IsValid());

    const auto bitcoin = wallet(Type::Bitcoin);
    const auto first = bitcoin->AddPaymentCode(local, remote, 0, *reason_);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.Type(), bc::SubaccountType::PaymentCode);
    EXPECT_EQ(
        bitcoin->AddPaymentCode(local, remote, 0, *reason_).ID(), first.ID());

    const auto account = bitcoin->Account(local.ID());
    EXPECT_EQ(
        account.GetSubaccounts(bc::SubaccountType::PaymentCode, {}).size(), 1U);
    EXPECT_TRUE(bitcoin->Account(nym_)
                    .GetSubaccounts(bc::SubaccountType::PaymentCode, {})
                    .empty());

    auto status = bc::Notifications{};
    account.Internal()->Get(status);
    EXPECT_TRUE(status.incoming_.empty());
    EXPECT_TRUE(status.outgoing_.empty());
    EXPECT_EQ(status.neither_.size(), 1U);
    EXPECT_EQ(status.neither_.count(remote), 1U);
}

// A subaccount the account does not hold is not found, by its id's text.
TEST_F(AccountOnChain, UnknownSubaccountsAreNotFound)
{
    const auto bitcoin = wallet(Type::Bitcoin);
    const auto account = bitcoin->Account(nym_);
    const auto id = factory().AccountIDFromPreimage(
        "someone else's"sv,
        base::identifier::AccountSubtype::blockchain_subaccount);

    try {
        static_cast<void>(account.Subaccount(id));
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string{e.what()}, "account " + text(id) + " not found");
    }
}

// An account loaded with an id storage holds no record for logs it and
// keeps going.
TEST_F(AccountOnChain, MissingRecordsAreSkipped)
{
    const auto id = factory().AccountIDFromPreimage(
        "never stored"sv,
        base::identifier::AccountSubtype::blockchain_subaccount);
    const auto ids = std::array{id};
    const auto bitcoin = wallet(Type::Bitcoin);
    ::testing::internal::CaptureStderr();
    const auto account = lumvex::factory::BlockchainAccountKeys(
        api(), api().Contacts(), bc::Wallet{bitcoin}, nym_, ids, ids, {},
        *reason_);
    const auto log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(account);
    EXPECT_NE(
        log.find("failed to load serialized subaccount " + text(id)),
        std::string::npos);
    EXPECT_TRUE(account->GetSubaccounts({}).empty());
}
}  // namespace

namespace
{
// A session network whose ZeroMQ context is the test's.
class ZeroMQOf final : public api::network::internal::ZeroMQ
{
public:
    auto Context() const noexcept -> const network::zeromq::Context& final
    {
        return context_;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit ZeroMQOf(const network::zeromq::Context& context)
        : api::network::internal::ZeroMQ(util::alloc::Default{})
        , context_(context)
    {
    }

private:
    const network::zeromq::Context& context_;
};

class NetworkOf final : public api::session::internal::Network
{
public:
    auto ZeroMQ() const noexcept -> const api::network::ZeroMQ& final
    {
        return zmq_;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit NetworkOf(const network::zeromq::Context& context)
        : api::session::internal::Network(util::alloc::Default{})
        , zmq_(
              util::pmr::unique_ptr<api::network::internal::ZeroMQ>{
                  util::pmr::construct<ZeroMQOf>({}, context)},
              {})
    {
    }

private:
    api::network::ZeroMQ zmq_;
};

// Setting the spendability changes CanSpend at once and announces it to the
// session's block-chain network in one six-frame message: delimiter, 146,
// the chain, the nym and account id records, and the flag.
TEST_F(AccountOnChain, SpendabilityIsAnnouncedInSixFrames)
{
    const auto network = api::session::Network{
        util::pmr::unique_ptr<api::internal::Network>{
            util::pmr::construct<NetworkOf>({}, zmq_)},
        {}};
    client_.UseNetwork(&network);
    auto inbox = network::zeromq::test::Inbox{};
    auto pull =
        util::Pimpl<network::zeromq::socket::Pull>{zmq_.Internal().PullSocket(
            *inbox.callback_, network::zeromq::socket::Direction::Bind,
            "spendability")};
    ASSERT_TRUE(pull->Start(client_.Endpoints().BlockchainNetworkPull()));
    const auto bitcoin = wallet(Type::Bitcoin);
    auto account = bitcoin->Account(nym_);
    ASSERT_FALSE(account.Internal()->CanSpend());

    for (const auto value : {true, false}) {
        account.Internal()->SetSpendability(value);
        EXPECT_EQ(account.Internal()->CanSpend(), value);

        ASSERT_TRUE(inbox.wait(1));
        const auto heard = inbox.take();
        ASSERT_EQ(heard.size(), 1U);
        const auto frames = heard.front().get();
        ASSERT_EQ(frames.size(), 6U);
        EXPECT_EQ(frames[0].size(), 0U);
        EXPECT_EQ(
            frames[1].As<std::uint16_t>(),
            static_cast<std::uint16_t>(
                util::WorkType::BlockchainAccountSpendability));
        EXPECT_EQ(
            frames[2].As<std::uint32_t>(),
            static_cast<std::uint32_t>(Type::Bitcoin));
        EXPECT_EQ(api().Factory().NymIDFromProtobuf(frames[3].Bytes()), nym_);
        EXPECT_EQ(
            api().Factory().AccountIDFromProtobuf(frames[4].Bytes()),
            account.AccountID());
        ASSERT_EQ(frames[5].size(), 1U);
        EXPECT_EQ(frames[5].As<std::uint8_t>(), value ? 1U : 0U);
    }

    pull->Close();
    client_.UseNetwork(nullptr);
}
}  // namespace
