#pragma once

// What the subaccount tests share: a session with its real seed and key
// services, a block-chain service that encodes addresses with the wallet's
// own codec and counts what subaccounts report to it, the vector mnemonic's
// seed, and the parent account the subaccounts belong to.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/HD.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/client/Contacts.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/Address.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/HDPrivate.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/PaymentCodePrivate.hpp"
#include "test/Hex.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::blockchain::crypto::test
{
using namespace std::literals;
using Time = std::chrono::
    time_point<std::chrono::system_clock, std::chrono::microseconds>;

// The parent account of the subaccounts under test: its chain, owner and id.
struct Parent
{
    static auto Get() -> Parent&
    {
        static auto parent = Parent{};

        return parent;
    }

    crypto::Target target_{blockchain::Type::Bitcoin};
    base::identifier::Nym nym_{};
    base::identifier::Account account_{};
};

// The parent account: answers its owner, id and chain from Parent, the
// null account's answers otherwise.
class FakeAccount final : public internal::Account
{
public:
    [[nodiscard]] auto AccountID() const noexcept
        -> const base::identifier::Account& final
    {
        return Parent::Get().account_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& final
    {
        return Parent::Get().nym_;
    }
    [[nodiscard]] auto Target() const noexcept -> crypto::Target final
    {
        return Parent::Get().target_;
    }
};

// The session's block-chain service as the subaccounts see it: real address
// text and key hashes, and a count of what they report.
class Service final : public api::session::crypto::internal::Blockchain
{
public:
    [[nodiscard]] auto EncodeAddress(
        crypto::AddressStyle style,
        Chain chain,
        const lumvex::crypto::asymmetric::key::EllipticCurve& key)
        const noexcept -> std::string final
    {
        return api::session::crypto::blockchain::encode_address(
            crypto_, style, chain, key);
    }
    auto KeyGenerated(
        const crypto::Target&,
        const Nym&,
        const AccountID&,
        SubaccountType,
        Subchain subchain) const noexcept -> void final
    {
        auto lock = std::lock_guard{lock_};
        notices_.emplace_back(subchain);
    }
    [[nodiscard]] auto PubkeyHash(Chain chain, std::string_view pubkey) const
        noexcept(false) -> base::ByteArray final
    {
        return api::session::crypto::blockchain::pubkey_hash(
            crypto_, chain, pubkey);
    }
    auto RegisterSubaccount(
        SubaccountType,
        Chain,
        const Nym&,
        const AccountID&,
        const AccountID&) const noexcept -> bool final
    {
        return true;
    }
    auto UpdateElement(
        std::span<const std::string_view> hashes,
        util::alloc::Strategy) const noexcept -> void final
    {
        auto lock = std::lock_guard{lock_};
        updates_.emplace_back(hashes.begin(), hashes.end());
    }

    auto Notices() const -> std::vector<Subchain>
    {
        auto lock = std::lock_guard{lock_};

        return notices_;
    }
    auto Updates() const -> std::vector<std::vector<std::string>>
    {
        auto lock = std::lock_guard{lock_};

        return updates_;
    }
    auto Clear() -> void
    {
        auto lock = std::lock_guard{lock_};
        notices_.clear();
        updates_.clear();
    }

    explicit Service(const api::Crypto& crypto) noexcept
        : crypto_(crypto)
    {
    }

private:
    const api::Crypto& crypto_;
    mutable std::mutex lock_;  // guards notices_ and updates_
    mutable std::vector<Subchain> notices_{};
    mutable std::vector<std::vector<std::string>> updates_{};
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

class SubaccountFixture : public network::zeromq::test::ContextFixture
{
public:
    // The twelve-word BIP-39 sentence of the BIP-49 and BIP-84 vectors.
    static constexpr auto words_ =
        "abandon abandon abandon abandon abandon abandon abandon abandon "
        "abandon abandon abandon about"sv;

    lumvex::test::FakeSession session_{};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    std::shared_ptr<Service> service_{};
    const PasswordPrompt reason_{session_.Prompt("subaccount tests")};
    const std::shared_ptr<internal::Account> account_{
        std::make_shared<FakeAccount>()};
    const crypto::Account parent_{account_};
    const api::session::client::Contacts contacts_{
        util::pmr::unique_ptr<api::session::client::internal::Contacts>{
            util::pmr::construct<CodeContacts>({}, util::alloc::Default{})},
        {}};

    auto api() const -> const api::Session& { return session_.Self(); }
    auto words_seed() const -> lumvex::crypto::hd::Seed
    {
        using namespace lumvex::crypto::hd::seed;

        return api().Crypto().Seed().ImportWords(
            api().Factory().SecretFromText(words_),
            api().Factory().SecretFromText(""sv), Style::BIP39, Language::en,
            reason_, "vector", {});
    }
    // The version-1 Bitcoin payment code at index 0 of the seed of words.
    auto payment_code(std::string_view words, std::string_view name) const
        -> base::PaymentCode
    {
        using namespace lumvex::crypto::hd::seed;
        const auto seed = api().Crypto().Seed().ImportWords(
            api().Factory().SecretFromText(words),
            api().Factory().SecretFromText(""), Style::BIP39, Language::en,
            reason_, name, {});
        auto alloc = util::alloc::Strategy{};

        return session_.SessionFactory().PaymentCode(
            seed, 0, blockchain::Type::Bitcoin, 1, false, 0, 0, reason_, alloc);
    }
    // A new channel from local to remote, each code its own contact.
    auto channel(
        const base::PaymentCode& local,
        const base::PaymentCode& remote) const
        -> std::shared_ptr<internal::Subaccount>
    {
        return lumvex::factory::BlockchainPCSubaccount(
            api(), contacts_, parent_,
            PaymentCodePrivate::GetID(
                api(), Parent::Get().target_, local, remote),
            local, remote, 0, reason_);
    }
    // The account path below the seed, each child hardened.
    auto path(
        const lumvex::crypto::hd::Seed& seed,
        std::initializer_list<lumvex::crypto::hd::Index> children) const
        -> lumvex::crypto::hd::Path
    {
        auto hardened = std::vector<lumvex::crypto::hd::Index>{};

        for (const auto child : children) {
            hardened.emplace_back(child | 0x80000000U);
        }

        auto alloc = util::alloc::Strategy{};

        return lumvex::factory::HDPath(
            seed.ID(), lumvex::crypto::hd::Algorithm::bip32, hardened, alloc);
    }
    auto new_hd(
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        std::string_view id = "hd subaccount") const
        -> std::shared_ptr<internal::Subaccount>
    {
        return lumvex::factory::BlockchainHDSubaccount(
            api(), parent_,
            api().Factory().AccountIDFromRandom(
                base::identifier::AccountSubtype::blockchain_subaccount),
            path, standard, lumvex::crypto::asymmetric::Algorithm::Secp256k1,
            reason_);
    }
    auto deterministic(const std::shared_ptr<internal::Subaccount>& in) const
        -> internal::Deterministic&
    {
        return in->AsDeterministic();
    }
    auto stored() const -> std::map<std::string, protobuf::HDAccount>
    {
        return session_.Store().HDAccounts();
    }

    SubaccountFixture()
    {
        session_.StartKeyServices(zmq_);
        service_ = std::make_shared<Service>(api().Crypto());
        session_.UseBlockchain(service_);
        Parent::Get() = Parent{};
    }
};
}  // namespace lumvex::blockchain::crypto::test
