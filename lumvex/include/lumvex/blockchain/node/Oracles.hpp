#pragma once

// The header, filter and block oracles of a chain node, as the node hands
// them out: each handle owns its implementation, whose interface's own
// bodies are the blank oracle. The blank oracles hand out default jobs.

#include <memory>

#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/node/Jobs.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::node::internal
{
class HeaderOracle
{
public:
    // The next header download job.
    [[nodiscard]] virtual auto GetJob(const util::Logger& log) const noexcept
        -> job::Header;

    HeaderOracle() = default;
    HeaderOracle(const HeaderOracle&) = delete;
    HeaderOracle(HeaderOracle&&) = delete;
    auto operator=(const HeaderOracle&) -> HeaderOracle& = delete;
    auto operator=(HeaderOracle&&) -> HeaderOracle& = delete;

    virtual ~HeaderOracle() = default;
};

class FilterOracle
{
public:
    // The next filter-header and filter download jobs of a filter type.
    [[nodiscard]] virtual auto GetCfheaderWork(
        filter::gcs::Type type,
        util::alloc::Strategy alloc) const noexcept -> job::Cfheader;
    [[nodiscard]] virtual auto GetCfilterWork(
        filter::gcs::Type type,
        util::alloc::Strategy alloc) const noexcept -> job::Cfilter;

    FilterOracle() = default;
    FilterOracle(const FilterOracle&) = delete;
    FilterOracle(FilterOracle&&) = delete;
    auto operator=(const FilterOracle&) -> FilterOracle& = delete;
    auto operator=(FilterOracle&&) -> FilterOracle& = delete;

    virtual ~FilterOracle() = default;
};

class BlockOracle
{
public:
    // The next block download job.
    [[nodiscard]] virtual auto GetWork(const util::Logger& log) const noexcept
        -> job::Block;

    BlockOracle() = default;
    BlockOracle(const BlockOracle&) = delete;
    BlockOracle(BlockOracle&&) = delete;
    auto operator=(const BlockOracle&) -> BlockOracle& = delete;
    auto operator=(BlockOracle&&) -> BlockOracle& = delete;

    virtual ~BlockOracle() = default;
};
}  // namespace lumvex::blockchain::node::internal

namespace lumvex::blockchain::node
{
// One handle class per oracle; a null implementation gives the blank one.
template <typename Interface>
class Oracle
{
public:
    [[nodiscard]] auto Internal() const noexcept -> const Interface&
    {
        return *imp_;
    }
    [[nodiscard]] auto Internal() noexcept -> Interface& { return *imp_; }

    explicit Oracle(std::unique_ptr<Interface> imp = {}) noexcept
        : imp_(imp ? std::move(imp) : std::make_unique<Interface>())
    {
    }
    Oracle(const Oracle&) = delete;
    Oracle(Oracle&&) = delete;
    auto operator=(const Oracle&) -> Oracle& = delete;
    auto operator=(Oracle&&) -> Oracle& = delete;

    ~Oracle() = default;

private:
    std::unique_ptr<Interface> imp_;
};

class HeaderOracle final : public Oracle<internal::HeaderOracle>
{
public:
    // The oracle of the null node; lives until the process ends.
    static auto Blank() noexcept -> HeaderOracle&;

    using Oracle::Oracle;
};

class FilterOracle final : public Oracle<internal::FilterOracle>
{
public:
    static auto Blank() noexcept -> FilterOracle&;

    using Oracle::Oracle;
};

class BlockOracle final : public Oracle<internal::BlockOracle>
{
public:
    static auto Blank() noexcept -> BlockOracle&;

    using Oracle::Oracle;
};
}  // namespace lumvex::blockchain::node
