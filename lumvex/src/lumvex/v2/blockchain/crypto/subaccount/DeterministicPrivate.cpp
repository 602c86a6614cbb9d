#include "lumvex/v2/blockchain/crypto/subaccount/DeterministicPrivate.hpp"

#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/crypto/HD.internal.hpp"
#include "lumvex/v2/blockchain/crypto/PaymentCode.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/ElementPrivate.hpp"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/protobuf/BlockchainDeterministicAccountData.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
auto birth_height(
    const crypto::Account& parent,
    const lumvex::crypto::hd::Seed& seed) noexcept(false) -> std::int64_t
{
    const auto& data = params::get(base_chain(parent.Target()));

    return data.BirthDate(seed.CreatedTime()).height_;
}

auto check_seed(
    const lumvex::crypto::hd::Seed& seed,
    const lumvex::crypto::hd::Path& path) noexcept(false) -> void
{
    if (seed.ID() != path.DerivedFrom()) {
        throw std::runtime_error{"seed does not match the subaccount path"};
    }
}

struct NotAcceptable : public std::runtime_error
{
    NotAcceptable()
        : std::runtime_error("Not acceptable")
    {
    }
};
}  // namespace

DeterministicPrivate::DeterministicPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    SubaccountType type,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    base::identifier::Account id,
    const lumvex::crypto::hd::Seed& seed,
    base::Identifier source,
    std::string_view sourceName,
    std::string_view displayName,
    const lumvex::crypto::hd::Path& path,
    BirthDateMap birthDates,
    crypto::Subchain first,
    crypto::Subchain second,
    bool secondTakesContacts) noexcept(false)
    : SubaccountPrivate(
          api,
          parent,
          type,
          algorithm,
          std::move(id),
          std::move(source),
          sourceName,
          displayName,
          std::move(birthDates))
    , seed_id_(seed.ID())
    , path_(path)
    , data_(std::in_place, first, false, second, secondTakesContacts)
    , generated_({{first, 0}, {second, 0}})
    , floor_({{first, 0}, {second, 0}})
    , lookahead_()
    , last_used_()
    , root_lock_()
    , root_()
    , first_(first)
    , second_(second)
{
    check_seed(seed, path_);
}

DeterministicPrivate::DeterministicPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    SubaccountType type,
    base::identifier::Account id,
    const lumvex::crypto::hd::Seed& seed,
    const lumvex::crypto::hd::Path& path,
    const internal::Deterministic::SerializedType& serialized,
    base::Identifier source,
    std::string_view sourceName,
    std::string_view displayName,
    crypto::Subchain first,
    crypto::Subchain second) noexcept(false)
    : SubaccountPrivate(
          api,
          parent,
          type,
          std::move(id),
          std::move(source),
          sourceName,
          displayName,
          birth_height(parent, seed),
          std::array<crypto::Subchain, 2>{first, second},
          serialized.common())
    , seed_id_(seed.ID())
    , path_(path)
    , data_(std::nullopt)
    , generated_()
    , floor_()
    , lookahead_()
    , last_used_()
    , root_lock_()
    , root_()
    , first_(first)
    , second_(second)
{
    check_seed(seed, path_);
}

auto DeterministicPrivate::accept(
    const rLock& lock,
    crypto::Subchain type,
    const base::Identifier& contact,
    std::string_view label,
    Time time,
    Index index,
    Batch& generated,
    const PasswordPrompt& reason) const noexcept(false) -> Index
{
    check_lookahead(lock, type, generated, reason);
    set_metadata(lock, type, index, contact, label);
    element(lock, type, index).Reserve(time);
    util::LogTrace()(LVX_LOC)("Accepted index ")(index).Flush();

    return index;
}

auto DeterministicPrivate::AllowedSubchains() const noexcept
    -> std::set<crypto::Subchain>
{
    return {first_, second_};
}

auto DeterministicPrivate::AsHd() noexcept -> internal::HD&
{
    return *internal::HD::Null();
}

