#include "lumvex/api/crypto/HD.hpp"

#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::api::crypto::internal
{
HD::HD(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto HD::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HD::clone(allocator_type alloc) const noexcept -> util::pmr::unique_ptr<HD>
{
    return util::pmr::unique_ptr<HD>{util::pmr::construct<HD>(alloc, alloc)};
}

auto HD::Init(const std::shared_ptr<const api::internal::Factory>&) noexcept
    -> void
{
}
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
namespace
{
class HDPrivate final : public internal::HD
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<internal::HD> final
    {
        return util::pmr::unique_ptr<internal::HD>{
            util::pmr::construct<HDPrivate>(alloc, crypto_, factory_, alloc)};
    }
    auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void final
    {
        util::Expects(nullptr != factory);
        factory_ = factory;
    }

    HDPrivate(
        const api::Crypto& crypto,
        std::weak_ptr<const api::internal::Factory> factory,
        allocator_type alloc) noexcept
        : internal::HD(std::move(alloc))
        , crypto_(crypto)
        , factory_(std::move(factory))
    {
    }
    ~HDPrivate() final = default;

private:
    // The owning crypto service, through which the encoding front end is
    // reached.
    const api::Crypto& crypto_;
    // Held weakly so this front end never keeps the factory alive.
    std::weak_ptr<const api::internal::Factory> factory_;
};

}  // namespace

HD::HD(util::pmr::unique_ptr<internal::HD> imp, allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

HD::~HD() = default;

auto HD::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}
}  // namespace lumvex::api::crypto

namespace lumvex::factory
{
auto HDApi(const api::Crypto& crypto, util::alloc::Strategy& alloc) noexcept
    -> util::pmr::unique_ptr<api::crypto::internal::HD>
{
    return util::pmr::unique_ptr<api::crypto::internal::HD>{
        util::pmr::construct<api::crypto::HDPrivate>(
            alloc.result, crypto, std::weak_ptr<const api::internal::Factory>{},
            alloc.result)};
}
}  // namespace lumvex::factory
