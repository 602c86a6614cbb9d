// EVM subaccounts over a session's seed service: the key at the account path
// / 0 / 0, the single element on subchain None, the nonces, transactions and
// balance, and their record read back.

#include <gtest/gtest.h>
#include <lumvex/protobuf/BlockchainAccountData.pb.h>
#include <lumvex/protobuf/BlockchainEthereumAccountData.pb.h>
#include <lumvex/protobuf/BlockchainImportedAccountData.pb.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/crypto/EVM.factory.hpp"
#include "lumvex/v2/blockchain/crypto/EVM.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "test/zeromq/Fixture.hpp"

namespace
{
using namespace lumvex;
using namespace std::literals;
namespace bc = blockchain::crypto;
using blockchain::Type;
using Hash = blockchain::transaction::Hash;
using Nonces = std::set<std::uint64_t>;

constexpr auto hardened = crypto::hd::Index{0x80000000U};
// The twelve-word BIP-39 sentence of sixteen zero bytes.
constexpr auto words_ =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon about"sv;

// The parent an EVM subaccount reads its nym and chain from.
class EthereumAccount final : public bc::internal::Account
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
        return bc::Target{Type::Ethereum};
    }

    EthereumAccount(base::identifier::Account id, base::identifier::Nym nym)
        : id_(std::move(id))
        , nym_(std::move(nym))
    {
    }

private:
    base::identifier::Account id_;
    base::identifier::Nym nym_;
};

class EVMSubaccount : public network::zeromq::test::ContextFixture
{
protected:
    test::FakeSession session_{};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    const PasswordPrompt reason_{session_.Prompt("evm subaccount")};
    const api::Session& api_{session_.Self()};
    std::shared_ptr<EthereumAccount> account_{};
    std::optional<bc::Account> parent_{};
    util::alloc::Strategy alloc_{};
    std::optional<crypto::hd::Path> path_{};
    base::identifier::HDSeed seed_{};

    auto SetUp() -> void override
    {
        session_.StartKeyServices(zmq_);
        const auto& factory = session_.ContextFactory();
        account_ = std::make_shared<EthereumAccount>(
            factory.AccountIDFromPreimage(
                "ethereum account"sv,
                base::identifier::AccountSubtype::blockchain_account),
            factory.NymIDFromPreimage("evm nym"sv));
        parent_.emplace(account_);
        const auto seed = api_.Crypto().Seed().ImportWords(
            lumvex::factory::Secret(words_, true),
            lumvex::factory::Secret(""sv, true), crypto::hd::seed::Style::BIP39,
            crypto::hd::seed::Language::en, reason_, "evm", {});
        ASSERT_TRUE(seed.IsValid());
        seed_ = seed.ID();
        const auto children =
            std::array{44U | hardened, 60U | hardened, 0U | hardened};
        path_.emplace(lumvex::factory::HDPath(
            seed_, crypto::hd::Algorithm::bip32, children, alloc_));
    }

    auto make() const -> std::shared_ptr<bc::internal::Subaccount>
    {
        return lumvex::factory::BlockchainEthereumSubaccount(
            api_, *parent_, id(), *path_, bc::HDProtocol::BIP44,
            crypto::asymmetric::Algorithm::Secp256k1, reason_);
    }

    auto id() const -> base::identifier::Account
    {
        return session_.ContextFactory().AccountID(
            contract::UnitToClaim(
                blockchain::blockchain_to_unit(Type::Ethereum)),
            *path_);
    }

    static auto evm(const std::shared_ptr<bc::internal::Subaccount>& node)
        -> bc::internal::EVM&
    {
        auto* out = dynamic_cast<bc::internal::EVM*>(node.get());
        EXPECT_NE(out, nullptr);

        return *out;
    }

    static auto txid(char c) -> Hash
    {
        return Hash{ReadView{std::string(32U, c)}};
    }

