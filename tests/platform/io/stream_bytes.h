// Spells out MS-NRBF streams byte by byte in tests: little-endian integers,
// length-prefixed strings and raw bytes, in the order the test writes them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class StreamBytes {
public:
    StreamBytes& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBytes& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
    StreamBytes& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    StreamBytes& F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return Le(bits, 4);
    }
    // LengthPrefixedString: 7-bit groups of the length, then UTF-8 bytes.
    StreamBytes& Str(std::string_view s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            U8(n ? b | 0x80 : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBytes& Raw(std::initializer_list<uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    // SerializedStreamHeader with the given root id, as .NET writes it.
    StreamBytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }

    std::vector<uint8_t> bytes;

private:
    StreamBytes& Le(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};
