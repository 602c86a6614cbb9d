#pragma once

// What a record's validator file needs besides its declarations: the
// definitions of the versions a record does not define and of the versions
// that run another version's rules, and the explicit instances of the gate.
// Included by the validator files only.
//
// The extra parameter types of a record are given as a parenthesised list,
// empty for most records: (), (bool), (CredentialType, KeyMode, KeyRole).
// A type that holds a comma is named by an alias first. Default arguments
// belong to the declarations in check/<Record>.hpp, not to these lists.

#include <boost/preprocessor/arithmetic/inc.hpp>
#include <boost/preprocessor/cat.hpp>
#include <boost/preprocessor/repetition/repeat_from_to.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/tuple/elem.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

#include "lumvex/v2/protobuf/syntax/Check.hpp"
#include "lumvex/v2/protobuf/syntax/Types.internal.hpp"

// Applies a macro to a parenthesised list that another macro yields.
#define LUMVEX_PROTOBUF_SYNTAX_APPLY(macro, list) macro list
// ", T0, T1" from (T0, T1): the extra parameters, unnamed.
#define LUMVEX_PROTOBUF_SYNTAX_UNNAMED(...) __VA_OPT__(, __VA_ARGS__)
// ", T0 arg0, T1 arg1" and ", arg0, arg1" from (T0, T1).
#define LUMVEX_PROTOBUF_SYNTAX_PARAMETER(r, data, i, type)                     \
    , type BOOST_PP_CAT(arg, i)
#define LUMVEX_PROTOBUF_SYNTAX_ARGUMENT(r, data, i, type) , BOOST_PP_CAT(arg, i)
#define LUMVEX_PROTOBUF_SYNTAX_NAMED(...)                                      \
    __VA_OPT__(BOOST_PP_SEQ_FOR_EACH_I(                                        \
        LUMVEX_PROTOBUF_SYNTAX_PARAMETER, _,                                   \
        BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__)))
#define LUMVEX_PROTOBUF_SYNTAX_FORWARDED(...)                                  \
    __VA_OPT__(BOOST_PP_SEQ_FOR_EACH_I(                                        \
        LUMVEX_PROTOBUF_SYNTAX_ARGUMENT, _,                                    \
        BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__)))

#define LUMVEX_PROTOBUF_SYNTAX_UNDEFINED_ONE(z, n, data)                       \
    auto BOOST_PP_CAT(version_, n)(                                            \
        const BOOST_PP_TUPLE_ELEM(2, 0, data) & input,                         \
        const ::lumvex::util::Logger& log LUMVEX_PROTOBUF_SYNTAX_APPLY(        \
            LUMVEX_PROTOBUF_SYNTAX_UNNAMED, BOOST_PP_TUPLE_ELEM(2, 1, data)))  \
        ->bool                                                                 \
    {                                                                          \
        return ::lumvex::protobuf::syntax::undefined_version(input, log, n);   \
    }

#define LUMVEX_PROTOBUF_SYNTAX_FORWARD_ONE(z, n, data)                         \
    auto BOOST_PP_CAT(version_, n)(                                            \
        const BOOST_PP_TUPLE_ELEM(3, 0, data) & input,                         \
        const ::lumvex::util::Logger& log LUMVEX_PROTOBUF_SYNTAX_APPLY(        \
            LUMVEX_PROTOBUF_SYNTAX_NAMED, BOOST_PP_TUPLE_ELEM(3, 1, data)))    \
        ->bool                                                                 \
    {                                                                          \
        return BOOST_PP_CAT(version_, BOOST_PP_TUPLE_ELEM(3, 2, data))(        \
            input, log LUMVEX_PROTOBUF_SYNTAX_APPLY(                           \
                       LUMVEX_PROTOBUF_SYNTAX_FORWARDED,                       \
                       BOOST_PP_TUPLE_ELEM(3, 1, data)));                      \
    }

// Defines version_First ... version_Last of Type as undefined versions: one
// "undefined version(N)" line, no dump, false; the extra arguments are
// ignored.
#define LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Type, Extra, First, Last)             \
    BOOST_PP_REPEAT_FROM_TO(                                                   \
        First, BOOST_PP_INC(Last), LUMVEX_PROTOBUF_SYNTAX_UNDEFINED_ONE,       \
        (Type, Extra))

// Defines version_First ... version_Last of Type as running version_Target
// with the same arguments. The reports and table lookups read the record's
// own version, so they show the version the record carries.
#define LUMVEX_PROTOBUF_SYNTAX_FORWARD(Type, Extra, First, Last, Target)       \
    BOOST_PP_REPEAT_FROM_TO(                                                   \
        First, BOOST_PP_INC(Last), LUMVEX_PROTOBUF_SYNTAX_FORWARD_ONE,         \
        (Type, Extra, Target))

// The instances of check and of the gate without extra arguments that the
// record's header declares with LUMVEX_PROTOBUF_SYNTAX_GATE.
#define LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Type)                          \
    template auto check_version<Type>(                                         \
        const Type&, const ::lumvex::util::Logger&, const VersionNumber,       \
        const VersionNumber) noexcept->bool;                                   \
    template auto check<Type>(                                                 \
        const ::lumvex::util::Logger&, const Type&) noexcept->bool;
