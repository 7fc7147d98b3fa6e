/*
 * Tests that every named picture in Immagini has a greyed form, named with a trailing "D", of the
 * same size and transparency, with every pixel grey and differing from the picture itself. It also
 * checks that the disabled mode of the picture's icon shows exactly that greyed form.
 */
#include "shell/Immagini.h"

#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;
using shell::Immagini;

namespace {

// Width and height as one pair, so sizes compare in a single assertion.
std::pair<int, int> size(const QPixmap& pixmap)
{
    return {pixmap.width(), pixmap.height()};
}

QImage argb(const QPixmap& pixmap)
{
    // Both images are converted to ARGB32, so pixel reads and equality do not depend on how each
    // image is stored.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A disabled picture button shows the greyed form: the picture's own shape, its size, no colour.
TEST(ImmaginiTest, EveryPictureHasAGreyedFormOfTheSameSizeInGrey)
{
    Immagini::unload(); // the greyed form asked before its picture is drawn, as a button disabled at once asks
    const QStringList names = Immagini::names();
    ASSERT_TRUE(names.contains(u"imgSalva"_s));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QPixmap greyed = Immagini::picture(name + u'D');
        const QPixmap picture = Immagini::picture(name);
        ASSERT_FALSE(greyed.isNull());
        ASSERT_EQ(size(greyed), size(picture));
        const QImage g = argb(greyed);
        const QImage p = argb(picture);
        int colourless = 0;
        int sameAlpha = 0;
        for (int y = 0; y < g.height(); ++y) {
            for (int x = 0; x < g.width(); ++x) {
                const QRgb c = g.pixel(x, y);
                colourless += qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
                sameAlpha += qAlpha(c) == qAlpha(p.pixel(x, y));
            }
        }
        const int pixels = g.width() * g.height();
        EXPECT_EQ(colourless, pixels) << "pixels with a colour";
        EXPECT_EQ(sameAlpha, pixels) << "pixels whose transparency differs from the picture's";
        // Rejects a greyed form that is just the picture returned unchanged.
        EXPECT_FALSE(g == p) << "the picture itself, not greyed";
        EXPECT_TRUE(argb(Immagini::icon(name).pixmap(picture.size(), QIcon::Disabled)) == g)
            << "a disabled button shows another picture";
    }
}

} // namespace
