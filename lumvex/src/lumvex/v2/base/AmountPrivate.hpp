#pragma once

#include <boost/multiprecision/cpp_int.hpp>

namespace lumvex::base
{
// The scaled integer of an amount: 320 bits and a sign, checked.
using AmountInteger = boost::multiprecision::number<
    boost::multiprecision::cpp_int_backend<
        320,
        320,
        boost::multiprecision::signed_magnitude,
        boost::multiprecision::checked,
        void>>;

class AmountPrivate
{
public:
    AmountInteger value_{};
};
}  // namespace lumvex::base
