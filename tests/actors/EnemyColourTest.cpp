// Brutes and bats are told apart at a glance, colour-blind players included:
// the mean colour of each, as drawn (the sheet times its tint), seen through
// a deuteranopia simulation (Machado, Oliveira and Fernandes 2009, severity
// 1), differs by a CIEDE2000 colour difference of 20 or more, calm and
// chasing alike.

#include "EnemyTestSupport.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>

using namespace actors_test;
using Type = Enemy::Type;

namespace {

using Vec3 = std::array<double, 3>;
const double kPi = 3.14159265358979323846;

// Undoes the sRGB curve for one channel in 0..1, because averaging and the colour matrices only
// hold in linear light: an encoded 0.5 becomes about 0.214.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The mean colour (linear RGB) of the opaque pixels of the sprite's frame,
// each multiplied by the sprite's tint as it is drawn.
Vec3 meanDrawnColour(const Enemy& e) {
    const sf::Sprite& sprite = e.getSprite();
    const sf::Image sheet = sprite.getTexture()->copyToImage();
    const sf::IntRect r = sprite.getTextureRect();
    const sf::Color tint = sprite.getColor();
    Vec3 sum{0, 0, 0};
    double weight = 0;
    // x and y are sheet coordinates, not offsets into the frame. The rectangle needs a positive
    // size and at least one pixel that is not transparent, or weight stays 0 and the mean is NaN.
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
            const sf::Color p = sheet.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (p.a == 0) continue;
            const double a = p.a / 255.0;
            // The tint multiplies the encoded values, as it does on screen, so it goes in before
            // toLinear. One 255 scales the pixel and the other the tint: 200 under a tint of 225
            // gives 200 * 225 / 255 / 255, about 0.69. Weighting by alpha lets a half-transparent
            // edge pixel count half.
            sum[0] += a * toLinear(p.r * tint.r / 255.0 / 255.0);
            sum[1] += a * toLinear(p.g * tint.g / 255.0 / 255.0);
            sum[2] += a * toLinear(p.b * tint.b / 255.0 / 255.0);
            weight += a;
        }
    return {sum[0] / weight, sum[1] / weight, sum[2] / weight};
}

Vec3 deuteranopia(const Vec3& c) {
    // Works on linear RGB. Each row sums to 1 within rounding, so greys come through unchanged.
    const double m[3][3] = {{0.367322, 0.860646, -0.227968},
                            {0.280085, 0.672501, 0.047413},
                            {-0.011820, 0.042940, 0.968881}};
    Vec3 out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return out;
}

