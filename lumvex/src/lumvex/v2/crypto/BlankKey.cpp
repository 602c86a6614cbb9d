#include "lumvex/v2/crypto/BlankKey.hpp"

#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Expects.hpp"

namespace lumvex::crypto
{
namespace
{
template <typename Out>
auto call(
    const std::atomic<auto(*)(util::alloc::Default) noexcept->Out>& maker,
    util::alloc::Default alloc) noexcept -> Out
{
    const auto make = maker.load();
    util::Expects(nullptr != make);

    return make(alloc);
}
}  // namespace
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
std::atomic<BlankKey> blank_key_{nullptr};
std::atomic<BlankKey> blank_hd_key_{nullptr};
std::atomic<BlankHDKey> blank_hd_{nullptr};

auto make_blank(
    const std::atomic<BlankKey>& maker,
    util::alloc::Default alloc) noexcept -> Key
{
    return call(maker, alloc);
}

auto make_blank(
    const std::atomic<BlankHDKey>& maker,
    util::alloc::Default alloc) noexcept -> key::HD
{
    return call(maker, alloc);
}
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::symmetric
{
std::atomic<BlankKey> blank_key_{nullptr};

auto make_blank(
    const std::atomic<BlankKey>& maker,
    util::alloc::Default alloc) noexcept -> Key
{
    return call(maker, alloc);
}
}  // namespace lumvex::crypto::symmetric
