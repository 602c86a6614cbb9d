#include "lumvex/base/Amount.hpp"

#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "AmountPrivate.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::base
{
// Amounts are built on the default resource.
auto make_amount() noexcept(false) -> util::pmr::unique_ptr<AmountPrivate>
{
    const auto alloc = util::alloc::Default{};

    return util::pmr::unique_ptr<AmountPrivate>{
        util::pmr::construct<AmountPrivate>(alloc, alloc)};
}
}  // namespace lumvex::base

namespace lumvex::factory
{
auto AmountFromSerialized(std::string_view serialized) noexcept(false)
    -> base::Amount
{
    auto imp = base::make_amount();

    if (false == serialized.empty()) {
        imp->value_ = base::AmountInteger{std::string{serialized}};
    }

    return base::Amount{std::move(imp)};
}
}  // namespace lumvex::factory

namespace lumvex::base
{
Amount::Amount(util::pmr::unique_ptr<AmountPrivate> imp) noexcept
    : imp_(std::move(imp))
{
}

Amount::Amount() noexcept(false)
    : Amount(make_amount())
{
}

Amount::Amount(const Amount& rhs) noexcept(false)
    : Amount()
{
    if (rhs.imp_) { imp_->value_ = rhs.imp_->value_; }
}

Amount::Amount(Amount&& rhs) noexcept = default;

auto Amount::operator=(const Amount& rhs) noexcept(false) -> Amount&
{
    if (this != &rhs) { *this = Amount{rhs}; }

    return *this;
}

auto Amount::operator=(Amount&& rhs) noexcept -> Amount& = default;

auto Amount::operator+(const Amount& rhs) const noexcept(false) -> Amount
{
    auto out = Amount{};

    if (imp_) { out.imp_->value_ = imp_->value_; }

    if (rhs.imp_) { out.imp_->value_ += rhs.imp_->value_; }

    return out;
}

auto Amount::Serialize(Writer&& out) const noexcept -> bool
{
    try {
        const auto text = imp_ ? imp_->value_.str() : AmountInteger{}.str();
        const auto buffer = out.Reserve(text.size());

        if (false == buffer.IsValid(text.size())) { return false; }

        std::memcpy(buffer.data(), text.data(), text.size());

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Error serializing amount: ")(e.what())
            .Flush();

        return false;
    }
}

Amount::~Amount() = default;
}  // namespace lumvex::base
