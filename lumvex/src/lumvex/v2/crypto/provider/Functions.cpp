#include "lumvex/v2/crypto/provider/Functions.hpp"

extern "C"
{
#include <sodium.h>
}

#include <algorithm>
#include <cstring>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::crypto::provider
{
namespace
{
auto init() noexcept -> void
{
    util::Expects(-1 != ::sodium_init());
}
}  // namespace

auto memlock(WriteBuffer& buffer) noexcept -> bool
{
    init();
    return 0 == ::sodium_mlock(buffer.data(), buffer.size());
}

auto memlock(WriteBuffer&& buffer) noexcept -> bool
{
    return memlock(buffer);
}

auto memunlock(WriteBuffer& buffer) noexcept -> bool
{
    init();
    ::sodium_munlock(buffer.data(), buffer.size());
    return true;
}

auto memzero(WriteBuffer& buffer) noexcept -> bool
{
    init();
    ::sodium_memzero(buffer.data(), buffer.size());
    return true;
}

auto memzero(WriteBuffer&& buffer) noexcept -> bool
{
    return memzero(buffer);
}

auto randomize(WriteBuffer& buffer) noexcept -> bool
{
    init();
    ::randombytes_buf(buffer.data(), buffer.size());
    return true;
}

auto randomize(WriteBuffer&& buffer) noexcept -> bool
{
    return randomize(buffer);
}

auto blank_siphash_key() noexcept -> const SiphashKey&
{
    static constexpr SiphashKey blank{};
    return blank;
}

auto random_siphash_key() noexcept -> SiphashKey
{
    auto out = SiphashKey{};
    (void)randomize(WriteBuffer{out.data(), out.size()});
    return out;
}

auto to_siphash_key(ReadView key) noexcept -> SiphashKey
{
    auto out = SiphashKey{};
    if (util::valid(key)) {
        std::memcpy(out.data(), key.data(), std::min(key.size(), out.size()));
    }
    return out;
}

auto siphash_2_4(const SiphashKey& key, ReadView data) noexcept -> std::uint64_t
{
    init();
    static constexpr unsigned char empty{};
    const auto* in = (nullptr == data.data())
                         ? &empty
                         : reinterpret_cast<const unsigned char*>(data.data());
    unsigned char out[crypto_shorthash_BYTES]{};
    ::crypto_shorthash(out, in, data.size(), key.data());
    std::uint64_t value{};
    for (int i = crypto_shorthash_BYTES - 1; i >= 0; --i) {
        value = (value << 8) | out[i];
    }
    return value;
}

auto siphash_2_4(ReadView data) noexcept -> std::uint64_t
{
    return siphash_2_4(blank_siphash_key(), data);
}
}  // namespace lumvex::crypto::provider
