#include "lumvex/v2/util/storage/file/Index.hpp"

#include <cstring>
#include <stdexcept>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::util::storage::file
{
namespace
{
auto put(std::uint64_t value, std::byte* out) noexcept -> void
{
    for (auto i = 0u; i < 8u; ++i) {
        out[i] = static_cast<std::byte>((value >> (8u * i)) & 0xffu);
    }
}

auto get(const char* in) noexcept -> std::uint64_t
{
    auto out = std::uint64_t{0};

    for (auto i = 0u; i < 8u; ++i) {
        out |= std::uint64_t{static_cast<unsigned char>(in[i])} << (8u * i);
    }

    return out;
}
}  // namespace

auto Index::Deserialize(ReadView bytes) noexcept(false) -> Index
{
    if (bytes.empty()) { throw std::runtime_error{"invalid byte range"}; }

    if (bytes.size() < serialized_size_) {
        throw std::runtime_error{"wrong size for byte range"};
    }

    return {get(bytes.data()), get(bytes.data() + 8u)};
}

auto Index::Serialize() const noexcept
    -> std::array<std::byte, serialized_size_>
{
    auto out = std::array<std::byte, serialized_size_>{};
    put(position_, out.data());
    put(size_, out.data() + 8u);

    return out;
}

auto Index::Serialize(Writer&& out) const noexcept -> bool
{
    auto buffer = out.Reserve(serialized_size_);

    if (false == buffer.IsValid(serialized_size_)) {
        LogError()(LVX_LOC)("insufficient space for serialization").Flush();

        return false;
    }

    const auto bytes = Serialize();
    std::memcpy(buffer.data(), bytes.data(), bytes.size());

    return true;
}
}  // namespace lumvex::util::storage::file
