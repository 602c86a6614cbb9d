#include "lumvex/v2/crypto/hd/Node.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"

namespace lumvex::crypto::hd::internal
{
Node::Node(Algorithm algorithm, allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
    , algorithm_(algorithm)
{
}

Node::Node(const Node& rhs, allocator_type alloc) noexcept
    : Node(rhs.algorithm_, std::move(alloc))
{
}

auto Node::Blank(Algorithm algorithm, allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Node>
{
    return util::pmr::unique_ptr<Node>{
        util::pmr::construct<Node>(alloc, algorithm, alloc)};
}

auto Node::BuildKey(
    const api::Crypto&,
    Writer&&,
    Writer&&,
    util::alloc::Strategy&) const noexcept(false) -> void
{
    throw std::runtime_error{
        std::string{"no key material in a node of hd algorithm "}.append(
            print(algorithm_))};
}

auto Node::Chaincode() const noexcept -> ReadView
{
    return {};
}

auto Node::clone(allocator_type alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Node>(alloc, *this, alloc);
}

auto Node::DerivePrivate(const api::Crypto&, Index, util::alloc::Strategy&)
    const noexcept(false) -> hd::Node
{
    throw std::runtime_error{
        std::string{"private ckd not defined for hd algorithm "}.append(
            print(algorithm_))};
}

auto Node::DerivePublic(const api::Crypto&, Index, util::alloc::Strategy&) const
    noexcept(false) -> hd::Node
{
    throw std::runtime_error{
        std::string{"public ckd not defined for hd algorithm "}.append(
            print(algorithm_))};
}

auto Node::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Node::PublicKey() const noexcept -> ReadView
{
    return {};
}

auto Node::KeyStrength() const noexcept -> std::int32_t
{
    return 0;
}

auto Node::Parent() const noexcept -> Fingerprint
{
    return 0;
}

auto Node::Path() const noexcept -> const hd::Path&
{
    return hd::Path::Null();
}

auto Node::Scalar() const noexcept -> ReadView
{
    return {};
}

auto Node::SecretKey() const noexcept -> ReadView
{
    return {};
}

auto Node::Subtype() const noexcept -> asymmetric::Subtype
{
    return asymmetric::Subtype::none;
}

auto Node::Witness() const noexcept -> ReadView
{
    return {};
}

Node::~Node() = default;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::hd
{
Node::Node(
    util::pmr::unique_ptr<internal::Node> imp,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_([&] {
        if (!imp) { util::pmr::detail::accept_null(); }

        if (util::pmr::same_resource(imp->get_allocator(), alloc)) {
            return std::move(imp);
        }

        return util::pmr::unique_ptr<internal::Node>{imp->clone(alloc)};
    }())
{
}

Node::Node(const Node& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Node::Node(Node&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

auto Node::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Node::Internal() const noexcept -> const internal::Node&
{
    return *imp_;
}

auto Node::Internal() noexcept -> internal::Node&
{
    return *imp_;
}

auto Node::Null() noexcept -> const Node&
{
    static const auto blank = Node{
        internal::Node::Blank(
            Algorithm::invalid_algorithm, util::alloc::System()),
        util::alloc::System()};

    return blank;
}

Node::~Node() = default;
}  // namespace lumvex::crypto::hd

namespace lumvex::factory
{
auto HDNodeFromPublic(
    const api::Crypto&,
    const crypto::hd::Seed&,
    const crypto::Parameters&,
    crypto::hd::Algorithm algorithm,
    ReadView,
    ReadView,
    std::span<const crypto::hd::Index>,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node
{
    return {
        crypto::hd::internal::Node::Blank(algorithm, alloc.result),
        alloc.result};
}

auto HDNodeFromSecret(
    const api::Crypto&,
    const crypto::hd::Seed&,
    const crypto::Parameters&,
    crypto::hd::Algorithm algorithm,
    ReadView,
    ReadView,
    ReadView,
    ReadView,
    ReadView,
    std::span<const crypto::hd::Index>,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node
{
    return {
        crypto::hd::internal::Node::Blank(algorithm, alloc.result),
        alloc.result};
}
}  // namespace lumvex::factory
