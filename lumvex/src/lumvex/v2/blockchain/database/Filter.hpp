#pragma once

// What the filter oracle asks of a chain's database: compact filters and
// their headers of each filter type, with the chain's filter tips.

namespace lumvex::blockchain::database
{
class Filter
{
public:
    Filter(const Filter&) = delete;
    Filter(Filter&&) = delete;
    auto operator=(const Filter&) -> Filter& = delete;
    auto operator=(Filter&&) -> Filter& = delete;
    virtual ~Filter() = default;

protected:
    Filter() = default;
};
}  // namespace lumvex::blockchain::database
