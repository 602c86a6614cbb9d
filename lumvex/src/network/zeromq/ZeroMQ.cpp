#include "lumvex/network/zeromq/ZeroMQ.hpp"

#include <sodium.h>
#include <zmq.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::network::zeromq
{
namespace
{
constexpr auto z85_key_ = std::size_t{41};
constexpr auto raw_key_ = std::size_t{32};

// Wipes the key texts it holds when it goes out of scope.
struct KeyText
{
    std::array<char, z85_key_> bytes_{};

    KeyText() = default;
    KeyText(const KeyText&) = delete;
    KeyText(KeyText&&) = delete;
    auto operator=(const KeyText&) -> KeyText& = delete;
    auto operator=(KeyText&&) -> KeyText& = delete;
    ~KeyText() { ::sodium_memzero(bytes_.data(), bytes_.size()); }
};
}  // namespace

auto CurveKeypairZ85(Writer&& secretKey, Writer&& publicKey) noexcept -> bool
{
    auto pub = publicKey.Reserve(z85_key_);
    auto sec = secretKey.Reserve(z85_key_);

    if (false == pub.IsValid(z85_key_)) {
        util::LogError()("failed to reserve space for public key").Flush();

        return false;
    }

    if (false == sec.IsValid(z85_key_)) {
        util::LogError()("failed to reserve space for secret key").Flush();

        return false;
    }

    if (0 != ::zmq_curve_keypair(pub.as<char>(), sec.as<char>())) {
        util::LogError()("failed to derive key").Flush();

        return false;
    }

    return true;
}

auto CurveKeypair(Writer&& secretKey, Writer&& publicKey) noexcept -> bool
{
    try {
        auto sec = KeyText{};
        auto pub = KeyText{};

        if (false ==
            CurveKeypairZ85(
                util::preallocated(sec.bytes_.size(), sec.bytes_.data()),
                util::preallocated(pub.bytes_.size(), pub.bytes_.data()))) {
            util::LogError()("failed to derive keys").Flush();

            return false;
        }

        auto secOut = secretKey.Reserve(raw_key_);

        if (false == secOut.IsValid(raw_key_)) {
            util::LogError()("failed to reserve space for secret key").Flush();

            return false;
        }

        if (nullptr ==
            ::zmq_z85_decode(secOut.as<std::uint8_t>(), sec.bytes_.data())) {
            util::LogError()("failed to decode secret key").Flush();

            return false;
        }

        auto pubOut = publicKey.Reserve(raw_key_);

        if (false == pubOut.IsValid(raw_key_)) {
            util::LogError()("failed to reserve space for public key").Flush();

            return false;
        }

        if (nullptr ==
            ::zmq_z85_decode(pubOut.as<std::uint8_t>(), pub.bytes_.data())) {
            util::LogError()("failed to decode public key").Flush();

            return false;
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto RawToZ85(std::string_view input, Writer&& output) noexcept -> bool
{
    try {
        const auto size = input.size();

        if (0u != (size % 4u)) {
            util::LogError()(LVX_LOC)("Invalid input size ")(
                size)(" not divisible by 4")
                .Flush();

            return false;
        }

        if (0u == size) { return true; }

        const auto n = size + (size / 4u);
        const auto* in = reinterpret_cast<const std::uint8_t*>(input.data());

        if (output.CanTruncate()) {
            auto buf = output.Reserve(n + 1u);

            if (false == buf.IsValid(n + 1u)) {
                util::LogError()(LVX_LOC)("Failed to allocate output").Flush();

                return false;
            }

            if (nullptr == ::zmq_z85_encode(buf.as<char>(), in, size)) {
                util::LogError()(LVX_LOC)("failed to encoded bytes").Flush();

                return false;
            }

            if (false == output.Truncate(n)) {
                util::LogError()(LVX_LOC)(
                    "failed to strip superfluous null terminator")
                    .Flush();

                return false;
            }

            return true;
        }

        auto temp = std::vector<char>(n + 1u);

        if (nullptr == ::zmq_z85_encode(temp.data(), in, size)) {
            util::LogError()(LVX_LOC)("failed to encoded bytes").Flush();

            return false;
        }

        auto buf = output.Reserve(n);

        if (false == buf.IsValid(n)) {
            util::LogError()(LVX_LOC)("Failed to allocate output").Flush();

            return false;
        }

        std::memcpy(buf.data(), temp.data(), n);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Z85ToRaw(
    std::string_view input,
    Writer&& output,
    bool nullTerminated) noexcept -> bool
{
    try {
        const auto size = input.size();

        if (0u != (size % 5u)) {
            util::LogError()(LVX_LOC)("Invalid input size ")(
                size)(" not divisible by 5")
                .Flush();

            return false;
        }

        // libzmq reads up to the first NUL: a text holding one would decode
        // only the part before it and report success for the whole.
        if (const auto nul = input.find('\0'); std::string_view::npos != nul) {
            util::LogError()(LVX_LOC)("Invalid Z85 text: NUL at position ")(
                nul)(" of ")(size)
                .Flush();

            return false;
        }

        const auto n = size * 4u / 5u;
        auto buf = output.Reserve(n);

        if (false == buf.IsValid(n)) {
            util::LogError()(LVX_LOC)("Failed to allocate output").Flush();

            return false;
        }

        if (nullTerminated) {
            return nullptr !=
                   ::zmq_z85_decode(buf.as<std::uint8_t>(), input.data());
        }

        const auto copy = std::string{input};

        return nullptr !=
               ::zmq_z85_decode(buf.as<std::uint8_t>(), copy.c_str());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
}  // namespace lumvex::network::zeromq
