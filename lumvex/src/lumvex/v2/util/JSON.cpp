#include "lumvex/util/JSON.hpp"

#include <boost/json.hpp>
#include <sodium.h>

#include <array>
#include <exception>
#include <ostream>

#include "lumvex/util/Logger.hpp"

namespace lumvex::util
{
namespace
{
constexpr auto step_ = std::string_view{"    "};

// Strings may be secrets (seed words in a backup): they are escaped through
// a small buffer that is wiped afterwards, never through a temporary copy.
auto print_string(const boost::json::string& value, std::ostream& out) -> void
{
    struct Buffer
    {
        std::array<char, 256> bytes_{};

        ~Buffer() { ::sodium_memzero(bytes_.data(), bytes_.size()); }
    } buffer{};
    auto serializer = boost::json::serializer{};
    serializer.reset(&value);

    while (false == serializer.done()) {
        out << serializer.read(buffer.bytes_.data(), buffer.bytes_.size());
    }
}

auto print_value(
    const boost::json::value& value,
    std::ostream& out,
    std::string& indent) noexcept -> bool;

auto print_array(
    const boost::json::array& array,
    std::ostream& out,
    std::string& indent) -> bool
{
    out << "[\n";
    indent.append(step_);
    auto first = true;

    for (const auto& element : array) {
        if (false == first) { out << ",\n"; }

        first = false;
        out << indent;

        if (false == print_value(element, out, indent)) { return false; }
    }

    out << '\n';
    indent.resize(indent.size() - step_.size());
    out << indent << ']';

    return true;
}

auto print_object(
    const boost::json::object& object,
    std::ostream& out,
    std::string& indent) -> bool
{
    out << "{\n";
    indent.append(step_);
    auto first = true;

    for (const auto& member : object) {
        if (false == first) { out << ",\n"; }

        first = false;
        out << indent
            << boost::json::serialize(boost::json::string{member.key()})
            << ": ";

        if (false == print_value(member.value(), out, indent)) { return false; }
    }

    out << '\n';
    indent.resize(indent.size() - step_.size());
    out << indent << '}';

    return true;
}

auto write(
    const boost::json::value& value,
    std::ostream& out,
    std::string& indent) -> bool
{
    switch (value.kind()) {
    case boost::json::kind::null: {
        out << "null";

        return true;
    }
    case boost::json::kind::bool_: {
        out << (value.get_bool() ? "true" : "false");

        return true;
    }
    case boost::json::kind::int64: {
        out << value.get_int64();

        return true;
    }
    case boost::json::kind::uint64: {
        out << value.get_uint64();

        return true;
    }
    case boost::json::kind::double_: {
        out << value.get_double();

        return true;
    }
    case boost::json::kind::string: {
        print_string(value.get_string(), out);

        return true;
    }
    case boost::json::kind::array: {
        return print_array(value.get_array(), out, indent);
    }
    case boost::json::kind::object: {
        return print_object(value.get_object(), out, indent);
    }
    }

    // Only a corrupted value has a kind outside the list.
    LogAbort()(LVX_LOC)("unknown json value type").Abort();
}

auto print_value(
    const boost::json::value& value,
    std::ostream& out,
    std::string& indent) noexcept -> bool
{
    try {
        if (false == write(value, out, indent)) { return false; }

        if (indent.empty()) { out << '\n'; }

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
}  // namespace

auto print(
    const boost::json::value& value,
    std::ostream& out,
    std::string* indent) noexcept -> bool
{
    if (nullptr == indent) {
        auto own = std::string{};

        return print_value(value, out, own);
    }

    const auto size = indent->size();
    const auto written = print_value(value, out, *indent);

    // A failure deep inside leaves the shared indentation grown.
    if (false == written) { indent->resize(size); }

    return written;
}
}  // namespace lumvex::util
