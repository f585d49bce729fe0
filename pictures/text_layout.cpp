/*
 * Wraps text by measuring each candidate line whole, and separately computes a box distance by
 * plain arithmetic; the two share no state.
 */
#include "pictures/text_layout.h"

#include <algorithm>
#include <cmath>

namespace pondlet {

std::vector<std::string> WrapWords(Platform& p, FontHandle font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        // Doubled spaces give an empty word, which keeps the extra space inside a line, while
        // leading spaces vanish because the line is still empty.
        const std::string tried = line.empty() ? word : line + " " + word;
        if (!line.empty() && p.MeasureText(font, tried).Width > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

double RoundedBoxDistance(double px, double py, double left, double top, double right, double bottom, double r) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double qx = std::abs(px - cx) - ((right - left) / 2 - r);
    const double qy = std::abs(py - cy) - ((bottom - top) / 2 - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    // The first term counts outside the inner box, the second inside it: for a 10 x 10 box with r
    // 2, the centre gives 0 - 3 - 2 = -5.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

}  // namespace pondlet
