#include "lumvex/blockchain/Work.hpp"

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/block/Handle.hpp"
#include "lumvex/v2/blockchain/block/Work.internal.hpp"

namespace lumvex::blockchain::internal
{
namespace mp = boost::multiprecision;

class Work::Number
{
public:
    using Float = mp::number<
        mp::cpp_bin_float<
            53,
            mp::digit_base_2,
            void,
            std::int16_t,
            -1022,
            1023>,
        mp::et_off>;

    Float value_{};
};
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain
{
namespace
{
using Number = internal::Work::Number;
using Float = Number::Float;
using Integer = boost::multiprecision::cpp_int;

class WorkPrivate final : public internal::Work
{
public:
    [[nodiscard]] auto AsHex(allocator_type alloc) const noexcept
        -> std::pmr::string final
    {
        auto out = std::pmr::string{alloc};

        try {
            // An infinite or undefined work has no integer part.
            if (false == (boost::multiprecision::isfinite)(data_.value_)) {
                throw std::domain_error{"not a finite number"};
            }

            const auto integer = static_cast<Integer>(data_.value_);
            auto bytes = std::string{};
            export_bits(integer, std::back_inserter(bytes), 8, true);

            if (bytes.empty()) { bytes.push_back('\0'); }

            const auto hex = base::ByteArray{bytes}.AsHex();
            out.assign(hex.begin(), hex.end());
        } catch (...) {
            util::LogError()(LVX_LOC)("Failed to encode number").Flush();
            out.clear();
        }

        return out;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> internal::Work* final
    {
        return util::pmr::construct<WorkPrivate>(alloc, *this, alloc);
    }
    [[nodiscard]] auto data() const noexcept -> const Number& final
    {
        return data_;
    }
    [[nodiscard]] auto Decimal(allocator_type alloc) const noexcept
        -> std::pmr::string final
    {
        auto out = std::pmr::string{alloc};

        try {
            const auto text = data_.value_.str(0, std::ios_base::fmtflags{});
            out.assign(text.begin(), text.end());
        } catch (...) {
            out.clear();
        }

        return out;
    }
    [[nodiscard]] auto IsNull() const noexcept -> bool final
    {
        return data_.value_.is_zero();
    }
    [[nodiscard]] auto operator+(const internal::Work& rhs) const noexcept
        -> internal::Work* final
    {
        return util::pmr::construct<WorkPrivate>(
            allocator_, data_.value_ + rhs.data().value_, allocator_);
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    WorkPrivate(const Float& value, allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
        , internal::Work(alloc)
        , data_{value}
    {
    }
    WorkPrivate(const WorkPrivate& rhs, allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
        , internal::Work(rhs, alloc)
        , data_(rhs.data_)
    {
    }
    WorkPrivate(const WorkPrivate&) = delete;
    WorkPrivate(WorkPrivate&&) = delete;
    auto operator=(const WorkPrivate&) -> WorkPrivate& = delete;
    auto operator=(WorkPrivate&&) -> WorkPrivate& = delete;

    ~WorkPrivate() final = default;

private:
    const Number data_;
};

auto zero() noexcept -> const Number&
{
    static const auto value = Number{};

    return value;
}

auto to_integer(const base::Amount& amount) noexcept(false) -> Integer
{
    return Integer{amount.Decimal()};
}

// Rounds to nearest: Boost's direct conversion from cpp_int drops low bits
// instead of rounding them, its decimal text reader rounds.
auto to_float(const Integer& value) noexcept(false) -> Float
{
    return Float{value.str()};
}

auto calculate(
    const base::Amount& target,
    Type chain,
    util::alloc::Default alloc) noexcept -> internal::Work*
{
    try {
        const auto limit = to_integer(
            block::decode_difficulty(params::get(chain).Difficulty()));
        const auto goal = to_integer(target);

        // No hash is below a target of zero: such a header proves no work,
        // and an infinite quotient would outweigh every chain it joins.
        if (goal.is_zero()) {
            return util::pmr::construct<internal::Work>(alloc, alloc);
        }

        const auto value =
            (goal > limit) ? Float{1} : (to_float(limit) / to_float(goal));

        return util::pmr::construct<WorkPrivate>(alloc, value, alloc);
    } catch (...) {
        util::LogError()(LVX_LOC)("failed to calculate difficulty for ")(
            static_cast<std::uint32_t>(chain))
            .Flush();

        return util::pmr::construct<internal::Work>(alloc, alloc);
    }
}

// A compact target as a double, when its mantissa is not zero and its
// exponent neither shifts bits out nor leaves a double's exact range.
auto compact_value(std::uint32_t compact) noexcept -> std::optional<double>
{
    const auto mantissa = compact & 0x007fffffu;
    const auto exponent = static_cast<int>(compact >> 24u);

    if ((0u == mantissa) || (3 > exponent) || (34 < exponent)) {
        return std::nullopt;
    }

    return std::ldexp(static_cast<double>(mantissa), 8 * (exponent - 3));
}

auto decode(std::string_view hex, util::alloc::Default alloc) noexcept
    -> internal::Work*
{
    if (hex.empty()) {
        return util::pmr::construct<internal::Work>(alloc, alloc);
    }

    try {
        const auto bytes = base::ByteArray{util::is_hex_, hex};
        const auto view = bytes.Bytes();
        auto integer = Integer{};
        import_bits(integer, view.begin(), view.end(), 8, true);

        return util::pmr::construct<WorkPrivate>(
            alloc, to_float(integer), alloc);
    } catch (...) {
        util::LogError()(LVX_LOC)("failed to decode work").Flush();

        return util::pmr::construct<internal::Work>(alloc, alloc);
    }
}
}  // namespace
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::internal
{
Work::Work(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

Work::Work(const Work&, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

auto Work::AsHex() const noexcept -> std::string
{
    const auto out = AsHex(allocator_type{});

    return {out.begin(), out.end()};
}

auto Work::AsHex(allocator_type alloc) const noexcept -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Work::clone(allocator_type alloc) const noexcept -> Work*
{
    return util::pmr::construct<Work>(alloc, *this, alloc);
}

auto Work::data() const noexcept -> const Number&
{
    return zero();
}

auto Work::Decimal(allocator_type alloc) const noexcept -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Work::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Work::IsNull() const noexcept -> bool
{
    return true;
}

auto Work::operator+(const Work&) const noexcept -> Work*
{
    return clone(allocator_);
}

auto Work::operator==(const Work& rhs) const noexcept -> bool
{
    const auto lNull = IsNull();
    const auto rNull = rhs.IsNull();

    if (lNull || rNull) { return lNull && rNull; }

    return data().value_ == rhs.data().value_;
}

auto Work::operator<=>(const Work& rhs) const noexcept -> std::partial_ordering
{
    const auto lNull = IsNull();
    const auto rNull = rhs.IsNull();

    if (lNull && rNull) { return std::partial_ordering::equivalent; }
    if (lNull) { return std::partial_ordering::less; }
    if (rNull) { return std::partial_ordering::greater; }

    const auto& lhs = data().value_;
    const auto& other = rhs.data().value_;

    if ((boost::multiprecision::isnan)(lhs) ||
        (boost::multiprecision::isnan)(other)) {
        return std::partial_ordering::equivalent;
    }

    if (lhs < other) { return std::partial_ordering::less; }
    if (lhs > other) { return std::partial_ordering::greater; }

    return std::partial_ordering::equivalent;
}

Work::~Work() = default;

auto work_of_compact(
    std::uint32_t nBits,
    Type chain,
    util::alloc::Default alloc) noexcept -> blockchain::Work
{
    try {
        return work_of_compact(
            nBits, params::get(chain).Difficulty(), chain, alloc);
    } catch (...) {
        return blockchain::Work{block::decode_difficulty(nBits), chain, alloc};
    }
}

auto work_of_compact(
    std::uint32_t nBits,
    std::uint32_t limitCompact,
    Type chain,
    util::alloc::Default alloc) noexcept -> blockchain::Work
{
    try {
        const auto limit = compact_value(limitCompact);
        const auto target = compact_value(nBits);

        if (limit.has_value() && target.has_value()) {
            // Both are exact in a double, whose division rounds to nearest
            // with the same 53 bits as the work's own type.
            const auto value = (*target > *limit) ? 1.0 : (*limit / *target);

            return blockchain::Work{
                util::pmr::construct<WorkPrivate>(alloc, Float{value}, alloc),
                alloc};
        }
    } catch (...) {
    }

    return blockchain::Work{block::decode_difficulty(nBits), chain, alloc};
}
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain
{
Work::Work(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(util::pmr::construct<internal::Work>(alloc, alloc))
{
}

Work::Work(internal::Work* imp, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(internal::accept(imp, alloc))
{
}

Work::Work(
    const base::Amount& target,
    Type chain,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(calculate(target, chain, alloc))
{
}

Work::Work(
    const util::HexType&,
    std::string_view hex,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(decode(hex, alloc))
{
}

Work::Work(const Work& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Work::Work(Work&& rhs) noexcept
    : util::pmr::Allocated(rhs.allocator_)
    , imp_(std::exchange(
          rhs.imp_,
          util::pmr::construct<internal::Work>(rhs.allocator_, rhs.allocator_)))
{
}

Work::Work(Work&& rhs, allocator_type alloc) noexcept
    : Work(alloc)
{
    internal::exchange(imp_, allocator_, rhs.imp_, rhs.allocator_);
    // The source is left null whichever way the value travelled.
    internal::assign(
        rhs.imp_, rhs.allocator_,
        static_cast<const internal::Work*>(&Null().Internal()));
}

auto Work::operator=(const Work& rhs) noexcept -> Work&
{
    if (this != &rhs) { internal::assign(imp_, allocator_, rhs.imp_); }

    return *this;
}

auto Work::operator=(Work&& rhs) noexcept -> Work&
{
    if (this != &rhs) {
        internal::move_assign(imp_, allocator_, rhs.imp_, rhs.allocator_);
    }

    return *this;
}

auto Work::AsHex() const noexcept -> std::string
{
    return imp_->AsHex();
}

auto Work::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Work::Internal() const noexcept -> const internal::Work&
{
    return *imp_;
}

auto Work::IsNull() const noexcept -> bool
{
    return imp_->IsNull();
}

auto Work::Null() noexcept -> const Work&
{
    static const auto null = Work{};

    return null;
}

auto Work::swap(Work& rhs) noexcept -> void
{
    internal::exchange(imp_, allocator_, rhs.imp_, rhs.allocator_);
}

auto Work::operator+(const Work& rhs) const noexcept -> Work
{
    return Work{*imp_ + *rhs.imp_, allocator_};
}

auto Work::operator==(const Work& rhs) const noexcept -> bool
{
    return *imp_ == *rhs.imp_;
}

auto Work::operator<=>(const Work& rhs) const noexcept -> std::partial_ordering
{
    return *imp_ <=> *rhs.imp_;
}

Work::~Work()
{
    internal::release(imp_);
}
}  // namespace lumvex::blockchain