// Linear sRGB to CIE L*a*b* (D65).
Vec3 toLab(const Vec3& c) {
    const double X = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
    const double Y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double Z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
    auto f = [](double t) {
        // The cube root is too steep near black, so a straight line takes over there; both give
        // 6/29 at the limit, so there is no jump.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    // The divisors are the sums of the matrix rows above, so white (1, 1, 1) gives f = 1 three
    // times and lands on L = 100, a = b = 0.
    const double fx = f(X / 0.95047), fy = f(Y / 1.0), fz = f(Z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double deltaE2000(const Vec3& lab1, const Vec3& lab2) {
    const double L1 = lab1[0], a1 = lab1[1], b1 = lab1[2];
    const double L2 = lab2[0], a2 = lab2[1], b2 = lab2[2];
    const double C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2);
    const double Cbar = (C1 + C2) / 2.0;
    // Stretches the a axis for dull colours and leaves vivid ones nearly alone: G is 0.5 at chroma
    // 0, about 0.146 at 25, and nears 0 beyond that.
    const double G =
        0.5 * (1.0 - std::sqrt(std::pow(Cbar, 7) / (std::pow(Cbar, 7) + std::pow(25.0, 7))));
    const double a1p = (1 + G) * a1, a2p = (1 + G) * a2;
    const double C1p = std::hypot(a1p, b1), C2p = std::hypot(a2p, b2);
    auto hue = [](double b, double a) {
        // A grey has no hue and gets 0; the mean hue below relies on that.
        if (a == 0 && b == 0) return 0.0;
        double h = std::atan2(b, a) * 180.0 / kPi;
        return h < 0 ? h + 360.0 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    const double dLp = L2 - L1, dCp = C2p - C1p;
    double dhp = 0;
    if (C1p * C2p != 0) {
        // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
        // With a grey on either side the difference stays 0.
        dhp = h2p - h1p;
        if (dhp > 180) dhp -= 360;
        else if (dhp < -180) dhp += 360;
    }
    const double dHp = 2 * std::sqrt(C1p * C2p) * std::sin(dhp / 2 * kPi / 180.0);
    const double Lbarp = (L1 + L2) / 2, Cbarp = (C1p + C2p) / 2;
    double hbarp = h1p + h2p;
    if (C1p * C2p != 0) {
        // The mean also has to lie on the short arc: 350 and 10 give (360 - 360) / 2 = 0, not 180,
        // and 340 and 10 give 355. With a grey the sum stays undivided, since it already is the
        // other colour's hue.
        if (std::fabs(h1p - h2p) <= 180) hbarp /= 2;
        else hbarp = h1p + h2p < 360 ? (hbarp + 360) / 2 : (hbarp - 360) / 2;
    }
    const double rad = kPi / 180.0;
    const double T = 1 - 0.17 * std::cos((hbarp - 30) * rad) + 0.24 * std::cos(2 * hbarp * rad) +
                     0.32 * std::cos((3 * hbarp + 6) * rad) -
                     0.20 * std::cos((4 * hbarp - 63) * rad);
    const double dTheta = 30 * std::exp(-std::pow((hbarp - 275) / 25, 2));
    const double Rc = 2 * std::sqrt(std::pow(Cbarp, 7) / (std::pow(Cbarp, 7) + std::pow(25.0, 7)));
    const double Sl = 1 + 0.015 * std::pow(Lbarp - 50, 2) / std::sqrt(20 + std::pow(Lbarp - 50, 2));
    const double Sc = 1 + 0.045 * Cbarp, Sh = 1 + 0.015 * Cbarp * T;
    // Couples the chroma and hue terms for blues; dTheta peaks at hue 275 and fades quickly on
    // both sides.
    const double Rt = -std::sin(2 * dTheta * rad) * Rc;
    return std::sqrt(std::pow(dLp / Sl, 2) + std::pow(dCp / Sc, 2) + std::pow(dHp / Sh, 2) +
                     Rt * (dCp / Sc) * (dHp / Sh));
}

// Pairs from the published CIEDE2000 test data (Sharma, Wu and Dalal 2005).
TEST(ColourDifference, MatchesPublishedPairs) {
    EXPECT_NEAR(deltaE2000({50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}), 2.0425, 1e-4);
    // Hues of 0 and about 332 lie more than 180 apart, so this pair runs the wrap-around in both
    // the difference and the mean.
    EXPECT_NEAR(deltaE2000({50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}), 27.1492, 1e-4);
    EXPECT_NEAR(deltaE2000({2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}), 0.9082, 1e-4);
}

class EnemyColourTest : public EnemyScene {};

TEST_F(EnemyColourTest, BrutesAndBatsDifferForDeuteranopes) {
    for (float distance : {1000.f, 200.f}) {  // calm, then chasing
        enemies.clear();
        addAt(Type::Brute, distance);
        addAt(Type::Bat, distance, 180.f);
        // The update sets the tint for the mood; before it an enemy still wears the colour from
        // its constructor.
        act(0.016f);
        const Vec3 brute = toLab(deuteranopia(meanDrawnColour(enemies[0])));
        const Vec3 bat = toLab(deuteranopia(meanDrawnColour(enemies[1])));
        const double dE = deltaE2000(brute, bat);
        // Printed on passing runs too, so the margin above 20 can be read from the log.
        std::cout << "[figure] brute and bat " << (distance > 500.f ? "calm" : "chasing")
                  << ", deuteranopia: CIEDE2000 " << dE << "\n";
        EXPECT_GE(dE, 20.0);
    }
}

}  // namespace
