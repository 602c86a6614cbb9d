#pragma once

// A session block-chain crypto service for output tests: it holds the
// wallet elements the test gives it, answers owners and channel contacts
// from tables, and records confirmations.

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"

namespace lumvex::test
{
class FakeElement final : public blockchain::crypto::internal::Element
{
public:
    blockchain::crypto::Key key_;
    std::string public_key_;
    std::string pubkey_hash_;
    std::string label_;

    auto IsValid() const noexcept -> bool final { return true; }
    auto KeyID() const noexcept -> blockchain::crypto::Key final
    {
        return key_;
    }
    auto Label(util::alloc::Default alloc) const noexcept
        -> std::pmr::string final
    {
        return std::pmr::string{label_, alloc};
    }
    auto PubkeyHash(util::alloc::Default alloc) const noexcept
        -> base::ByteArray final
    {
        return base::ByteArray{std::string_view{pubkey_hash_}, alloc};
    }
    auto PublicKey() const noexcept -> std::string final { return public_key_; }
    // Answers made of keys and records: never asked of a scanned element.
    auto Key() const noexcept -> const EC& final { std::abort(); }
    auto PrivateKey(const PasswordPrompt&) const noexcept -> EC final
    {
        std::abort();
    }
    auto Serialize(bool) const noexcept -> protobuf::BlockchainAddress final
    {
        std::abort();
    }
    auto SetPrivateKey(const EC&) const noexcept -> EC final { std::abort(); }

    FakeElement(
        blockchain::crypto::Key key,
        std::string publicKey,
        std::string pubkeyHash,
        std::string label = {})
        : key_(std::move(key))
        , public_key_(std::move(publicKey))
        , pubkey_hash_(std::move(pubkeyHash))
        , label_(std::move(label))
    {
    }
};

class FakeCrypto final : public api::session::crypto::internal::Blockchain
{
public:
    using Element = blockchain::crypto::Element;

    std::map<blockchain::crypto::Key, std::shared_ptr<FakeElement>> elements_{};
    std::map<blockchain::crypto::Key, base::identifier::Nym> owners_{};
    std::map<
        blockchain::crypto::Key,
        std::pair<base::Identifier, base::Identifier>>
        channels_{};
    // The crypto API the service answers with; unset, asking for it ends
    // the process, as the blank service does.
    const api::Crypto* api_{nullptr};
    bool refuse_confirm_{false};
    mutable std::mutex lock_{};
    mutable std::vector<blockchain::crypto::Key> confirmed_{};

    auto Add(std::shared_ptr<FakeElement> element) -> void
    {
        elements_.emplace(element->key_, std::move(element));
    }
    auto API() const noexcept -> const api::Crypto& final
    {
        if (nullptr == api_) { return Blockchain::API(); }

        return *api_;
    }
    auto Confirm(const Key& key, const Txid&) const noexcept -> bool final
    {
        if (refuse_confirm_) { return false; }

        auto lock = std::lock_guard{lock_};
        confirmed_.emplace_back(key);

        return true;
    }
    auto GetKey(const Key& key) const noexcept(false) -> Element final
    {
        if (auto i = elements_.find(key); elements_.end() != i) {
            return Element{i->second};
        }

        throw std::out_of_range{"unknown key"};
    }
    auto IndexItem(std::string_view bytes) const noexcept -> std::uint64_t final
    {
        return bytes.size() * 1000u + static_cast<unsigned char>(bytes.front());
    }
    auto Owner(const Key& key) const noexcept -> const Nym& final
    {
        if (auto i = owners_.find(key); owners_.end() != i) {
            return i->second;
        }

        return Nym::Null();
    }
    auto RecipientContact(const Key& key) const noexcept
        -> base::Identifier final
    {
        if (auto i = channels_.find(key); channels_.end() != i) {
            return i->second.second;
        }

        return base::Identifier{};
    }
    auto SenderContact(const Key& key) const noexcept -> base::Identifier final
    {
        if (auto i = channels_.find(key); channels_.end() != i) {
            return i->second.first;
        }

        return base::Identifier{};
    }
};
}  // namespace lumvex::test
