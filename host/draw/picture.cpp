/*
 * Turns an image into black and white dots and places them in the document through an affine map.
 * Load decodes the file, the constructor dithers the pixels once, and the marking methods walk the
 * black ones through ForEachDot. The dots stay as they are from then on, so a transformation
 * touches only the placement.
 */
#include "host/draw/picture.h"

#include "host/draw/bounds.h"
#include "platform/files.h"

#include <QBuffer>
#include <QImageReader>

namespace {

constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
constexpr int kLongestSide = 1500;  // pixels
constexpr unsigned char kFullDot = 1;

// The edges of adjoining rectangles agree only to within rounding, and dots like to lie exactly on them.
// Judged from this far off, such a dot is clearly on one side for both.
constexpr float kOffTheEdge = 0.00037f;

// 0 to 255, seen on white paper.
int Brightness(std::uint32_t pixel)
{
    // Transparency lets the paper through: black with an alpha of 128 gives 127, with an alpha of
    // 0 it gives 255.
    return 255 - (255 - qGray(pixel)) * qAlpha(pixel) / 255;
}

// Each place in a 4 by 4 tile has its own threshold, from 8 to 248. A grey of 100 lies below ten
// of them, so 10 of 16 pixels turn black.
Bitmap Dithered(Bitmap bitmap)
{
    constexpr int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            std::uint32_t& pixel = bitmap.pixels[y * bitmap.width + x];
            pixel = Brightness(pixel) < kOrder[y % 4][x % 4] * 16 + 8 ? kBlack : kWhite;
        }
    }
    return bitmap;
}

}  // namespace

// Row 0 lies at the top, at rect.Y, and the document's Y runs up, hence the negative step. The
// placement reads m_dots, which must therefore stay declared before it.
CPicture::CPicture(Bitmap bitmap, const RectF& rect)
    : m_dots(std::make_shared<Bitmap>(Dithered(std::move(bitmap)))),
      m_placement{{double(rect.Width) / std::max(m_dots->width, 1), 0},
                  {0, -double(rect.Height) / std::max(m_dots->height, 1)},
                  {rect.X, rect.Y}}
{
}

std::unique_ptr<CPicture> CPicture::Load(const CString& path, const RectF& rect)
{
    QByteArray bytes = QByteArray::fromStdString(ReadWholeFile(path).value_or(""));
    QBuffer buffer(&bytes);
    QImage image = QImageReader(&buffer).read();
    if (image.isNull())
        return nullptr;
    // Each side is capped by itself, so 3000 by 1000 becomes 1500 by 1000; the placement still
    // stretches the result over the whole rectangle.
    if (std::max(image.width(), image.height()) > kLongestSide)
        image = image.scaled(std::min(image.width(), kLongestSide), std::min(image.height(), kLongestSide));

    Bitmap bitmap{image.width(), image.height(), {}};
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.pixels.push_back(image.pixel(x, y));
    return std::make_unique<CPicture>(std::move(bitmap), rect);
}

template <class Visit>
void CPicture::ForEachDot(Visit visit) const
{
    for (int y = 0; y < m_dots->height; ++y)
        for (int x = 0; x < m_dots->width; ++x)
            if (m_dots->pixels[y * m_dots->width + x] == kBlack)
                visit(Rounded(m_placement(Vec{x + 0.5, y + 0.5})));
}

void CPicture::GetRectangle(RectF& rect) const
{
    Bounds bounds;
    // All four corners count, as the placement may have turned the picture.
    for (int x : {0, m_dots->width})
        for (int y : {0, m_dots->height})
            bounds.Add(Rounded(m_placement(Vec{double(x), double(y)})));
    rect = bounds.Rect();
}

bool CPicture::GetMarkData(tagMarkDataPar& data, const tagMarkCtlData*) const
{
    PathSet dots;
    ForEachDot([&](tagPOINTF dot) { dots.push_back({dot}); });
    return SetOutlineData(data, std::move(dots));
}

void CPicture::GetMarkBitmapPoints(Polyline& points, std::vector<unsigned char>& types,
                                   const RectF& rect) const
{
    points.clear();
    ForEachDot([&](tagPOINTF dot) {
        const float x = dot.x + kOffTheEdge, y = dot.y - kOffTheEdge;
        if (x >= rect.X && x < Right(rect) && y <= rect.Y && y > Bottom(rect))
            points.push_back(dot);
    });
    types.assign(points.size(), kFullDot);
}

void CPicture::Draw(Graphics& graphics, const RectF& pixels, float, float) const
{
    // The image needs a positive size: X 100 with a width of -40 becomes X 60 with a width of 40.
    graphics.DrawImage(*m_dots,
                       {pixels.X + std::min(pixels.Width, 0.0f), pixels.Y + std::min(pixels.Height, 0.0f),
                        std::abs(pixels.Width), std::abs(pixels.Height)});
}
