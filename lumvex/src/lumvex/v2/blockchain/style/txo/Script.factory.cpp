#include <stdexcept>
#include <utility>

#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/style/txo/ScriptPrivate.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using Elements = ScriptPrivate::Elements;

// One step of the walk over script bytes: where the next element starts and,
// for a push, its length field and data. Shared by the count that sizes the
// element list and the parse that fills it, so both see the same elements.
struct Step
{
    script::OP opcode{script::OP::INVALIDOPCODE};
    std::optional<std::byte> invalid{};
    std::optional<std::string_view> bytes{};
    std::optional<std::string_view> data{};
};

auto little_endian(std::string_view bytes) noexcept -> std::uint64_t
{
    auto out = std::uint64_t{0};

    for (auto i = std::size_t{0}; i < bytes.size(); ++i) {
        out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[i]))
               << (8 * i);
    }

    return out;
}

// Reads one element from the front of in and consumes it.
auto next_step(std::string_view& in, bool lenient) noexcept(false) -> Step
{
    auto out = Step{};
    const auto byte = static_cast<std::byte>(in.front());
    in.remove_prefix(1);

    if (const auto opcode = ScriptPrivate::Decode(byte); opcode.has_value()) {
        out.opcode = *opcode;
    } else if (lenient) {
        out.opcode = script::OP::INVALIDOPCODE;
        out.invalid = byte;
    } else {
        throw std::out_of_range{"unknown opcode"};
    }

    if (const auto direct = ScriptPrivate::IsDirectPush(out.opcode);
        direct.has_value()) {
        auto count = *direct;

        if (lenient) { count = std::min(count, in.size()); }

        if (count > in.size()) {
            throw std::out_of_range{"incomplete direct data push"};
        }

        out.data = in.substr(0, count);
        in.remove_prefix(count);
    } else if (const auto push = ScriptPrivate::IsPush(out.opcode);
               push.has_value()) {
        auto width = *push;

        if (lenient) { width = std::min(width, in.size()); }

        if (width > in.size()) {
            throw std::out_of_range{"incomplete data push"};
        }

        auto length = std::uint64_t{0};

        if (0 != width) {
            out.bytes = in.substr(0, width);
            length = little_endian(*out.bytes);
            in.remove_prefix(width);
        }

        if (lenient) { length = std::min<std::uint64_t>(length, in.size()); }

        if (length > in.size()) {
            throw std::out_of_range{"data push bytes missing"};
        }

        const auto count = static_cast<std::size_t>(length);
        out.data = in.substr(0, count);
        in.remove_prefix(count);
    }

    return out;
}

auto parse(
    std::string_view bytes,
    bool lenient,
    ScriptPrivate::allocator_type alloc) noexcept(false) -> Elements
{
    auto count = std::size_t{0};

    for (auto in = bytes; false == in.empty(); ++count) {
        next_step(in, lenient);
    }

    auto out = Elements{alloc};
    out.reserve(count);

    for (auto in = bytes; false == in.empty();) {
        const auto step = next_step(in, lenient);
        auto& element = out.emplace_back();
        element.opcode = step.opcode;
        element.invalid = step.invalid;

        if (step.bytes.has_value()) {
            element.bytes.emplace(*step.bytes, alloc);
        }

        if (step.data.has_value()) { element.data.emplace(*step.data, alloc); }
    }

    return out;
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::factory
{
using namespace blockchain::style::txo;

auto BitcoinScript(
    blockchain::type::Type chain,
    std::string_view bytes,
    script::Position role,
    bool lenient,
    bool quiet,
    util::alloc::Strategy alloc) noexcept -> Script
{
    using Pointer = util::pmr::unique_ptr<internal::Script>;
    const auto& target = alloc.result;

    try {
        auto elements = Elements{target};

        if ((nullptr != bytes.data()) && (false == bytes.empty()) &&
            (script::Position::Coinbase != role)) {
            elements = parse(bytes, lenient, target);
        } else {
            bytes = {};
        }

        return Script{
            Pointer{util::pmr::construct<ScriptPrivate>(
                target, chain, role, std::move(elements), bytes.size(),
                target)},
            target};
    } catch (const std::exception& e) {
        const auto& log = quiet ? util::LogTrace() : util::LogVerbose();
        log(LVX_LOC)(e.what()).Flush();

        return Script{target};
    }
}

auto BitcoinScript(
    blockchain::type::Type chain,
    std::span<script::Element> elements,
    script::Position role,
    util::alloc::Strategy alloc) noexcept -> Script
{
    using Pointer = util::pmr::unique_ptr<internal::Script>;
    const auto& target = alloc.result;

    try {
        if (false == ScriptPrivate::Validate(elements)) {
            throw std::runtime_error{"invalid elements"};
        }

        if (elements.empty() && (script::Position::Output == role)) {
            throw std::runtime_error{"empty input"};
        }

        auto list = Elements{target};
        list.reserve(elements.size());

        for (auto& element : elements) {
            auto& next = list.emplace_back();
            next.opcode = element.opcode;
            next.invalid = element.invalid;

            if (element.bytes.has_value()) {
                next.bytes.emplace(std::move(*element.bytes), target);
            }

            if (element.data.has_value()) {
                next.data.emplace(std::move(*element.data), target);
            }
        }

        return Script{
            Pointer{util::pmr::construct<ScriptPrivate>(
                target, chain, role, std::move(list), std::nullopt, target)},
            target};
    } catch (const std::exception& e) {
        util::LogVerbose()(LVX_LOC)(e.what()).Flush();

        return Script{target};
    }
}
}  // namespace lumvex::factory
