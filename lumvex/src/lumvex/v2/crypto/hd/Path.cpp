#include "lumvex/crypto/hd/Path.hpp"

#include <lumvex/protobuf/HDPath.pb.h>
#include <lumvex/protobuf/Identifier.pb.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Factory.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/factory/PathAccountID.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"

namespace lumvex::crypto::hd::internal
{
namespace
{
constexpr auto maximum_depth_text_ = "maximum depth exceeded";

auto decode(const protobuf::HDPath& record) noexcept(false) -> Algorithm
{
    if (false == record.has_algorithm()) { return Algorithm::bip32; }

    const auto value = record.algorithm();
    const auto out = (value > 0xFFU)
                         ? std::nullopt
                         : decode_algorithm(static_cast<std::uint8_t>(value));

    if (false == out.has_value()) {
        throw std::invalid_argument{"undefined hd algorithm"};
    }

    return *out;
}

auto coin_type(blockchain::Type chain) noexcept(false) -> Index
{
    return blockchain::params::get(chain).Bip44Code() | Path::hardened_;
}
// The object factory sits below this library and reaches the account-id
// bytes of a path through this hook. It is set while the program starts: a
// program that holds paths links this file.
[[maybe_unused]] const auto installed_ = [] {
    api::internal::path_for_account_id_.store(
        [](const hd::Path& path, Writer&& out) -> bool {
            return path.Internal().SerializeForAccountID(std::move(out));
        });

    return true;
}();
}  // namespace

Path::Path(
    VersionNumber version,
    const base::identifier::HDSeed& seed,
    Algorithm algorithm,
    std::span<const Index> children,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , seed_(seed, alloc)
    , algorithm_(algorithm)
    , version_(version)
    , children_(alloc)
{
    Extend(children);
}

Path::Path(
    const base::identifier::HDSeed& seed,
    Algorithm algorithm,
    std::span<const Index> children,
    allocator_type alloc) noexcept(false)
    : Path(1, seed, algorithm, children, std::move(alloc))
{
}

Path::Path(
    const api::internal::Factory& factory,
    const protobuf::HDPath& record,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , seed_(factory.SeedID(record.seed(), alloc), alloc)
    , algorithm_(decode(record))
    , version_(record.version())
    , children_(alloc)
{
    Extend(
        {record.child().data(), static_cast<std::size_t>(record.child_size())});
}

Path::Path(
    const Path& other,
    Algorithm algorithm,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , seed_(other.seed_, alloc)
    , algorithm_(algorithm)
    , version_(other.version_)
    , children_(other.children_, alloc)
{
}

Path::Path(const Path& other, allocator_type alloc) noexcept(false)
    : Path(other, other.algorithm_, std::move(alloc))
{
}

auto Path::AddChild(Index index) noexcept(false) -> Path&
{
    check_room(1);
    children_.emplace_back(index);

    return *this;
}

auto Path::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Path>
{
    return util::pmr::unique_ptr<Path>{util::pmr::construct<Path>(
        alloc, 0U, base::identifier::HDSeed::Null(),
        Algorithm::invalid_algorithm, std::span<const Index>{}, alloc)};
}

auto Path::BlockchainSubaccountFromNym(
    blockchain::Type chain,
    blockchain::crypto::HDProtocol protocol,
    Algorithm,
    allocator_type alloc) const noexcept(false) -> util::pmr::unique_ptr<Path>
{
    using enum blockchain::crypto::HDProtocol;
    auto [nym, out] = take_apart(algorithm_, alloc);
    const auto purpose = [&]() -> std::optional<Index> {
        switch (protocol) {
        case BIP32: {
            return std::nullopt;
        }
        case BIP44: {
            return bip44_purpose_;
        }
        case BIP49: {
            return bip49_purpose_;
        }
        case BIP84: {
            return bip84_purpose_;
        }
        case Invalid: {
        } break;
        }

        throw std::invalid_argument{"unsupported blockchain hd key standard"};
    }();

    if (purpose.has_value()) {
        out->Extend(std::array<Index, 3>{*purpose, coin_type(chain), nym});
    } else {
        out->AddChild(nym | hardened_);
    }

    return std::move(out);
}

auto Path::check_room(std::size_t count) const noexcept(false) -> void
{
    const auto have = children_.size();
    util::Expects(have <= maximum_depth_);

    if (count > (maximum_depth_ - have)) {
        throw std::invalid_argument{maximum_depth_text_};
    }
}

auto Path::Children() const noexcept -> std::span<const Index>
{
    return children_;
}

auto Path::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Path>
{
    return util::pmr::unique_ptr<Path>{
        util::pmr::construct<Path>(alloc, *this, alloc)};
}

auto Path::clone_as_nym(Algorithm algorithm, allocator_type alloc) const
    noexcept(false) -> std::pair<Index, util::pmr::unique_ptr<Path>>
{
    auto copy = util::pmr::unique_ptr<Path>{
        util::pmr::construct<Path>(alloc, *this, algorithm, alloc)};
    const auto& children = copy->children_;
    const auto found =
        std::find(children.rbegin(), children.rend(), nym_purpose_);
    // found.base() points one past the nym purpose: the purpose must be the
    // last-but-one child.
    const auto last_but_one = (children.size() >= 2U) &&
                              (found != children.rend()) &&
                              (found.base() == (children.end() - 1));

    if (false == last_but_one) {
        throw std::invalid_argument{"path does not contain a bip43 nym"};
    }

    // The nym paths the system makes are the seed's root, the purpose and
    // the index, so the second child is the nym index.
    const auto nym = children[1];
    copy->children_.resize(children.size() - 2U);

    return {nym, std::move(copy)};
}

auto Path::Depth() const noexcept -> hd::Depth
{
    return static_cast<hd::Depth>(children_.size());
}

auto Path::DerivedFrom() const noexcept -> const base::identifier::HDSeed&
{
    return seed_;
}

auto Path::DropLast() noexcept(false) -> void
{
    if (children_.empty()) { throw std::out_of_range{"no children to drop"}; }

    children_.pop_back();
}

auto Path::Extend(std::span<const Index> children) noexcept(false) -> void
{
    check_room(children.size());
    children_.insert(children_.end(), children.begin(), children.end());
}

auto Path::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Path::PaymentCodeFromNym(blockchain::Type chain, allocator_type alloc)
    const noexcept(false) -> util::pmr::unique_ptr<Path>
{
    return PaymentCodeFromNym(
        chain, base::PaymentCode::DefaultVersion(chain), std::move(alloc));
}

auto Path::PaymentCodeFromNym(
    blockchain::Type chain,
    unsigned int version,
    allocator_type alloc) const noexcept(false) -> util::pmr::unique_ptr<Path>
{
    using base::internal::PaymentCode;
    auto [nym, out] = take_apart(PaymentCode::HDAlgorithm(version), alloc);
    out->Extend(std::array<Index, 3>{
        bip47_purpose_, coin_type(chain), nym | hardened_});

    return std::move(out);
}

auto Path::PaymentCodeFromRoot(
    blockchain::Type chain,
    unsigned int version,
    Index account,
    allocator_type alloc) const noexcept(false) -> util::pmr::unique_ptr<Path>
{
    using base::internal::PaymentCode;
    auto out = util::pmr::unique_ptr<Path>{util::pmr::construct<Path>(
        alloc, *this, PaymentCode::HDAlgorithm(version), alloc)};
    out->Extend(std::array<Index, 3>{
        bip47_purpose_, coin_type(chain), account | hardened_});

    return out;
}

auto Path::Serialize(
    const protobuf::AllowedVersionTable& allowed,
    VersionNumber parentVersion,
    std::string_view parentName,
    protobuf::HDPath& record) const noexcept(false) -> void
{
    auto version = VersionNumber{};

    try {
        version = protobuf::lowest_allowed_version(
            allowed, parentVersion, parentName, "HDPath");
    } catch (const std::exception& e) {
        throw std::runtime_error{
            std::string{"Path serialization error: "} + e.what()};
    }

    serialize(version, record);
}

auto Path::serialize(VersionNumber version, protobuf::HDPath& record) const
    noexcept(false) -> void
{
    record.set_version(version);
    seed_.Internal().Serialize(*record.mutable_seed());

    for (const auto child : children_) { record.add_child(child); }

    if ((version < 2U) && (Algorithm::bip32 == algorithm_)) {
        record.clear_algorithm();
    } else {
        record.set_algorithm(static_cast<std::uint32_t>(algorithm_));
    }
}

auto Path::SerializeForAccountID(Writer&& out) const noexcept -> bool
{
    try {
        auto record = protobuf::HDPath{};
        serialize(1, record);

        return protobuf::write(record, std::move(out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Path::take_apart(Algorithm algorithm, allocator_type alloc) const
    noexcept(false) -> std::pair<Index, util::pmr::unique_ptr<Path>>
{
    auto out = clone_as_nym(algorithm, std::move(alloc));
    util::Expects(nullptr != out.second);

    return out;
}

auto Path::Type() const noexcept -> Algorithm
{
    return algorithm_;
}

auto Path::Version() const noexcept -> VersionNumber
{
    return version_;
}

Path::~Path() = default;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::hd
{
Path::Path(
    util::pmr::unique_ptr<internal::Path> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_unique(std::move(imp), alloc))
{
}

Path::Path(const Path& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Path::Path(Path&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

Path::Path(Path&& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_unique(std::move(rhs.imp_), alloc))
{
}

auto Path::AddChild(Index index) const noexcept -> Path
{
    auto alloc = util::alloc::Strategy{util::alloc::System(), {}};

    return AddChild(index, alloc);
}

auto Path::AddChild(Index index, util::alloc::Strategy& alloc) const noexcept
    -> Path
{
    try {
        auto out = Path{*this, alloc.result};
        out.imp_->AddChild(index);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Path{Null(), alloc.result};
    }
}

auto Path::Children() const noexcept -> std::span<const Index>
{
    return imp_->Children();
}

auto Path::Depth() const noexcept -> hd::Depth
{
    return imp_->Depth();
}

auto Path::DerivedFrom() const noexcept -> const base::identifier::HDSeed&
{
    return imp_->DerivedFrom();
}

auto Path::Extend(std::span<const Index> children, util::alloc::Strategy& alloc)
    const noexcept(false) -> Path
{
    auto out = Path{*this, alloc.result};
    out.imp_->Extend(children);

    return out;
}

auto Path::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Path::Internal() const noexcept -> const internal::Path&
{
    return *imp_;
}

auto Path::Internal() noexcept -> internal::Path&
{
    return *imp_;
}

auto Path::IsValid() const noexcept -> bool
{
    return 0U != imp_->Version();
}

auto Path::Null() noexcept -> const Path&
{
    static const auto blank = Path{
        internal::Path::Blank(util::alloc::System()), util::alloc::System()};

    return blank;
}

auto Path::Type() const noexcept -> Algorithm
{
    return imp_->Type();
}

auto Path::operator=(const Path& rhs) noexcept(false) -> Path&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Path::operator=(Path&& rhs) noexcept(false) -> Path&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

Path::~Path() = default;

auto print(const Path& path, bool showSeed) noexcept(false) -> std::string
{
    auto out = showSeed ? path.DerivedFrom().AsHex() : std::string{"m"};

    for (const auto child : path.Children()) {
        out += " / ";

        if (0U != (child & internal::Path::hardened_)) {
            out += std::to_string(child & ~internal::Path::hardened_);
            out += '\'';
        } else {
            out += std::to_string(child);
        }
    }

    return out;
}
}  // namespace lumvex::crypto::hd

namespace lumvex::factory
{
auto HDPath(
    const base::identifier::HDSeed& seed,
    crypto::hd::Algorithm algorithm,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Path
{
    return HDPath(seed, algorithm, {}, alloc);
}

auto HDPath(
    const base::identifier::HDSeed& seed,
    crypto::hd::Algorithm algorithm,
    std::span<const crypto::hd::Index> children,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Path
{
    using Imp = crypto::hd::internal::Path;
    const auto& target = alloc.result;

    return {
        util::pmr::unique_ptr<Imp>{util::pmr::construct<Imp>(
            target, seed, algorithm, children, target)},
        target};
}

auto HDPath(
    const api::Factory& factory,
    const protobuf::HDPath& record,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Path
{
    using Imp = crypto::hd::internal::Path;
    const auto& target = alloc.result;

    return {
        util::pmr::unique_ptr<Imp>{util::pmr::construct<Imp>(
            target, factory.Internal(), record, target)},
        target};
}
}  // namespace lumvex::factory
