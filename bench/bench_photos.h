#pragma once
// The photos of the benchmarks: photo-like pictures that compress and scale
// as camera pictures do (smooth gradients and shapes under fine grain),
// each one different, from a seed.

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

// A fast generator for the noise of the photos.
struct XorShift {
    quint64 state;
    quint32 Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return quint32(state >> 32);
    }
};

// Photo-like: two crossing colour gradients, a few soft round shapes, and
// grain of a few levels, all depending on the seed.
inline QImage MakePhoto(int seed, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    XorShift random{0x9E3779B97F4A7C15ull * quint64(seed + 1)};
    const double angle = (seed % 17) * 0.37;
    const double cx = std::cos(angle), cy = std::sin(angle);
    const int base[3] = {int(random.Next() % 120), int(random.Next() % 120), int(random.Next() % 120)};
    struct Blob {
        double x, y, r;
        int channel, amount;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 6; ++i)
        blobs.push_back({double(random.Next() % unsigned(width)), double(random.Next() % unsigned(height)),
                         200.0 + random.Next() % 900, int(random.Next() % 3), 40 + int(random.Next() % 60)});
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double t = (x * cx + y * cy) / double(width + height);
            int c[3] = {base[0] + int(110 * t), base[1] + int(90 * (1 - t)), base[2] + int(60 * y / height)};
            for (const Blob& b : blobs) {
                const double dx = x - b.x, dy = y - b.y;
                const double d2 = (dx * dx + dy * dy) / (b.r * b.r);
                if (d2 < 1.0)
                    c[b.channel] += int(b.amount * (1.0 - d2));
            }
            const quint32 grain = random.Next();
            for (int k = 0; k < 3; ++k) {
                const int noise = int(((grain >> (8 * k)) & 0xFF) % 23) - 11;
                row[3 * x + k] = uchar(std::clamp(c[k] + noise, 0, 255));
            }
        }
    }
    return image;
}

} // namespace bench