    // The record of a subaccount with this next nonce and these known
    // outgoing nonces, its key taken from node.
    auto record(
        const bc::internal::Subaccount& node,
        std::int64_t next,
        const std::vector<std::int64_t>& known) const
        -> protobuf::BlockchainEthereumAccountData
    {
        auto out = protobuf::BlockchainEthereumAccountData{};
        out.set_version(1);
        auto& imported = *out.mutable_imported();
        imported.set_version(1);
        auto& common = *imported.mutable_common();
        common.set_version(1);
        common.set_id(id().AsBase58(api_.Crypto()));
        common.set_chain(
            static_cast<protobuf::ContactItemType>(contract::UnitToClaim(
                blockchain::blockchain_to_unit(Type::Ethereum))));
        common.set_key_type(static_cast<std::uint32_t>(
            crypto::asymmetric::Algorithm::Secp256k1));
        *imported.mutable_key() =
            node.BalanceElement(bc::Subchain::None, 0)->Serialize(true);
        out.set_balance("0x2a");
        out.set_next_nonce(next);

        for (const auto nonce : known) { out.add_known_outgoing(nonce); }

        out.add_incoming_txid(std::string(32U, 'i'));
        out.add_outgoing_txid(std::string(32U, 'o'));
        path_->Internal().Serialize(
            protobuf::BlockchainEthereumAccountDataAllowedHDPath(), 1,
            "BlockchainEVMAccountData", *out.mutable_path());
        out.set_standard(static_cast<std::uint32_t>(bc::HDProtocol::BIP44));

        return out;
    }
};

// The key is the seed's key at m/44'/60'/0'/0/0, the subaccount's only
// element, and keeps its private part.
TEST_F(EVMSubaccount, TheKeyIsTheSeedsKeyBelowTheAccountPath)
{
    const auto node = make();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Type(), bc::SubaccountType::Imported);
    EXPECT_EQ(node->ID(), id());
    EXPECT_EQ(node->AllowedSubchains(), std::set{bc::Subchain::None});
    EXPECT_EQ(node->Self().ID(), id());

    const auto seed = api_.Crypto().Seed().Load(seed_);
    const auto children =
        std::array{44U | hardened, 60U | hardened, 0U | hardened, 0U, 0U};
    const auto expected = seed.DeriveKey(
        api_,
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Secp256k1, 0),
        crypto::hd::Algorithm::bip32, children, reason_);
    ASSERT_TRUE(expected.IsValid());
    const auto element = node->BalanceElement(bc::Subchain::None, 0);
    EXPECT_EQ(
        element->Key().PublicKey(), expected.AsEllipticCurve().PublicKey());
    EXPECT_TRUE(element->Key().HasPrivate());
    EXPECT_TRUE(element->Serialize(true).key().has_encryptedkey());
}

// Only subchain None at index 0 holds an element; other places are refused
// by name.
TEST_F(EVMSubaccount, OnlyNoneZeroHoldsTheKey)
{
    const auto node = make();
    ASSERT_TRUE(node);
    struct Case
    {
        bc::Subchain subchain;
        crypto::hd::Index index;
        std::string_view error;
    };
    const auto cases = std::array{
        Case{bc::Subchain::None, 1U, "invalid index 1"},
        Case{bc::Subchain::External, 0U, "invalid subchain external"},
        Case{bc::Subchain::Internal, 0U, "invalid subchain internal"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            static_cast<void>(node->BalanceElement(c.subchain, c.index));
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string_view{e.what()}, c.error);
        }
    }

    auto progress =
        blockchain::block::Position{7, ReadView{std::string(32U, 'p')}};
    node->SetScanProgress(progress, bc::Subchain::External);
    EXPECT_EQ(node->ScanProgress(bc::Subchain::None).height_, -1);
    node->SetScanProgress(progress, bc::Subchain::None);
    EXPECT_EQ(node->ScanProgress(bc::Subchain::None), progress);
    EXPECT_EQ(node->ScanProgress(bc::Subchain::External).height_, -1);
}

