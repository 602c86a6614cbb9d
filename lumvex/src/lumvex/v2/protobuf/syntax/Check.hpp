#pragma once

// The declaring macro of the version validators. Each record's validators
// are declared in check/<Record>.hpp, so that validators of different records
// (and the code that checks records) include the declarations of exactly the
// records they call. A record's validator file defines the twenty overloads
// its header declares; the gate and the entry point are the templates of
// Types.internal.hpp, which this header brings along.
//
// A record's validator file (<Record>.cpp, all its versions) includes its
// header and Validator.internal.hpp, writes the versions that have rules with
// fail, check_forbidden, check_child and check_required_child
// (Types.internal.hpp), and defines the rest with
// LUMVEX_PROTOBUF_SYNTAX_FORWARD and LUMVEX_PROTOBUF_SYNTAX_UNDEFINED.
// A record without extra arguments also declares its gate here with
// LUMVEX_PROTOBUF_SYNTAX_GATE and instantiates it in its file with
// LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE.
//
// A record whose validators take extra arguments declares them after the
// logger; the gate forwards them unchanged. The records whose arguments are
// validator types (BasketItem, ContactData, ContactSection, the claim form of
// ContactItem and the four verification set records) are declared with the
// same macro in check/<Record>.hpp; the claim and verification check types
// are in Types.hpp, a map a record fills (the basket unit map, the
// verification nym map) is declared with the record. Records that have no validator (the proposal,
// filter, peer address and GCS records, PairEvent, SeedRounds) are not
// declared.

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Types.internal.hpp"  // IWYU pragma: export

// Declares version_1 ... version_20 of one record; the extra parameter types
// (with defaults where a gate leaves them out) follow the record type.
#define LUMVEX_PROTOBUF_SYNTAX_VERSION(N, Type, ...)                           \
    auto version_##N(                                                          \
        const Type& input,                                                     \
        const ::lumvex::util::Logger& log __VA_OPT__(, ) __VA_ARGS__)          \
        ->bool
#define LUMVEX_PROTOBUF_SYNTAX_DECLARE(Type, ...)                              \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(1, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(2, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(3, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(4, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(5, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(6, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(7, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(8, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(9, Type __VA_OPT__(, ) __VA_ARGS__);        \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(10, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(11, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(12, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(13, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(14, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(15, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(16, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(17, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(18, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(19, Type __VA_OPT__(, ) __VA_ARGS__);       \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(20, Type __VA_OPT__(, ) __VA_ARGS__);

// The gate and the check entry without extra arguments are compiled once,
// with the record's validators (Validator.internal.hpp), not in every file
// that checks the record.
#define LUMVEX_PROTOBUF_SYNTAX_GATE(Type)                                      \
    extern template auto check_version<Type>(                                  \
        const Type&, const ::lumvex::util::Logger&, const VersionNumber,       \
        const VersionNumber) noexcept->bool;                                   \
    extern template auto check<Type>(                                          \
        const ::lumvex::util::Logger&, const Type&) noexcept->bool;
