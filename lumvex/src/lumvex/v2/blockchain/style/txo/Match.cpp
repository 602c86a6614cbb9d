#include "lumvex/v2/blockchain/style/txo/Match.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::block
{
namespace
{
auto check_swap(
    const util::alloc::Default& lhs,
    const util::alloc::Default& rhs) noexcept -> void
{
    if (false == util::pmr::same_resource(lhs, rhs)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto compare_bytes(std::string_view lhs, std::string_view rhs) noexcept
    -> std::strong_ordering
{
    const auto common = std::min(lhs.size(), rhs.size());
    const auto result =
        (0 == common) ? 0 : std::memcmp(lhs.data(), rhs.data(), common);

    if (result < 0) { return std::strong_ordering::less; }
    if (result > 0) { return std::strong_ordering::greater; }

    return lhs.size() <=> rhs.size();
}

auto as_view(const Element& element) noexcept -> std::string_view
{
    return {reinterpret_cast<const char*>(element.data()), element.size()};
}
}  // namespace

auto to_element(std::string_view bytes, util::alloc::Strategy alloc) noexcept(
    false) -> Element
{
    auto out = Element{alloc.result};

    if (false == bytes.empty()) {
        out.reserve(bytes.size());
        const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
        out.assign(begin, begin + bytes.size());
    }

    return out;
}

auto to_element(
    std::span<const std::byte> bytes,
    util::alloc::Strategy alloc) noexcept(false) -> Element
{
    return to_element(
        std::string_view{
            reinterpret_cast<const char*>(bytes.data()), bytes.size()},
        alloc);
}

auto to_element(const base::Data& bytes, util::alloc::Strategy alloc) noexcept(
    false) -> Element
{
    return to_element(bytes.Bytes(), alloc);
}

auto to_element(
    const style::txo::Outpoint& outpoint,
    util::alloc::Strategy alloc) noexcept(false) -> Element
{
    return to_element(outpoint.Bytes(), alloc);
}

auto ElementLess::operator()(const Element& lhs, const Element& rhs)
    const noexcept -> bool
{
    return std::is_lt(compare_bytes(as_view(lhs), as_view(rhs)));
}

// SubchainIndex

SubchainIndex::SubchainIndex(
    crypto::Subchain subchain,
    const base::identifier::Account& account,
    allocator_type alloc) noexcept(false)
    : subchain_(subchain)
    , account_(account, alloc)
{
}

SubchainIndex::SubchainIndex(
    const SubchainIndex& rhs,
    allocator_type alloc) noexcept(false)
    : SubchainIndex(rhs.subchain_, rhs.account_, alloc)
{
}

SubchainIndex::SubchainIndex(SubchainIndex&& rhs) noexcept(false)
    : subchain_(rhs.subchain_)
    , account_(std::move(rhs.account_))
{
}

SubchainIndex::SubchainIndex(
    SubchainIndex&& rhs,
    allocator_type alloc) noexcept(false)
    : subchain_(rhs.subchain_)
    , account_(std::move(rhs.account_), alloc)
{
}

auto SubchainIndex::get_allocator() const noexcept -> allocator_type
{
    return account_.get_allocator();
}

auto SubchainIndex::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto SubchainIndex::operator=(const SubchainIndex& rhs) noexcept(false)
    -> SubchainIndex&
{
    if (this != &rhs) {
        subchain_ = rhs.subchain_;
        account_ = rhs.account_;
    }

    return *this;
}

auto SubchainIndex::operator==(const SubchainIndex& rhs) const noexcept -> bool
{
    return std::is_eq(*this <=> rhs);
}

auto SubchainIndex::operator<=>(const SubchainIndex& rhs) const noexcept
    -> std::strong_ordering
{
    if (auto out = subchain_ <=> rhs.subchain_; std::is_neq(out)) {
        return out;
    }

    return compare_bytes(account_.Bytes(), rhs.account_.Bytes());
}

auto SubchainIndex::swap(SubchainIndex& rhs) noexcept -> void
{
    check_swap(get_allocator(), rhs.get_allocator());
    std::swap(subchain_, rhs.subchain_);
    account_.swap(rhs.account_);
}

SubchainIndex::~SubchainIndex() = default;

// ElementIndex

ElementIndex::ElementIndex(
    std::uint32_t index,
    const SubchainIndex& subchain,
    allocator_type alloc) noexcept(false)
    : index_(index)
    , subchain_(subchain, alloc)
{
}

ElementIndex::ElementIndex(
    const ElementIndex& rhs,
    allocator_type alloc) noexcept(false)
    : ElementIndex(rhs.index_, rhs.subchain_, alloc)
{
}

ElementIndex::ElementIndex(ElementIndex&& rhs) noexcept(false)
    : index_(rhs.index_)
    , subchain_(std::move(rhs.subchain_))
{
}

ElementIndex::ElementIndex(ElementIndex&& rhs, allocator_type alloc) noexcept(
    false)
    : index_(rhs.index_)
    , subchain_(std::move(rhs.subchain_), alloc)
{
}

auto ElementIndex::get_allocator() const noexcept -> allocator_type
{
    return subchain_.get_allocator();
}

auto ElementIndex::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ElementIndex::operator=(const ElementIndex& rhs) noexcept(false)
    -> ElementIndex&
{
    if (this != &rhs) {
        index_ = rhs.index_;
        subchain_ = rhs.subchain_;
    }

    return *this;
}

auto ElementIndex::operator=(ElementIndex&& rhs) noexcept(false)
    -> ElementIndex&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);
    } else {
        *this = static_cast<const ElementIndex&>(rhs);
    }

    return *this;
}