// A new subaccount starts at nonce 0; a known outgoing nonce moves the next
// nonce past it, and the missing nonces are those below the next one that no
// known transaction took.
TEST_F(EVMSubaccount, NoncesFollowTheKnownOutgoingTransactions)
{
    const auto node = make();
    ASSERT_TRUE(node);
    auto& fresh = evm(node);
    EXPECT_EQ(fresh.NextOutgoing(), 0U);
    EXPECT_TRUE(fresh.MissingOutgoing().empty());
    EXPECT_EQ(fresh.Balance(), base::Amount{0});

    // The session's store here keeps no subaccount records: every save
    // fails, and what changed in memory stays.
    EXPECT_FALSE(fresh.AddOutgoing(base::Amount{5}, 7U, txid('a'), false));
    EXPECT_EQ(fresh.NextOutgoing(), 8U);
    const auto missing = fresh.MissingOutgoing();
    EXPECT_EQ(
        Nonces(missing.begin(), missing.end()), (Nonces{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fresh.Balance(), base::Amount{5});
    EXPECT_EQ(fresh.KnownOutgoing().count(txid('a')), 1U);
    const auto element = node->BalanceElement(bc::Subchain::None, 0);
    EXPECT_EQ(element->Unconfirmed({}).count(txid('a')), 1U);

    EXPECT_FALSE(fresh.AddOutgoing(3U, txid('b'), true));
    EXPECT_EQ(fresh.NextOutgoing(), 8U);
    EXPECT_EQ(element->Confirmed({}).count(txid('b')), 1U);

    struct Case
    {
        std::int64_t next;
        std::vector<std::int64_t> known;
        Nonces missing;
    };
    const auto cases = std::vector<Case>{
        {5, {0, 2}, {1, 3, 4}},
        {0, {}, {}},
        {3, {0, 1, 2}, {}},
        {2, {5}, {0, 1}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        const auto loaded = lumvex::factory::BlockchainEthereumSubaccount(
            api_, *parent_, id(), record(*node, c.next, c.known));
        ASSERT_TRUE(loaded);
        const auto got = evm(loaded).MissingOutgoing();
        EXPECT_EQ(Nonces(got.begin(), got.end()), c.missing);
        EXPECT_EQ(
            evm(loaded).NextOutgoing(), static_cast<std::uint64_t>(c.next));
    }
}

// A record read back gives its balance, transactions, key and name; a
// balance that is not a native amount reads as zero.
TEST_F(EVMSubaccount, RecordsReadBack)
{
    const auto node = make();
    ASSERT_TRUE(node);
    auto stored = record(*node, 5, {0, 2});
    const auto loaded = lumvex::factory::BlockchainEthereumSubaccount(
        api_, *parent_, id(), stored);
    ASSERT_TRUE(loaded);
    auto& evm = EVMSubaccount::evm(loaded);
    EXPECT_EQ(evm.Balance(), base::Amount{42});
    EXPECT_EQ(evm.KnownIncoming().count(txid('i')), 1U);
    EXPECT_EQ(evm.KnownOutgoing().count(txid('o')), 1U);
    EXPECT_EQ(loaded->DisplayName(), node->DisplayName());
    EXPECT_EQ(
        loaded->BalanceElement(bc::Subchain::None, 0)->Key().PublicKey(),
        node->BalanceElement(bc::Subchain::None, 0)->Key().PublicKey());

    stored.set_balance("not hex");
    const auto zero = lumvex::factory::BlockchainEthereumSubaccount(
        api_, *parent_, id(), stored);
    ASSERT_TRUE(zero);
    EXPECT_EQ(EVMSubaccount::evm(zero).Balance(), base::Amount{0});

    stored.mutable_imported()->clear_key();
    EXPECT_FALSE(lumvex::factory::BlockchainEthereumSubaccount(
        api_, *parent_, id(), stored));
}
}  // namespace
