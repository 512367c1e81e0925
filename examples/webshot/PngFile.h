// Writing the view's pixels as a PNG file.
#ifndef WEBSHOT_PNGFILE_H_
#define WEBSHOT_PNGFILE_H_

#include <cstdint>
#include <string>
#include <vector>

// `bgra` holds width x height premultiplied BGRA pixels, rows from the top,
// as the view paints them. False when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& bgra, int width, int height);

#endif  // WEBSHOT_PNGFILE_H_
