#include "lumvex/protobuf/Types.hpp"

#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <cstring>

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
        auto output = std::string{};

        if (write(input, util::writer(output))) { return output; }
    } catch (...) {
    }

    return {};
}

auto write(const google::protobuf::MessageLite& input, Writer&& output) noexcept
    -> bool
{
    const auto size = input.ByteSizeLong();

    if (size >= size_limit_) { return false; }

    auto buffer = output.Reserve(size);

    if (false == buffer.IsValid(size)) { return false; }

    return input.SerializeToArray(buffer.data(), static_cast<int>(size));
}
}  // namespace lumvex::protobuf
