#pragma once

// Per-chain, per-component verbosity of block-chain components. Settings
// only grow: nothing lowers a verbosity once set. No lock: the owner fills
// them during start-up and only reads them afterwards.

#include <array>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <span>
#include <string_view>
#include <unordered_map>

#include "lumvex/blockchain/Types.hpp"

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::log
{
// Components of a chain's node are the values 6 to 22; 5 means all of them
// where Set accepts it.
enum class Component : std::uint8_t
{
};
// Only the bits of value 16, 1, 2 and 4 change what Get answers.
using Verbosity = std::uint8_t;
// The loggers a component uses, positions 0 to 3.
using Level = std::array<std::reference_wrapper<const util::Logger>, 4>;

class Settings
{
public:
    using allocator_type = std::pmr::polymorphic_allocator<>;

    static constexpr auto all_components_ = Component{5};

    auto get_allocator() const noexcept -> allocator_type
    {
        return map_.get_allocator();
    }
    // Every position is `logger` unless the verbosity stored for this
    // component of this chain promotes it to the console logger.
    auto Get(Type chain, Component component, const util::Logger& logger)
        const noexcept -> Level;

    // Other entries win where they are larger or missing here.
    auto Merge(const Settings& other) noexcept -> void;
    // The text is an unsigned decimal number (digits up to the first
    // non-digit); a text that is not one, or does not fit in 64 bits,
    // changes nothing. Chain 0 applies to every defined chain.
    auto Parse(Type chain, std::string_view text) noexcept -> void;
    // Bits 0 to 4: the verbosity; bit 5: all components; bits 6 to 22: the
    // component with that number.
    auto Parse(Type chain, std::uint64_t value) noexcept -> void;
    auto Set(Type chain, Component component, Verbosity verbosity) noexcept
        -> void;

    explicit Settings(allocator_type alloc = {}) noexcept;
    Settings(const Settings& rhs, allocator_type alloc = {}) noexcept;
    Settings(Settings&&) = delete;
    auto operator=(const Settings&) -> Settings& = delete;
    auto operator=(Settings&&) -> Settings& = delete;

    ~Settings() = default;

private:
    using Components = std::pmr::unordered_map<Component, Verbosity>;
    using Map = std::pmr::unordered_map<Type, Components>;

    Map map_;

    auto update(
        Type chain,
        std::span<const Component> components,
        Verbosity verbosity) noexcept -> void;
    auto update_one(
        Type chain,
        std::span<const Component> components,
        Verbosity verbosity) noexcept -> void;
};
}  // namespace lumvex::blockchain::log
