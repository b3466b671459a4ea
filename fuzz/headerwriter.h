#pragma once
// What the header fuzz targets share: the fuzzer's bytes taken as the fields
// of a header, and the byte orders a header stores its numbers in.
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzcheck {

inline std::string be16(uint32_t v) {
    return {char(v >> 8), char(v)};
}
inline std::string be32(uint32_t v) {
    return be16(v >> 16) + be16(v);
}
inline std::string le16(uint32_t v) {
    return {char(v), char(v >> 8)};
}
inline std::string le32(uint32_t v) {
    return le16(v) + le16(v >> 16);
}

// The fuzzer's bytes, taken from the front as they are needed; zeros when
// they run out.
class Fields {
public:
    explicit Fields(std::string_view bytes) : bytes_(bytes) {}
    uint32_t take(int count) {
        uint32_t v = 0;
        for (int k = 0; k < count; ++k) {
            v = v << 8 | (bytes_.empty() ? 0u : uint8_t(bytes_.front()));
            if (!bytes_.empty()) bytes_.remove_prefix(1);
        }
        return v;
    }
    std::string_view rest() const { return bytes_; }

private:
    std::string_view bytes_;
};

}  // namespace fuzzcheck
