#include "lumvex/v2/crypto/provider/dash/Dash.hpp"

#include <array>
#include <cstring>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::crypto::provider
{
namespace
{
constexpr std::array<HashType, 1> streaming{HashType::X11};
}  // namespace

Dash::Dash(allocator_type alloc) noexcept
    : Provider(std::move(alloc))
{
}

auto Dash::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Dash::Hasher(HashType type) const noexcept -> hasher::Streaming
{
    if (HashType::X11 != type) { return Hash::Hasher(type); }
    const auto system = util::alloc::Default{util::alloc::System()};
    return hasher::Streaming{
        hasher::internal::make<hasher::internal::Streaming, dash::X11>(system),
        system};
}

auto Dash::SupportedStreamingHash() const noexcept -> List<HashType>
{
    return streaming;
}
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::dash
{
namespace
{
template <typename Context, auto Init, auto Feed, auto Close>
void stage(const unsigned char* in, unsigned char* out) noexcept
{
    Context cc{};
    Init(&cc);
    Feed(&cc, in, 64);
    Close(&cc, out);
}
}  // namespace

X11::X11(allocator_type alloc) noexcept
    : Streaming(std::move(alloc))
{
}

X11::X11(const X11& rhs, allocator_type alloc) noexcept
    : Streaming(std::move(alloc))
    , blake_(rhs.blake_)
{
}

auto X11::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Streaming>
{
    return util::pmr::unique_ptr<hasher::internal::Streaming>{
        util::pmr::construct<X11>(alloc, *this, alloc)};
}

auto X11::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto X11::operator()(ReadView input) noexcept -> bool
{
    if (!blake_.has_value()) {
        blake_.emplace();
        sph::sph_blake512_init(&*blake_);
    }
    sph::sph_blake512(&*blake_, input.data(), input.size());
    return true;
}

auto X11::Finish(unsigned char* out32) noexcept -> void
{
    if (!blake_.has_value()) {
        blake_.emplace();
        sph::sph_blake512_init(&*blake_);
    }
    // Two digest buffers used in turn: nothing is allocated.
    unsigned char a[64]{};
    unsigned char b[64]{};
    sph::sph_blake512_close(&*blake_, a);
    using namespace sph;
    stage<bmw512_context, sph_bmw512_init, sph_bmw512, sph_bmw512_close>(a, b);
    stage<
        groestl512_context, sph_groestl512_init, sph_groestl512,
        sph_groestl512_close>(b, a);
    stage<
        skein512_context, sph_skein512_init, sph_skein512, sph_skein512_close>(
        a, b);
    stage<jh512_context, sph_jh512_init, sph_jh512, sph_jh512_close>(b, a);
    stage<
        keccak512_context, sph_keccak512_init, sph_keccak512,
        sph_keccak512_close>(a, b);
    stage<
        luffa512_context, sph_luffa512_init, sph_luffa512, sph_luffa512_close>(
        b, a);
    stage<
        cubehash512_context, sph_cubehash512_init, sph_cubehash512,
        sph_cubehash512_close>(a, b);
    stage<
        shavite512_context, sph_shavite512_init, sph_shavite512,
        sph_shavite512_close>(b, a);
    stage<simd512_context, sph_simd512_init, sph_simd512, sph_simd512_close>(
        a, b);
    stage<echo512_context, sph_echo512_init, sph_echo512, sph_echo512_close>(
        b, a);
    std::memcpy(out32, a, 32);
    blake_.reset();
}

auto X11::operator()(Writer&& output) noexcept -> bool
{
    unsigned char digest[32]{};
    Finish(digest);
    return util::copy(
        ReadView{reinterpret_cast<const char*>(digest), sizeof(digest)},
        std::move(output));
}

auto X11::Reset(std::optional<ReadView>) noexcept -> bool
{
    blake_.reset();
    return true;
}
}  // namespace lumvex::crypto::provider::dash

namespace lumvex::factory
{
auto DashProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider
{
    return CryptoProvider{util::pmr::construct<crypto::provider::Dash>(
        alloc.result, alloc.result)};
}
}  // namespace lumvex::factory
