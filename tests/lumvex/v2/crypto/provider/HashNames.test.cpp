// The hash names of legacy signed documents, both ways.

#include <gtest/gtest.h>

#include <string>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lvx/common/String.internal.hpp"

namespace
{
using lumvex::crypto::HashType;
using lumvex::crypto::provider::Hash;

TEST(HashNames, EveryTypeToItsName)
{
    const auto cases = {
        std::pair{HashType::invalid, "ERROR"},
        std::pair{HashType::none, "NULL"},
        std::pair{HashType::Sha256, "SHA256"},
        std::pair{HashType::Sha512, "SHA512"},
        std::pair{HashType::Blake2b160, "BLAKE2B160"},
        std::pair{HashType::Blake2b256, "BLAKE2B256"},
        std::pair{HashType::Blake2b512, "BLAKE2B512"},
        std::pair{HashType::Ripemd160, "ERROR"},
        std::pair{HashType::Sha1, "ERROR"},
        std::pair{HashType::Sha256D, "ERROR"},
        std::pair{HashType::Sha256DC, "ERROR"},
        std::pair{HashType::Bitcoin, "ERROR"},
        std::pair{HashType::SipHash24, "ERROR"},
        std::pair{HashType::X11, "X11"},
        std::pair{HashType::Keccak256, "KECCAK256"},
        std::pair{HashType::Ethereum, "ERROR"},
        std::pair{HashType::MurmurHash3_32, "ERROR"},
        std::pair{HashType::KMAC_128, "ERROR"},
        std::pair{HashType::KMAC_256, "ERROR"},
        std::pair{HashType::Sha3_256, "SHA3-256"},
        std::pair{static_cast<HashType>(20), "ERROR"},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(std::string{Hash::HashTypeToString(type)->Get()}, name)
            << static_cast<int>(type);
    }
}

TEST(HashNames, NamesToTypes)
{
    const auto cases = {
        std::pair{"NULL", HashType::none},
        std::pair{"SHA256", HashType::Sha256},
        std::pair{"SHA512", HashType::Sha512},
        std::pair{"SHA3-256", HashType::Sha3_256},
        std::pair{"BLAKE2B160", HashType::Blake2b160},
        std::pair{"BLAKE2B256", HashType::Blake2b256},
        std::pair{"BLAKE2B512", HashType::Blake2b512},
        std::pair{"X11", HashType::X11},
        std::pair{"KECCAK256", HashType::Keccak256},
        // Exact matches only: case, prefixes, trailing text and the error
        // name itself give invalid.
        std::pair{"sha256", HashType::invalid},
        std::pair{"SHA", HashType::invalid},
        std::pair{"SHA256 ", HashType::invalid},
        std::pair{"SHA256D", HashType::invalid},
        std::pair{"ERROR", HashType::invalid},
        std::pair{"", HashType::invalid},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(
            Hash::StringToHashType(lumvex::lvx::String::Factory(name)), type)
            << name;
    }
}

TEST(HashNames, RoundTripOfEveryNamedType)
{
    for (auto value = 0; value < 256; ++value) {
        const auto type = static_cast<HashType>(value);
        const auto name = Hash::HashTypeToString(type);
        if (name->Compare("ERROR")) {
            EXPECT_EQ(Hash::StringToHashType(name), HashType::invalid);
        } else {
            EXPECT_EQ(Hash::StringToHashType(name), type) << name->Get();
        }
    }
}
}  // namespace