auto ElementIndex::operator==(const ElementIndex& rhs) const noexcept -> bool
{
    return std::is_eq(*this <=> rhs);
}

auto ElementIndex::operator<=>(const ElementIndex& rhs) const noexcept
    -> std::strong_ordering
{
    if (auto out = index_ <=> rhs.index_; std::is_neq(out)) { return out; }

    return subchain_ <=> rhs.subchain_;
}

auto ElementIndex::swap(ElementIndex& rhs) noexcept -> void
{
    check_swap(get_allocator(), rhs.get_allocator());
    std::swap(index_, rhs.index_);
    subchain_.swap(rhs.subchain_);
}

ElementIndex::~ElementIndex() = default;

// ElementAssociation

ElementAssociation::ElementAssociation(allocator_type alloc) noexcept
    : inputs_(alloc)
    , outputs_(alloc)
{
}

ElementAssociation::ElementAssociation(
    const ElementAssociation& rhs,
    allocator_type alloc) noexcept(false)
    : inputs_(rhs.inputs_, alloc)
    , outputs_(rhs.outputs_, alloc)
{
}

ElementAssociation::ElementAssociation(ElementAssociation&& rhs) noexcept
    : inputs_(std::move(rhs.inputs_))
    , outputs_(std::move(rhs.outputs_))
{
}

auto ElementAssociation::get_allocator() const noexcept -> allocator_type
{
    return inputs_.get_allocator();
}

auto ElementAssociation::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ElementAssociation::~ElementAssociation() = default;

// IndexedElements

IndexedElements::IndexedElements(allocator_type alloc) noexcept
    : elements_(alloc)
    , index_(alloc)
{
}

IndexedElements::IndexedElements(IndexedElements&& rhs) noexcept
    : elements_(std::move(rhs.elements_))
    , index_(std::move(rhs.index_))
{
}

auto IndexedElements::Add(
    std::string_view bytes,
    bool output,
    const style::txo::Outpoint& outpoint) noexcept(false) -> void
{
    const auto alloc = get_allocator();
    const auto& element =
        elements_.emplace_back(to_element(bytes, {alloc, alloc}));
    auto it = index_.find(element);

    if (index_.end() == it) { it = index_.try_emplace(element).first; }

    auto& association = it->second;

    if (output) {
        association.outputs_.emplace(outpoint);
    } else {
        association.inputs_.emplace(outpoint);
    }
}

auto IndexedElements::get_allocator() const noexcept -> allocator_type
{
    return elements_.get_allocator();
}

auto IndexedElements::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

IndexedElements::~IndexedElements() = default;

// Match

Match::Match(
    const transaction::Hash& txid,
    const style::txo::Outpoint& outpoint,
    const ElementIndex& index,
    allocator_type alloc) noexcept(false)
    : txid_(txid)
    , outpoint_(outpoint)
    , index_(index, alloc)
{
}

Match::Match(const Match& rhs, allocator_type alloc) noexcept(false)
    : Match(rhs.txid_, rhs.outpoint_, rhs.index_, alloc)
{
}

Match::Match(Match&& rhs) noexcept(false)
    : txid_(rhs.txid_)
    , outpoint_(rhs.outpoint_)
    , index_(std::move(rhs.index_))
{
}

Match::Match(Match&& rhs, allocator_type alloc) noexcept(false)
    : txid_(rhs.txid_)
    , outpoint_(rhs.outpoint_)
    , index_(std::move(rhs.index_), alloc)
{
}

auto Match::get_allocator() const noexcept -> allocator_type
{
    return index_.get_allocator();
}

auto Match::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Match::operator=(Match&& rhs) noexcept(false) -> Match&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);
    } else {
        txid_ = rhs.txid_;
        outpoint_ = rhs.outpoint_;
        index_ = rhs.index_;
    }

    return *this;
}

auto Match::operator==(const Match& rhs) const noexcept -> bool
{
    return std::is_eq(*this <=> rhs);
}

auto Match::operator<=>(const Match& rhs) const noexcept -> std::strong_ordering
{
    if (auto out = compare_bytes(txid_.Bytes(), rhs.txid_.Bytes());
        std::is_neq(out)) {
        return out;
    }

    if (auto out = outpoint_ <=> rhs.outpoint_; std::is_neq(out)) {
        return out;
    }

    return index_ <=> rhs.index_;
}

auto Match::swap(Match& rhs) noexcept -> void
{
    check_swap(get_allocator(), rhs.get_allocator());
    std::swap(txid_, rhs.txid_);
    std::swap(outpoint_, rhs.outpoint_);
    index_.swap(rhs.index_);
}

Match::~Match() = default;

// Matches

Matches::Matches(allocator_type alloc) noexcept
    : inputs_(alloc)
    , outputs_(alloc)
{
}

Matches::Matches(Matches&& rhs) noexcept
    : inputs_(std::move(rhs.inputs_))
    , outputs_(std::move(rhs.outputs_))
{
}

auto Matches::get_allocator() const noexcept -> allocator_type
{
    return inputs_.get_allocator();
}

auto Matches::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Matches::~Matches() = default;

auto sort_unique(Matches& matches) noexcept(false) -> void
{
    for (auto* list : {&matches.inputs_, &matches.outputs_}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
}
}  // namespace lumvex::blockchain::block
