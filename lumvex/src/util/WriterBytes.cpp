// The buffer utilities that write through Writers.

#include <cstring>
#include <exception>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>

#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::util
{
namespace
{
auto count_of(ReadView in, std::optional<std::size_t> limit) noexcept
    -> std::size_t
{
    if (limit.has_value() && (*limit < in.size())) { return *limit; }

    return in.size();
}

auto error_text(std::string_view prefix, std::string_view name) -> std::string
{
    auto out = std::string{prefix};
    out.append(name);

    return out;
}

// One process-wide seed source; the mutex makes concurrent callers safe
// whatever the library's random_device does internally.
auto draw_seed() noexcept(false) -> std::random_device::result_type
{
    static auto device = std::random_device{};
    static auto lock = std::mutex{};  // guards device
    const auto guard = std::lock_guard{lock};

    return device();
}
}  // namespace

// The same steps as copy_or_throw, reporting instead of throwing: copying a
// result into the caller's writer is on the hot path of every front end.
auto copy(ReadView in, Writer&& out, std::optional<std::size_t> limit) noexcept
    -> bool
{
    if (nullptr == in.data()) { return true; }

    const auto count = count_of(in, limit);

    if (0u == count) { return true; }

    const auto buf = out.Reserve(count);

    if (false == buf.IsValid(count)) {
        LogError()(LVX_LOC)("failed to reserve ")(count)(" bytes").Flush();

        return false;
    }

    std::memcpy(buf.data(), in.data(), count);

    return true;
}

auto copy_or_throw(
    ReadView in,
    Writer&& out,
    std::optional<std::size_t> limit) noexcept(false) -> void
{
    if (nullptr == in.data()) { return; }

    const auto count = count_of(in, limit);

    if (0u == count) { return; }

    auto buf = out.ReserveOrThrow(count);
    std::memcpy(buf.data(), in.data(), count);
}

auto copy(ReadView in, WriteBuffer& out, std::string_view name) noexcept(false)
    -> void
{
    if (false == copy(in, out.Write(in.size()))) {
        throw std::runtime_error{error_text("failed to write ", name)};
    }
}

auto reserve(Writer&& out, std::size_t n, std::string_view name) noexcept(false)
    -> WriteBuffer
{
    auto buf = out.Reserve(n);

    if ((0u != n) && (false == buf.IsValid(n))) {
        throw std::runtime_error{
            error_text("failed to reserve space for ", name)};
    }

    return buf;
}

auto random_bytes_non_crypto(Writer&& out, std::size_t n) noexcept -> bool
{
    try {
        auto buf = out.Reserve(n);

        if (false == buf.IsValid(n)) { return false; }

        auto generator = std::mt19937{draw_seed()};
        auto distribution =
            std::uniform_int_distribution<std::uint32_t>{0u, 2147483647u};

        for (auto& byte : buf.as_span()) {
            byte = static_cast<std::byte>(distribution(generator) & 0xffu);
        }

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto deserialize(
    ReadView& view,
    Writer&& out,
    std::size_t n,
    std::string_view name) noexcept(false) -> void
{
    check_at_least(view, n, name);

    if (false == copy(view, std::move(out), n)) {
        throw std::runtime_error{error_text("failed to read ", name)};
    }

    view.remove_prefix(n);
}

auto serialize_compact_size(
    std::size_t value,
    WriteBuffer& out,
    std::string_view name) noexcept(false) -> void
{
    serialize_compact_size(
        network::blockchain::txo::CompactSize{value}, out, name);
}

auto serialize_compact_size(
    const network::blockchain::txo::CompactSize& value,
    WriteBuffer& out,
    std::string_view name) noexcept(false) -> void
{
    if (false == value.Encode(out.Write(value.Size()))) {
        throw std::runtime_error{error_text("failed to serialize ", name)};
    }
}

auto decode_compact_size(ReadView& view, std::string_view name) noexcept(false)
    -> std::uint64_t
{
    auto why = std::string_view{};
    const auto out = network::blockchain::txo::DecodeCompactSize(view, why);

    if (false == out.has_value()) {
        throw std::runtime_error{
            error_text("failed to decode ", name).append(": ").append(why)};
    }

    return *out;
}
}  // namespace lumvex::util
