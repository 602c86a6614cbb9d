#include "lumvex/v2/blockchain/crypto/subaccount/ImportedPrivate.hpp"

#include <lumvex/protobuf/BlockchainAccountData.pb.h>
#include <lumvex/protobuf/BlockchainImportedAccountData.pb.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/crypto/Deterministic.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Notification.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
constexpr auto subchains_ = std::array{Subchain::None};

auto imported_version() noexcept(false) -> VersionNumber
{
    return protobuf::highest_defined_version(
        protobuf::BlockchainImportedAccountDataAllowedBlockchainAccountData(),
        "BlockchainImportedAccountData");
}
}  // namespace

ImportedPrivate::ImportedPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    base::identifier::Account id,
    base::Identifier source,
    std::string_view sourceName,
    std::string_view displayName,
    lumvex::crypto::asymmetric::Algorithm algorithm) noexcept(false)
    : SubaccountPrivate(
          api,
          parent,
          SubaccountType::Imported,
          algorithm,
          std::move(id),
          std::move(source),
          sourceName,
          displayName,
          BirthDateMap{{Subchain::None, 0}})
    , element_()
    , progress_()
{
}

ImportedPrivate::ImportedPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    base::identifier::Account id,
    const protobuf::BlockchainImportedAccountData& record,
    base::Identifier source,
    std::string_view sourceName,
    std::string_view displayName) noexcept(false)
    : SubaccountPrivate(
          api,
          parent,
          SubaccountType::Imported,
          std::move(id),
          std::move(source),
          sourceName,
          displayName,
          0,
          subchains_,
          record.common())
    , element_()
    , progress_()
{
}

auto ImportedPrivate::AllowedSubchains() const noexcept
    -> std::set<crypto::Subchain>
{
    static const auto allowed =
        std::set<crypto::Subchain>{subchains_.begin(), subchains_.end()};

    return allowed;
}

auto ImportedPrivate::AsDeterministic() const noexcept
    -> const internal::Deterministic&
{
    return *internal::Deterministic::Null();
}

auto ImportedPrivate::AsDeterministic() noexcept -> internal::Deterministic&
{
    return *internal::Deterministic::Null();
}

auto ImportedPrivate::AsNotification() const noexcept
    -> const internal::Notification&
{
    return *internal::Notification::Null();
}

auto ImportedPrivate::AsNotification() noexcept -> internal::Notification&
{
    return *internal::Notification::Null();
}

auto ImportedPrivate::BalanceElement(crypto::Subchain type, Index index) const
    noexcept(false) -> std::shared_ptr<const internal::Element>
{
    check(type, index);

    return element_;
}

auto ImportedPrivate::check(crypto::Subchain type, Index index) const
    noexcept(false) -> void
{
    if (Subchain::None != type) {
        throw std::runtime_error{
            "invalid subchain " + std::string{print(type)}};
    }

    if (0U != index) {
        throw std::runtime_error{"invalid index " + std::to_string(index)};
    }
}

auto ImportedPrivate::Init(bool) noexcept -> void
{
    util::LogAbort()(LVX_LOC)("must pass in an element when initializating")
        .Abort();
}

auto ImportedPrivate::Init(
    std::shared_ptr<internal::Element> element,
    bool existing) noexcept -> void
{
    SubaccountPrivate::Init(existing);

    if (false == static_cast<bool>(element)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    element_ = std::move(element);
}

auto ImportedPrivate::mutable_element(
    const rLock&,
    crypto::Subchain type,
    Index index) noexcept(false) -> internal::Element&
{
    check(type, index);

    return *element_;
}

auto ImportedPrivate::PrivateKey(
    const internal::Element& element,
    crypto::Subchain,
    Index,
    const PasswordPrompt&) const noexcept -> EC
{
    return element.Key();
}

auto ImportedPrivate::ScanProgress(crypto::Subchain type) const noexcept
    -> block::Position
{
    static const auto blank = block::Position{};

    if (Subchain::None != type) { return blank; }

    auto lock = rLock{lock_};

    return progress_;
}

auto ImportedPrivate::serialize_imported(
    const rLock& lock,
    protobuf::BlockchainImportedAccountData& out) const noexcept(false) -> void
{
    out.set_version(imported_version());
    *out.mutable_common() = serialize_common(lock);
    *out.mutable_key() = element_->Serialize(true);
}

auto ImportedPrivate::SetScanProgress(
    const block::Position& progress,
    crypto::Subchain type) noexcept -> void
{
    if (Subchain::None != type) { return; }

    auto lock = rLock{lock_};
    progress_ = progress;
}

ImportedPrivate::~ImportedPrivate() = default;
}  // namespace lumvex::blockchain::crypto
