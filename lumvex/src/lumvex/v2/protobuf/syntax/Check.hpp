#pragma once

// The declaring macro of the version validators. Each record's validators
// are declared in check/<Record>.hpp, so that validators of different records
// (and the code that checks records) include the declarations of exactly the
// records they call. A record's validator file defines the twenty overloads
// its header declares; the gate and the entry point are the templates of
// Types.internal.hpp, which this header brings along.
//
// A record whose validators take extra arguments declares them after the
// logger; the gate forwards them unchanged. The few records whose argument
// types belong to their validators (the claim and verification check types,
// the basket unit map and the verification nym map: BasketItem, ContactData,
// ContactSection, the claim form of ContactItem and the four verification
// set records) are declared with the same macro in check/<Record>.hpp
// together with those types. Records that have no validator (the proposal,
// filter, peer address and GCS records, PairEvent, SeedRounds) are not
// declared.

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Types.internal.hpp"  // IWYU pragma: export

// Declares version_1 ... version_20 of one record; the extra parameter types
// (with defaults where a gate leaves them out) follow the record type.
#define LUMVEX_PROTOBUF_SYNTAX_VERSION(N, Type, ...)                          \
    auto version_##N(                                                         \
        const Type& input,                                                    \
        const ::lumvex::util::Logger& log __VA_OPT__(, ) __VA_ARGS__) -> bool
#define LUMVEX_PROTOBUF_SYNTAX_DECLARE(Type, ...)                             \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(1, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(2, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(3, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(4, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(5, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(6, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(7, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(8, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(9, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(10, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(11, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(12, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(13, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(14, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(15, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(16, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(17, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(18, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(19, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(20, Type __VA_OPT__(, ) __VA_ARGS__);
