#include "lumvex/v2/blockchain/log/Settings.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::log
{
namespace
{
constexpr auto first_component_ = std::uint8_t{6};
constexpr auto last_component_ = std::uint8_t{22};

auto every_component() noexcept -> std::span<const Component>
{
    static const auto all = [] {
        auto out =
            std::array<Component, last_component_ - first_component_ + 1>{};
        auto value = first_component_;

        for (auto& c : out) { c = Component{value++}; }

        return out;
    }();

    return all;
}
}  // namespace

Settings::Settings(allocator_type alloc) noexcept
    : map_(alloc)
{
}

Settings::Settings(const Settings& rhs, allocator_type alloc) noexcept
    : map_(alloc)
{
    for (const auto& [chain, components] : rhs.map_) {
        auto& mine = map_[chain];

        for (const auto& [component, verbosity] : components) {
            mine.emplace(component, verbosity);
        }
    }
}

auto Settings::Get(Type chain, Component component, const util::Logger& logger)
    const noexcept -> Level
{
    auto out = Level{logger, logger, logger, logger};
    const auto c = map_.find(chain);

    if (map_.end() == c) { return out; }

    const auto v = c->second.find(component);

    if (c->second.end() == v) { return out; }

    const auto verbosity = v->second;
    const auto& console = util::LogConsole();
    constexpr auto bits = std::array<Verbosity, 4>{16u, 1u, 2u, 4u};

    for (auto i = 0u; i < bits.size(); ++i) {
        if (0u != (verbosity & bits[i])) { out[i] = console; }
    }

    return out;
}

auto Settings::Merge(const Settings& other) noexcept -> void
{
    if (&other == this) { return; }

    for (const auto& [chain, components] : other.map_) {
        auto& mine = map_[chain];

        for (const auto& [component, verbosity] : components) {
            auto [i, added] = mine.try_emplace(component, verbosity);

            if (false == added) { i->second = std::max(i->second, verbosity); }
        }
    }
}

auto Settings::Parse(Type chain, std::string_view text) noexcept -> void
{
    auto value = std::uint64_t{};
    const auto* end = text.data() + text.size();
    const auto [_, error] = std::from_chars(text.data(), end, value, 10);

    if (std::errc{} != error) { return; }

    Parse(chain, value);
}

auto Settings::Parse(Type chain, std::uint64_t value) noexcept -> void
{
    const auto verbosity = static_cast<Verbosity>(value & 0x1fu);

    if (0u != (value & 0x20u)) {
        update(chain, every_component(), verbosity);

        return;
    }

    auto components = std::vector<Component>{};

    for (auto n = first_component_; n <= last_component_; ++n) {
        if (0u != (value & (std::uint64_t{1} << n))) {
            components.emplace_back(Component{n});
        }
    }

    update(chain, components, verbosity);
}

auto Settings::Set(
    Type chain,
    Component component,
    Verbosity verbosity) noexcept -> void
{
    if (all_components_ == component) {
        update(chain, every_component(), verbosity);
    } else {
        update(chain, std::span<const Component>{&component, 1u}, verbosity);
    }
}

auto Settings::update(
    Type chain,
    std::span<const Component> components,
    Verbosity verbosity) noexcept -> void
{
    if (Type::UnknownBlockchain == chain) {
        for (const auto c : defined_chains()) {
            update_one(c, components, verbosity);
        }
    } else {
        update_one(chain, components, verbosity);
    }
}

auto Settings::update_one(
    Type chain,
    std::span<const Component> components,
    Verbosity verbosity) noexcept -> void
{
    auto& mine = map_[chain];

    for (const auto component : components) {
        auto [i, added] = mine.try_emplace(component, verbosity);

        if (false == added) { i->second = std::max(i->second, verbosity); }
    }
}
}  // namespace lumvex::blockchain::log
