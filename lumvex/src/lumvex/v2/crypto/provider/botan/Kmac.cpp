// Keccak-f[1600] is only reachable through this header in Botan 2.
#define BOTAN_NO_DEPRECATED_WARNINGS
#include <botan/sha3.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "lumvex/v2/crypto/provider/botan/Botan.hpp"

namespace lumvex::crypto::provider::botan
{
namespace
{
auto left_encode(std::uint64_t x) -> std::string
{
    std::string digits{};
    do {
        digits.insert(digits.begin(), static_cast<char>(x & 0xFFU));
        x >>= 8;
    } while (0U != x);
    return static_cast<char>(digits.size()) + digits;
}

auto right_encode(std::uint64_t x) -> std::string
{
    auto out = left_encode(x);
    const char n = out.front();
    out.erase(out.begin());
    return out + n;
}

auto encode_string(std::string_view s) -> std::string
{
    return left_encode(static_cast<std::uint64_t>(s.size()) * 8U) +
           std::string{s};
}

auto bytepad(const std::string& x, std::size_t w) -> std::string
{
    auto out = left_encode(w) + x;
    out.resize(((out.size() + w - 1U) / w) * w, '\0');
    return out;
}

// cSHAKE sponge over Keccak-f[1600]: rate in bytes, domain bits 00.
class Sponge
{
public:
    explicit Sponge(std::size_t rate) noexcept
        : rate_(rate)
    {
    }
    ~Sponge() { std::memset(state_, 0, sizeof(state_)); }
    Sponge(const Sponge&) = delete;
    Sponge(Sponge&&) = delete;
    auto operator=(const Sponge&) -> Sponge& = delete;
    auto operator=(Sponge&&) -> Sponge& = delete;

    auto absorb(std::string_view data) noexcept -> void
    {
        for (const auto c : data) {
            xor_byte(position_, static_cast<unsigned char>(c));
            if (++position_ == rate_) {
                ::Botan::SHA_3::permute(state_);
                position_ = 0;
            }
        }
    }

    auto squeeze(unsigned char* out, std::size_t size) noexcept -> void
    {
        xor_byte(position_, 0x04U);
        xor_byte(rate_ - 1U, 0x80U);
        ::Botan::SHA_3::permute(state_);
        std::size_t at = 0;
        while (size > 0U) {
            if (at == rate_) {
                ::Botan::SHA_3::permute(state_);
                at = 0;
            }
            *out++ =
                static_cast<unsigned char>(state_[at / 8U] >> (8U * (at % 8U)));
            ++at;
            --size;
        }
    }

private:
    std::size_t rate_;
    std::size_t position_{0};
    std::uint64_t state_[25]{};

    auto xor_byte(std::size_t index, unsigned value) noexcept -> void
    {
        state_[index / 8U] ^= static_cast<std::uint64_t>(value)
                              << (8U * (index % 8U));
    }
};
}  // namespace

auto kmac(
    unsigned security_bits,
    ReadView key,
    ReadView message,
    std::size_t out_bytes,
    unsigned char* out) -> void
{
    if ((128U != security_bits) && (256U != security_bits)) {
        throw std::invalid_argument{"invalid KMAC strength"};
    }
    const std::size_t rate = (128U == security_bits) ? 168U : 136U;
    Sponge sponge{rate};
    sponge.absorb(bytepad(encode_string("KMAC") + encode_string(""), rate));
    auto padded_key = bytepad(encode_string(key), rate);
    sponge.absorb(padded_key);
    std::memset(padded_key.data(), 0, padded_key.size());
    sponge.absorb(message);
    sponge.absorb(right_encode(static_cast<std::uint64_t>(out_bytes) * 8U));
    sponge.squeeze(out, out_bytes);
}
}  // namespace lumvex::crypto::provider::botan