auto DeterministicPrivate::AsPaymentCode() noexcept -> internal::PaymentCode&
{
    return *internal::PaymentCode::Null();
}

auto DeterministicPrivate::BalanceElement(crypto::Subchain type, Index index)
    const noexcept(false) -> std::shared_ptr<const internal::Element>
{
    auto lock = rLock{lock_};
    // Throws for a missing place.
    [[maybe_unused]] auto& found = element(lock, type, index);

    return data_->Get(type).keys_.at(index);
}

auto DeterministicPrivate::check(
    const rLock& lock,
    crypto::Subchain type,
    const base::Identifier& contact,
    std::string_view label,
    Time time,
    Index index,
    const PasswordPrompt& reason,
    Fallback& fallback,
    std::uint32_t& gap,
    Batch& generated) const noexcept(false) -> Index
{
    if (index < generated_.at(type)) {
        util::LogTrace()(LVX_LOC)("Examining generated index ")(index).Flush();
        const auto& e = element(lock, type, index);

        switch (e.IsAvailable(contact, label)) {
        case Availability::NeverUsed: {
            util::LogTrace()(LVX_LOC)("index ")(index)(" was never used")
                .Flush();

            return accept(
                lock, type, contact, label, time, index, generated, reason);
        }
        case Availability::Recyclable: {
            util::LogTrace()(LVX_LOC)("Recycling unused index ")(index).Flush();

            return accept(
                lock, type, contact, label, time, index, generated, reason);
        }
        case Availability::MetadataConflict: {
            util::LogTrace()(LVX_LOC)("index ")(index)(" can not be used")
                .Flush();
            ++gap;

            throw NotAcceptable{};
        }
        case Availability::Reserved: {
            util::LogTrace()(LVX_LOC)("index ")(index)(" is reserved").Flush();
            ++gap;

            throw NotAcceptable{};
        }
        case Availability::Used: {
            util::LogTrace()(LVX_LOC)("index ")(
                index)(" has confirmed transactions")
                .Flush();
            gap = 0;

            throw NotAcceptable{};
        }
        case Availability::StaleUnconfirmed:
        case Availability::Invalid: {
            util::LogTrace()(LVX_LOC)("saving index ")(index)(" as a fallback")
                .Flush();
            fallback[e.IsAvailable(contact, label)].emplace(index);
            ++gap;

            throw NotAcceptable{};
        }
        }

        throw NotAcceptable{};
    }

    util::LogTrace()(LVX_LOC)("Generating index ")(index).Flush();

    if (generate(lock, type, index, reason) != index) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    generated.emplace_back(index);

    return accept(lock, type, contact, label, time, index, generated, reason);
}

auto DeterministicPrivate::check_lookahead(
    const rLock& lock,
    crypto::Subchain type,
    Batch& generated,
    const PasswordPrompt& reason) const noexcept(false) -> void
{
    for (auto needed = need_lookahead(lock, type); 0 < needed; --needed) {
        generated.emplace_back(
            generate(lock, type, generated_.at(type), reason));
    }
}

auto DeterministicPrivate::confirm(
    const rLock& lock,
    crypto::Subchain type,
    Index index) noexcept -> void
{
    try {
        auto& last = last_used_[type];
        last = std::max(last.value_or(index), index);
        auto& floor = floor_.at(type);
        const auto used = [&](Index i) {
            return Availability::Used ==
                   element(lock, type, i).IsAvailable({}, {});
        };
        auto contiguous = (index >= floor);

        for (auto i = index; contiguous && (i > floor); --i) {
            if (false == used(i - 1)) { contiguous = false; }
        }

        if (contiguous) {
            for (auto i = index; (i < generated_.at(type)) && used(i); ++i) {
                floor = std::max(floor, i + 1);
            }
        }
    } catch (const std::exception&) {
        util::LogError()(LVX_LOC)("invalid subchain or index").Flush();
    }

    try {
        auto generated = Batch{};
        const auto reason = api_.Factory().PasswordPrompt(
            "Generate account keys for wallet scanning.");
        check_lookahead(lock, type, generated, reason);
    } catch (...) {
        // The confirmation stands with the keys generated so far.
    }
}

