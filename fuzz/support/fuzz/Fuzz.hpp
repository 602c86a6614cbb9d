// What fuzz targets share: a check that ends the run with the failed
// condition's text, and a reader that splits one input into the parts a
// target feeds to the code under test.

#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lumvex::fuzz
{
// Reports a property that did not hold and ends the process, which both
// libFuzzer and the replay main count as a finding.
[[noreturn]] inline auto Fail(
    const char* what,
    const std::source_location& loc = std::source_location::current()) noexcept -> void
{
    std::fprintf(
        stderr,
        "fuzz check failed: %s at %s:%u\n",
        what,
        loc.file_name(),
        static_cast<unsigned>(loc.line()));
    std::abort();
}

// Splits one input. Every read takes at most what is left and never fails:
// past the end, numbers read as zero and byte ranges are short or empty.
class Input
{
public:
    Input(const std::uint8_t* data, std::size_t size) noexcept
        : data_(data)
        , size_(size)
    {
    }

    auto Remaining() const noexcept -> std::size_t { return size_ - position_; }
    auto Empty() const noexcept -> bool { return 0 == Remaining(); }

    auto Byte() noexcept -> std::uint8_t
    {
        if (Empty()) { return 0; }

        return data_[position_++];
    }
    // Little-endian, from as many bytes as are left.
    template <std::integral T>
    auto Integral() noexcept -> T
    {
        using U = std::make_unsigned_t<T>;
        auto out = U{0};
        for (auto i = std::size_t{0}; (i < sizeof(T)) && (false == Empty()); ++i) {
            out |= static_cast<U>(static_cast<U>(Byte()) << (8u * i));
        }

        return static_cast<T>(out);
    }
    auto Bytes(std::size_t count) noexcept -> std::span<const std::uint8_t>
    {
        const auto take = std::min(count, Remaining());
        const auto out = std::span<const std::uint8_t>{data_ + position_, take};
        position_ += take;

        return out;
    }
    auto Text(std::size_t count) noexcept -> std::string_view
    {
        const auto bytes = Bytes(count);

        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    auto Rest() noexcept -> std::span<const std::uint8_t> { return Bytes(Remaining()); }
    auto RestText() noexcept -> std::string_view { return Text(Remaining()); }

    // A command line: FIRST (the program's name), then the rest of the input
    // cut at each NUL byte into one word each.
    auto Words(std::string_view first) -> std::vector<std::string>
    {
        auto rest = RestText();
        auto out = std::vector<std::string>{std::string{first}};

        while (false == rest.empty()) {
            const auto end = rest.find('\0');
            out.emplace_back(rest.substr(0, end));

            if (std::string_view::npos == end) { break; }

            rest.remove_prefix(end + 1U);
        }

        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_{0};
};
}  // namespace lumvex::fuzz

// Ends the run when CONDITION, a property every input must keep (a round
// trip, a size bound), does not hold.
#define LUMVEX_FUZZ_CHECK(condition)                                                     \
    ((condition) ? static_cast<void>(0)                                                  \
                 : ::lumvex::fuzz::Fail(#condition, std::source_location::current()))
