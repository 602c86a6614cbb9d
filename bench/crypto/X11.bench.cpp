// X11 of an 80-byte block header, and what each of its eleven stages costs
// on the same work (the first on the 80 bytes, the others on 64).

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/dash/Dash.hpp"
#include "lumvex/v2/crypto/sph/sph.hpp"

namespace
{
namespace sph = lumvex::crypto::sph;

auto header() -> const std::array<unsigned char, 80>&
{
    static const auto out = [] {
        std::array<unsigned char, 80> h{};
        for (std::size_t i = 0; i < h.size(); ++i) {
            h[i] = static_cast<unsigned char>(i * 31 + 7);
        }
        return h;
    }();
    return out;
}

void X11Header(benchmark::State& state)
{
    lumvex::crypto::provider::dash::X11 x11{{}};
    unsigned char digest[32]{};
    const auto view = std::string_view{
        reinterpret_cast<const char*>(header().data()), header().size()};
    for (auto _ : state) {
        x11(view);
        x11.Finish(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(X11Header);

template <typename Context, auto Init, auto Feed, auto Close, std::size_t Bytes>
void Stage(benchmark::State& state)
{
    unsigned char digest[64]{};
    for (auto _ : state) {
        Context cc{};
        Init(&cc);
        Feed(&cc, header().data(), Bytes);
        Close(&cc, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetItemsProcessed(state.iterations());
}

#define LUMVEX_STAGE(name, bytes)                                              \
    BENCHMARK(Stage<                                                           \
                  sph::name##_context, sph::sph_##name##_init,                 \
                  sph::sph_##name, sph::sph_##name##_close, bytes>)            \
        ->Name("Stage/" #name)

LUMVEX_STAGE(blake512, 80);
LUMVEX_STAGE(bmw512, 64);
LUMVEX_STAGE(groestl512, 64);
LUMVEX_STAGE(skein512, 64);
LUMVEX_STAGE(jh512, 64);
LUMVEX_STAGE(keccak512, 64);
LUMVEX_STAGE(luffa512, 64);
LUMVEX_STAGE(cubehash512, 64);
LUMVEX_STAGE(shavite512, 64);
LUMVEX_STAGE(simd512, 64);
LUMVEX_STAGE(echo512, 64);
}  // namespace