auto DeterministicPrivate::element(
    const rLock&,
    crypto::Subchain type,
    Index index) const noexcept(false) -> internal::Element&
{
    if (false == data_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    if ((first_ != type) && (second_ != type)) {
        throw std::out_of_range{
            std::string{print(type)} + " subchain is not valid for " +
            std::string{Describe()}};
    }

    const auto& keys = data_->Get(type).keys_;

    if (const auto i = keys.find(index); keys.end() != i) { return *i->second; }

    throw std::out_of_range{
        "index " + std::to_string(index) + " has not been generated on " +
        std::string{Describe()} + " " + std::string{print(type)} + " subchain"};
}

auto DeterministicPrivate::find_last_used(
    const rLock&,
    crypto::Subchain type,
    Index limit) const noexcept(false) -> std::optional<Index>
{
    const auto& keys = data_.value().Get(type).keys_;

    for (auto i = std::make_reverse_iterator(keys.lower_bound(limit));
         i != keys.rend(); ++i) {
        if (Availability::Used == i->second->IsAvailable({}, {})) {
            return i->first;
        }
    }

    return std::nullopt;
}

auto DeterministicPrivate::finish_allocation(
    const rLock& lock,
    crypto::Subchain type,
    const Batch& generated) const noexcept -> bool
{
    static const auto empty = Batch{};

    if (first_ == type) { return finish_allocation(lock, generated, empty); }
    if (second_ == type) { return finish_allocation(lock, empty, generated); }

    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto DeterministicPrivate::finish_allocation(
    const rLock& lock,
    const Batch& first,
    const Batch& second) const noexcept -> bool
{
    const auto& blockchain = api_.Crypto().Blockchain();
    const auto announce = [&](crypto::Subchain type, const Batch& batch) {
        if (batch.empty()) { return; }

        blockchain.Internal()->KeyGenerated(
            target_, parent_.NymID(), id_, type_, type);
    };
    announce(first_, first);
    announce(second_, second);

    return save(lock);
}

auto DeterministicPrivate::Floor(crypto::Subchain type) const noexcept
    -> OptionalIndex
{
    auto lock = rLock{lock_};

    if (const auto i = floor_.find(type); floor_.end() != i) {
        return i->second;
    }

    return std::nullopt;
}

auto DeterministicPrivate::generate(
    const rLock&,
    crypto::Subchain type,
    Index index,
    const PasswordPrompt& reason) const noexcept(false) -> Index
{
    if (false == data_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    auto& keys = data_->Get(type).keys_;
    auto& next = generated_.at(type);

    if ((next != keys.size()) || (next != index)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    if (index >= index_limit_) { throw std::runtime_error{"Account is full"}; }

    const auto key = PrivateKey(type, index, reason);

    if (false == key.IsValid()) {
        throw std::runtime_error{"Failed to generate key"};
    }

    auto element = factory::BlockchainAccountElement(
        api_, api_.Crypto().Blockchain(), Self(), base_chain(target_), type,
        index, key.AsPublic().AsEllipticCurve(), get_contact());

    if (false == keys.try_emplace(index, std::move(element)).second) {
        throw std::runtime_error{"Failed to add key"};
    }

    ++next;

    return index;
}

auto DeterministicPrivate::GenerateNext(
    crypto::Subchain type,
    const PasswordPrompt& reason) const noexcept -> OptionalIndex
{
    auto lock = rLock{lock_};

    try {
        const auto index = generate(lock, type, generated_.at(type), reason);

        if (finish_allocation(lock, type, Batch{index})) { return index; }
    } catch (...) {
    }

    return std::nullopt;
}

auto DeterministicPrivate::get_contact() const noexcept
    -> const base::Identifier&
{
    static const auto blank = base::Identifier{};

    return blank;
}

auto DeterministicPrivate::Init(const PasswordPrompt& reason) noexcept(false)
    -> void
{
    {
        auto lock = rLock{lock_};

        if (account_already_exists(lock)) {
            throw std::runtime_error{
                "attempting to initialize new subaccount " +
                id_.AsBase58(api_.Crypto()) +
                " which has already been created"};
        }

        auto first = Batch{};
        auto second = Batch{};
        check_lookahead(lock, first_, first, reason);
        check_lookahead(lock, second_, second, reason);

        if (false == finish_allocation(lock, first, second)) {
            throw std::runtime_error{"Failed to save new account"};
        }
    }

    internal::Subaccount::Init(false);
}

auto DeterministicPrivate::Init(
    deterministic::Chain&& elements,
    const internal::Deterministic::SerializedType& data,
    Index firstCount,
    Index secondCount) noexcept -> bool
{
    auto lock = rLock{lock_};
    init(lock, std::move(elements), data, firstCount, secondCount);
    auto inconsistent = false;

    for (const auto type : {first_, second_}) {
        const auto& keys = data_->Get(type).keys_;

        if (false == data_->Get(type).CheckKeys()) { return false; }

        const auto next = generated_.at(type);
        const auto count = keys.size();
        util::LogTrace()(LVX_LOC)("verifying consistency of ")(Describe())(" ")(
            print(type))(" subchain")
            .Flush();
        util::LogTrace()(LVX_LOC)("generate index: ")(next).Flush();
        util::LogTrace()(LVX_LOC)("    used index: ")(floor_.at(type)).Flush();
        util::LogTrace()(LVX_LOC)("     key count: ")(count).Flush();

        if (next != count) {
            util::LogError()(LVX_LOC)("next generate index for ")(Describe())(
                " ")(print(type))(" subchain is ")(next)(" however ")(
                count)(" keys have been generated")
                .Flush();
            inconsistent = true;
        }

        auto& floor = floor_.at(type);

        if (floor > count) {
            // Every index below the floor must be a generated key with
            // confirmed transactions; a stored floor past the keys cannot
            // be, and the search for a free key would start past them.
            util::LogError()(LVX_LOC)("floor ")(floor)(" of ")(Describe())(" ")(
                print(type))(" subchain is above its ")(
                count)(" keys; lowered to the key count")
                .Flush();
            floor = static_cast<Index>(count);
        }
    }

    if (false == inconsistent) {
        internal::Subaccount::Init(true);

        return true;
    }

    util::LogError()(LVX_LOC)("repairing inconsistent state for ")(Describe())
        .Flush();

    return repair(lock);
}

auto DeterministicPrivate::init(
    const rLock& lock,
    deterministic::Chain&& elements,
    const internal::Deterministic::SerializedType& data,
    Index firstCount,
    Index secondCount) noexcept -> void
{
    data_.emplace(std::move(elements));
    generated_ = {{first_, firstCount}, {second_, secondCount}};
    floor_ = {{first_, data.internalindex()}, {second_, data.externalindex()}};
    last_used_.clear();

    for (const auto type : {first_, second_}) {
        last_used_[type] =
            find_last_used(lock, type, std::numeric_limits<Index>::max());
    }
}

auto DeterministicPrivate::Key(crypto::Subchain type, Index index)
    const noexcept -> const EC&
{
    auto lock = rLock{lock_};

    try {
        return element(lock, type, index).Key();
    } catch (...) {
        return EC::Blank();
    }
}

auto DeterministicPrivate::LastGenerated(crypto::Subchain type) const noexcept
    -> OptionalIndex
{
    auto lock = rLock{lock_};

    if (const auto i = generated_.find(type);
        (generated_.end() != i) && (0 < i->second)) {
        return i->second - 1;
    }

    return std::nullopt;
}

auto DeterministicPrivate::load_keys(
    const Addresses& first,
    const Addresses& second,
    bool secondTakesContacts,
    const internal::Deterministic::SerializedType& data,
    const base::Identifier& contact) noexcept(false) -> void
{
    auto chain =
        deterministic::Chain{first_, false, second_, secondTakesContacts};
    const auto& blockchain = api_.Crypto().Blockchain();
    const auto& self = Self();
    const auto unit = base_chain(target_);
    const auto load = [&](crypto::Subchain type, const Addresses& addresses) {
        auto& keys = chain.Get(type).keys_;

        for (const auto& address : addresses) {
            keys.try_emplace(
                address.index(),
                contact.empty()
                    ? factory::BlockchainAccountElement(
                          api_, blockchain, self, unit, type, address)
                    : factory::BlockchainAccountElement(
                          api_, blockchain, self, unit, type, address,
                          contact));
        }
    };
    load(first_, first);
    load(second_, second);

    if (false == Init(
                     std::move(chain), data, static_cast<Index>(first.size()),
                     static_cast<Index>(second.size()))) {
        throw std::runtime_error{"stored keys are not usable"};
    }
}

auto DeterministicPrivate::mutable_element(
    const rLock&,
    crypto::Subchain type,
    Index index) noexcept(false) -> internal::Element&
{
    if (false == data_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto& keys = data_->Get(type).keys_;

    if (const auto i = keys.find(index); keys.end() != i) { return *i->second; }

    auto message = "index " + std::to_string(index) + " does not exist for " +
                   std::string{print(type)} + " subchain which contains ";

    if (keys.empty()) {
        message.append("no elements");
    } else {
        message.append(
            "elements " + std::to_string(keys.begin()->first) + " through " +
            std::to_string(keys.rbegin()->first));
    }

    throw std::out_of_range{message};
}

auto DeterministicPrivate::need_lookahead(const rLock&, crypto::Subchain type)
    const noexcept(false) -> Index
{
    const auto next = generated_.at(type);
    // A wallet restored from its seed may find payments to keys past an
    // index that was never paid: the window also counts from the highest
    // key with confirmed transactions.
    auto base = floor_.at(type);

    if (const auto& last = last_used_[type]; last.has_value()) {
        base = std::max(base, *last + 1);
    }

    const auto gap = (next > base) ? (next - base) : Index{0};

    if (gap >= lookahead_threshold_) { return 0; }

    auto& window = lookahead_[type];

    if (window.has_value()) {
        window = std::min(*window * 2, max_window_);
    } else {
        window = first_window_;
    }

    return *window - gap;
}

auto DeterministicPrivate::PrivateKey(
    const internal::Element& element,
    crypto::Subchain type,
    Index index,
    const PasswordPrompt& reason) const noexcept -> EC
{
    if (const auto& own = element.Key(); own.HasPrivate()) { return own; }

    const auto key = PrivateKey(type, index, reason);

    if (false == key.IsValid()) {
        util::LogError()(LVX_LOC)("error deriving private key").Flush();

        return EC::Blank();
    }

    if (false == key.HasPrivate()) {
        util::LogError()(LVX_LOC)("deriving private key is not valid").Flush();

        return EC::Blank();
    }

    return element.SetPrivateKey(key);
}

auto DeterministicPrivate::repair(const rLock& lock) noexcept -> bool
{
    try {
        const auto reason = api_.Factory().PasswordPrompt(
            "Generate keys to repair inconsistent blockchain account");
        auto first = Batch{};
        auto second = Batch{};

        for (const auto type : {first_, second_}) {
            generated_.at(type) =
                static_cast<Index>(data_->Get(type).keys_.size());
        }

        check_lookahead(lock, first_, first, reason);
        check_lookahead(lock, second_, second, reason);
        // Stored, so the existence test of a new subaccount does not apply;
        // the repaired state is announced and saved like any new keys.
        std::ignore = finish_allocation(lock, first, second);
        internal::Subaccount::Init(true);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto DeterministicPrivate::Reserve(
    crypto::Subchain type,
    const base::Identifier& contact,
    const PasswordPrompt& reason,
    std::string_view label,
    Time time) const noexcept -> OptionalIndex
{
    const auto out = Reserve(type, 1, contact, reason, label, time);

    if (out.empty()) { return std::nullopt; }

    return out.front();
}

auto DeterministicPrivate::Reserve(
    crypto::Subchain type,
    const PasswordPrompt& reason,
    std::string_view label,
    Time time) const noexcept -> OptionalIndex
{
    return Reserve(type, base::Identifier{}, reason, label, time);
}

auto DeterministicPrivate::Reserve(
    crypto::Subchain type,
    std::size_t batch,
    const base::Identifier& contact,
    const PasswordPrompt& reason,
    std::string_view label,
    Time time) const noexcept -> Batch
{
    return reserve(type, batch, contact, reason, label, time);
}

auto DeterministicPrivate::Reserve(
    crypto::Subchain type,
    std::size_t batch,
    const PasswordPrompt& reason,
    std::string_view label,
    Time time) const noexcept -> Batch
{
    return Reserve(type, batch, base::Identifier{}, reason, label, time);
}

auto DeterministicPrivate::reserve(
    crypto::Subchain type,
    std::size_t batch,
    const base::Identifier& contact,
    const PasswordPrompt& reason,
    std::string_view label,
    Time time) const noexcept -> Batch
{
    auto out = Batch{};
    out.reserve(batch);
    auto lock = rLock{lock_};
    auto generated = Batch{};
    auto search = Search{};

    while (out.size() < batch) {
        const auto index = use_next(
            lock, type, reason, contact, label, time, generated, search);

        if (false == index.has_value()) { break; }

        out.emplace_back(*index);
    }

    if (out.empty()) { return out; }

    if (finish_allocation(lock, type, generated)) { return out; }

    return {};
}

auto DeterministicPrivate::RootNode(const PasswordPrompt& reason) const noexcept
    -> const HDKey&
{
    auto lock = std::lock_guard{root_lock_};

    if (false == root_.IsValid()) {
        const auto seed = api_.Crypto().Seed().Load(path_.DerivedFrom());
        auto alloc =
            util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
        auto key = seed.DeriveKey(
            api_, lumvex::crypto::Parameters::HDKey(key_algorithm_, 0),
            path_.Type(), path_.Children(),
            lumvex::crypto::asymmetric::Role::Sign, 2, reason);
        root_ = std::move(key).AsEllipticCurve().AsHd();
    }

    return root_;
}

auto DeterministicPrivate::ScanProgress(crypto::Subchain type) const noexcept
    -> block::Position
{
    auto lock = rLock{lock_};

    try {
        return data_.value().Get(type).scan_progress_;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto DeterministicPrivate::serialize_deterministic(
    const rLock& lock,
    const protobuf::AllowedVersionTable& table,
    VersionNumber parentVersion,
    std::string_view parentName) const noexcept(false)
    -> internal::Deterministic::SerializedType
{
    try {
        auto out = internal::Deterministic::SerializedType{};
        const auto version = protobuf::highest_allowed_version(
            table, parentVersion, parentName,
            "BlockchainDeterministicAccountData");
        out.set_version(version);
        *out.mutable_common() = serialize_common(lock);
        path_.Internal().Serialize(
            protobuf::BlockchainDeterministicAccountDataAllowedHDPath(),
            version, "BlockchainDeterministicAccountData", *out.mutable_path());
        out.set_internalindex(floor_.at(first_));
        out.set_externalindex(floor_.at(second_));

        return out;
    } catch (const std::exception& e) {
        throw std::runtime_error{
            std::string{
                "failed to serialize BlockchainDeterministicAccountData "} +
            e.what()};
    }
}

auto DeterministicPrivate::serialize_keys(
    const rLock&,
    crypto::Subchain type,
    Addresses& out) const noexcept(false) -> void
{
    for (const auto& [index, element] : data_.value().Get(type).keys_) {
        auto address = element->Serialize(false);

        if (false == address.has_key()) {
            throw std::runtime_error{"failed to serialize element"};
        }

        *out.Add() = std::move(address);
    }
}

auto DeterministicPrivate::set_metadata(
    const rLock&,
    crypto::Subchain type,
    Index index,
    const base::Identifier& contact,
    std::string_view label) const noexcept -> void
{
    try {
        const auto& elements = data_.value().Get(type);
        auto& e = *elements.keys_.at(index);
        static const auto blank = base::Identifier{};
        std::ignore = e.SetMetadata(
            elements.takes_contacts_ ? contact : blank, label, {});
    } catch (...) {
    }
}

auto DeterministicPrivate::SetScanProgress(
    const block::Position& progress,
    crypto::Subchain type) noexcept -> void
{
    auto lock = rLock{lock_};

    try {
        data_.value().Get(type).scan_progress_ = progress;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto DeterministicPrivate::unconfirm(
    const rLock& lock,
    crypto::Subchain type,
    Index index) noexcept -> void
{
    try {
        if (element(lock, type, index).Confirmed({}).empty()) {
            auto& floor = floor_.at(type);
            floor = std::min(floor, index);

            if (auto& last = last_used_[type]; last == index) {
                last = find_last_used(lock, type, index);
            }
        }
    } catch (...) {
    }
}

auto DeterministicPrivate::use_next(
    const rLock& lock,
    crypto::Subchain type,
    const PasswordPrompt& reason,
    const base::Identifier& contact,
    std::string_view label,
    Time time,
    Batch& generated,
    Search& search) const noexcept -> OptionalIndex
{
    try {
        if (false == search.started_) {
            const auto start = floor_.find(type);

            if (floor_.end() == start) { return std::nullopt; }

            search.next_ = start->second;
            search.started_ = true;
        }

        auto& i = search.next_;
        auto& gap = search.gap_;
        const auto attempt = [&](std::uint64_t index,
                                 Fallback& fallback) -> OptionalIndex {
            try {
                return check(
                    lock, type, contact, label, time, static_cast<Index>(index),
                    reason, fallback, gap, generated);
            } catch (const NotAcceptable&) {
                return std::nullopt;
            }
        };

        while ((gap < gap_limit_) && (i < index_limit_)) {
            if (auto out = attempt(i, search.fallback_); out.has_value()) {
                // The key is reserved now: a search from the floor would
                // pass over it as it does over any other reserved key.
                ++i;
                ++gap;

                return out;
            }

            ++i;
        }

        util::LogTrace()(LVX_LOC)(
            "Gap limit reached. Searching for acceptable fallback")
            .Flush();

        if (auto stale = search.fallback_.find(Availability::StaleUnconfirmed);
            (search.fallback_.end() != stale) &&
            (false == stale->second.empty())) {
            util::LogTrace()(LVX_LOC)(
                "Recycling index with old never-confirmed transactions")
                .Flush();
            const auto index = *stale->second.begin();
            stale->second.erase(stale->second.begin());

            return accept(
                lock, type, contact, label, time, index, generated, reason);
        }

        util::LogTrace()(LVX_LOC)(
            "No acceptable fallback discovered. Generating past the gap limit")
            .Flush();
        // Only keys set aside before the gap limit are fallbacks.
        auto ignored = Fallback{};

        while (i < index_limit_) {
            if (auto out = attempt(i, ignored); out.has_value()) {
                ++i;

                return out;
            }

            ++i;
        }

        return std::nullopt;
    } catch (const std::exception& e) {
        util::LogTrace()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

DeterministicPrivate::~DeterministicPrivate() = default;
}  // namespace lumvex::blockchain::crypto
