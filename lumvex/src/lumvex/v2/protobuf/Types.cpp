#include "lumvex/protobuf/Types.hpp"

#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/protobuf/Json.hpp"

namespace lumvex::protobuf
{
namespace
{
// Sizes from 2^31 on do not fit the runtime's int and are refused.
constexpr auto size_limit_ = std::size_t{1} << 31;

auto serialize(const google::protobuf::MessageLite& input, std::string& out)
    -> void
{
    // The success flag is not consulted: equality compares what was written.
    input.SerializeToString(&out);
}

// Serialises into exactly size bytes at out. ByteSizeLong has just cached
// the sizes of every nested record, so they are not computed a second time.
auto serialize_cached(
    const google::protobuf::MessageLite& input,
    std::byte* out,
    std::size_t size) noexcept -> bool
{
    auto* const begin = reinterpret_cast<std::uint8_t*>(out);
    const auto* const end = input.SerializeWithCachedSizesToArray(begin);

    return static_cast<std::size_t>(end - begin) == size;
}
}  // namespace

auto operator==(const Identifier& lhs, const Identifier& rhs) noexcept -> bool
{
    // An unset hash reads as the empty byte string.
    return lhs.hash() == rhs.hash();
}

auto operator==(
    const google::protobuf::MessageLite& lhs,
    const google::protobuf::MessageLite& rhs) noexcept -> bool
{
    try {
        auto a = std::string{};
        auto b = std::string{};
        serialize(lhs, a);
        serialize(rhs, b);

        return a == b;
    } catch (...) {
        return false;
    }
}

auto to_json(const google::protobuf::Message& input) noexcept -> std::string
{
    auto output = std::string{};

    try {
        // The status is dropped on purpose: on an error the caller receives
        // the text the printer produced so far.
        [[maybe_unused]] const auto status =
            google::protobuf::util::MessageToJsonString(
                input, &output, protobuf_json_options());
    } catch (...) {
    }

    return output;
}

auto to_string(const google::protobuf::MessageLite& input) noexcept
    -> std::string
{
    try {
        const auto size = input.ByteSizeLong();

        // An empty record gives the same empty string as a failure.
        if ((0u == size) || (size >= size_limit_)) { return {}; }

        auto output = std::string(size, '\0');

        if (serialize_cached(
                input, reinterpret_cast<std::byte*>(output.data()), size)) {
            return output;
        }
    } catch (...) {
    }

    return {};
}

auto write(const google::protobuf::MessageLite& input, Writer&& output) noexcept
    -> bool
{
    try {
        const auto size = input.ByteSizeLong();

        if (size >= size_limit_) { return false; }

        auto buffer = output.Reserve(size);

        if (false == buffer.IsValid(size)) { return false; }

        return serialize_cached(input, buffer.data(), size);
    } catch (...) {
        // A destination that cannot supply the bytes is a failed write, not
        // the end of the process.

        return false;
    }
}
}  // namespace lumvex::protobuf
