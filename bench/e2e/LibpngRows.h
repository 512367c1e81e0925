// The frame decoder the engine's is compared with: libpng's own API, rows
// read straight into the output through its transforms to B, G, R, A.
#ifndef WEB_BENCH_E2E_LIBPNGROWS_H_
#define WEB_BENCH_E2E_LIBPNGROWS_H_

#include <cstdint>
#include <string_view>
#include <vector>

namespace bench {

// False when `png` is not a PNG image; `pixels` is resized to fit.
bool DecodeWithLibpngRows(std::string_view png, std::vector<uint8_t>& pixels);

}  // namespace bench

#endif  // WEB_BENCH_E2E_LIBPNGROWS_H_
