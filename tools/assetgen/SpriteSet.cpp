/*
 * Builds the list of sprite recipes, each a name, a size in pixels and a function that paints the
 * picture on a SpriteCanvas. GameSprites gathers them from RoundPanel and the three group
 * functions; nothing is painted until a caller runs a recipe's function. Those functions take
 * their measures from the canvas, mostly in u, its Unit(), and combine distances from the shapes
 * helpers, which Fill turns into smooth edges. Each Fill goes over the ones before it, so a recipe
 * reads from back to front.
 */
#include "SpriteSet.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "Shapes.h"

namespace assetgen {

namespace {

using glm::vec2;
using glm::vec4;
namespace sh = shapes;

constexpr vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Takes colour channels as 0..255 but alpha as 0..1. The colour is not multiplied by the alpha
// here, because Fill does that itself.
vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

// Emoji palette.
const vec4 kFace = Rgb(255, 206, 64);
const vec4 kFaceRim = Rgb(236, 158, 28);
const vec4 kFeature = Rgb(92, 52, 24);
const vec4 kTongue = Rgb(240, 96, 96);
const vec4 kTear = Rgb(96, 176, 255);
const vec4 kBlush = Rgb(255, 140, 110, 0.55f);

// Turns p about the origin, counter-clockwise for positive degrees since y points up: (1, 0)
// turned by 90 becomes (0, 1).
vec2 Rotate(vec2 p, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// A round-cornered rectangle filling the picture, `margin` pixels in from its edges.
SpriteRecipe RoundPanel(std::string name, int width, int height, float radius, float margin = 2) {
    // The painter runs after RoundPanel has returned, so it keeps radius and margin by value. The
    // inner lambda may capture by reference because Fill finishes with it before returning.
    return {std::move(name), width, height, [radius, margin](SpriteCanvas& c) {
                // Half the size less the margin: a 240 x 280 panel with margin 2 gets (118, 138),
                // which leaves a transparent border of 2 pixels.
                const vec2 half(0.5f * static_cast<float>(c.Width()) - margin,
                                0.5f * static_cast<float>(c.Height()) - margin);
                c.Fill([&](vec2 p) { return sh::RoundBox(p, vec2(0), half, radius); }, kWhite);
            }};
}

// An arc of a ring between two angles (degrees, counter-clockwise from +x, from < to), with
// round ends.
float Arc(vec2 p, vec2 center, float radius, float thickness, float from, float to) {
    const vec2 d = p - center;
    // atan2 gives -180..180, while the callers' ranges may run past 180, so the angle is raised by
    // whole turns until it reaches `from`. Straight down is -90, which becomes 270 and falls
    // inside a 205..335 smile. The angle is never lowered, so `from` must be -180 or more.
    float angle = glm::degrees(std::atan2(d.y, d.x));
    while (angle < from)
        angle += 360.0f;
    if (angle <= to)
        return std::abs(glm::length(d) - radius) - 0.5f * thickness;
    // Outside the range the nearest part of the arc is one of its two end points, taken on the
    // ring's middle line.
    auto end = [&](float degrees) {
        const float r = glm::radians(degrees);
        return glm::length(d - radius * vec2(std::cos(r), std::sin(r)));
    };
    // Half the thickness around an end point is a disc, which makes the round cap. The caps reach
    // past `from` and `to` by that much.
    return std::min(end(from), end(to)) - 0.5f * thickness;
}

// Paints the head that every emoji starts from. It has to come first, because its opaque discs
// would hide any features already painted.
void FaceBase(SpriteCanvas& c) {
    const float u = c.Unit();
    c.Fill([&](vec2 p) { return sh::Circle(p, vec2(0), 0.96f * u); }, kFaceRim);
    // Smaller than the rim disc and moved up, so the rim shows wider below than above: 0.96 - 0.85
    // = 0.11u at the bottom and 0.96 - 0.91 = 0.05u at the top.
    c.Fill([&](vec2 p) { return sh::Circle(p, vec2(0, 0.03f * u), 0.88f * u); }, kFace);
    // A soft highlight at the top left.
    c.Fill([&](vec2 p) { return sh::Circle(p, vec2(-0.35f * u, 0.45f * u), 0.22f * u); },
           Rgb(255, 236, 150, 0.6f));
}

// Tints whatever is already there with two translucent discs, mirrored by `side`, so it must
// follow FaceBase.
void Cheeks(SpriteCanvas& c) {
    const float u = c.Unit();
    for (float side : {-1.0f, 1.0f}) {
        c.Fill([&](vec2 p) { return sh::Circle(p, vec2(side * 0.55f * u, -0.12f * u), 0.14f * u); },
               kBlush);
    }
}

// `height` is the eyes' centre above the middle of the picture in units of u: 0.22 on a 256-pixel
// face, where u is 128, is about 28 pixels up.
void RoundEyes(SpriteCanvas& c, float height) {
    const float u = c.Unit();
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(
            [&](vec2 p) {
                return sh::RoundBox(p, vec2(side * 0.3f * u, height * u),
                                    vec2(0.09f * u, 0.15f * u), 0.09f * u);
            },
            kFeature);
        // The glint goes on after the dark eye. Its shift of -0.03u is not multiplied by `side`,
        // so both eyes catch the light on their left rather than mirroring each other.
        c.Fill(
            [&](vec2 p) {
                return sh::Circle(p, vec2(side * 0.3f * u - 0.03f * u, (height + 0.07f) * u),
                                  0.035f * u);
            },
            kWhite);
    }
}

// The faces share FaceBase and differ in the eyes, mouth and extras painted over it. The sizes are
// fractions of u, so a recipe's pixel size can change without touching its painter.
std::vector<SpriteRecipe> FaceSprites() {
    std::vector<SpriteRecipe> faces;
    faces.push_back(
        {"EmojiHappy", 256, 256, [](SpriteCanvas& c) {
             const float u = c.Unit();
             FaceBase(c);
             RoundEyes(c, 0.22f);
             Cheeks(c);
             // The range 205..335 is centred on 270, straight down, and spans 65 degrees to either
             // side, so the ends turn up into a smile.
             c.Fill(
                 [&](vec2 p) { return Arc(p, vec2(0, 0.02f * u), 0.46f * u, 0.11f * u, 205, 335); },
                 kFeature);
         }});
    faces.push_back({"EmojiLaugh", 256, 256, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         FaceBase(c);
                         for (float side : {-1.0f, 1.0f}) {
                             // Centred on 90, straight up, so each eye is an arch, as if squeezed
                             // shut by laughing.
                             c.Fill(
                                 [&](vec2 p) {
                                     return Arc(p, vec2(side * 0.3f * u, 0.18f * u), 0.14f * u,
                                                0.09f * u, 20, 160);
                                 },
                                 kFeature);
                         }
                         // An open mouth: the lower half of a disc, with the tongue inside.
                         auto mouth = [&](vec2 p) {
                             // p.y + 0.08u is negative below the line y = -0.08u, which makes it
                             // the distance to a half-plane; intersecting with it keeps the lower
                             // half of the disc.
                             return sh::Intersect(sh::Circle(p, vec2(0, -0.08f * u), 0.42f * u),
                                                  p.y - (-0.08f * u));
                         };
                         c.Fill(mouth, kFeature);
                         // The tongue's disc reaches down to -0.74u but the mouth ends at -0.5u,
                         // so it is intersected with the mouth to keep it from spilling onto the
                         // chin.
                         c.Fill(
                             [&](vec2 p) {
                                 return sh::Intersect(mouth(p),
                                                      sh::Circle(p, vec2(0, -0.5f * u), 0.24f * u));
                             },
                             kTongue);
                         Cheeks(c);
                     }});
    faces.push_back({"EmojiStarEyes", 256, 256, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         FaceBase(c);
                         for (float side : {-1.0f, 1.0f}) {
                             c.Fill(
                                 [&](vec2 p) {
                                     return sh::Star(p, vec2(side * 0.32f * u, 0.2f * u), 0.22f * u,
                                                     0.1f * u, 5);
                                 },
                                 Rgb(255, 120, 40));
                         }
                         c.Fill(
                             [&](vec2 p) {
                                 return Arc(p, vec2(0, -0.02f * u), 0.44f * u, 0.12f * u, 205, 335);
                             },
                             kFeature);
                     }});
    faces.push_back(
        {"EmojiSad", 256, 256, [](SpriteCanvas& c) {
             const float u = c.Unit();
             FaceBase(c);
             RoundEyes(c, 0.18f);
             // The arc's centre lies below the mouth, so only the top of its circle shows: the
             // middle is at -0.28u and the ends drop to about -0.4u, which reads as a frown.
             c.Fill(
                 [&](vec2 p) { return Arc(p, vec2(0, -0.62f * u), 0.34f * u, 0.1f * u, 40, 140); },
                 kFeature);
             // A tear under the right eye.
             c.Fill(
                 [&](vec2 p) {
                     // A disc for the drop and a thin capsule rising from its centre for the tail.
                     // The tail ends at 0.04u, just over the eye's lower edge at 0.03u, so the two
                     // touch.
                     return sh::Union(sh::Circle(p, vec2(0.36f * u, -0.12f * u), 0.09f * u),
                                      sh::Capsule(p, vec2(0.36f * u, -0.12f * u),
                                                  vec2(0.36f * u, 0.02f * u), 0.02f * u));
                 },
                 kTear);
         }});
    faces.push_back(
        {"EmojiDizzy", 256, 256, [](SpriteCanvas& c) {
             const float u = c.Unit();
             FaceBase(c);
             for (float side : {-1.0f, 1.0f}) {
                 // `e` is the eye's centre and `r` the reach of each arm along both axes; two
                 // crossed capsules make an X.
                 const vec2 e(side * 0.3f * u, 0.2f * u);
                 const float r = 0.11f * u;
                 c.Fill(
                     [&](vec2 p) {
                         return sh::Union(
                             sh::Capsule(p, e + vec2(-r, -r), e + vec2(r, r), 0.04f * u),
                             sh::Capsule(p, e + vec2(-r, r), e + vec2(r, -r), 0.04f * u));
                     },
                     kFeature);
             }
             c.Fill([&](vec2 p) { return sh::Ring(p, vec2(0, -0.38f * u), 0.12f * u, 0.07f * u); },
                    kFeature);
         }});
    return faces;
}

// Most icons are plain white on transparent. Flame, CoinIcon and ThumbsUp bring their own colours,
// and Hand adds a dark outline to its white.
std::vector<SpriteRecipe> IconSprites() {
    std::vector<SpriteRecipe> icons;
    icons.push_back({"Circle", 128, 128, [](SpriteCanvas& c) {
                         c.Fill([&](vec2 p) { return sh::Circle(p, vec2(0), 0.97f * c.Unit()); },
                                kWhite);
                     }});
    icons.push_back({"Marker", 128, 128, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         c.Fill(
                             [&](vec2 p) {
                                 // The ring is cut out of the disc, so the gap between the centre
                                 // dot and the outer band is transparent rather than painted.
                                 return sh::Subtract(sh::Circle(p, vec2(0), 0.96f * u),
                                                     sh::Ring(p, vec2(0), 0.68f * u, 0.12f * u));
                             },
                             kWhite);
                     }});
    icons.push_back({"Star", 128, 128, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         c.Fill(
                             [&](vec2 p) {
                                 // Taking a constant off a distance moves the edge outwards by
                                 // that much, here 0.02u or 1.28 pixels with u at 64. The other
                                 // icons use the same trick to soften polygons and to draw
                                 // outlines.
                                 return sh::Star(p, vec2(0, -0.04f * u), 0.98f * u, 0.45f * u, 5) -
                                        0.02f * u;
                             },
                             kWhite);
                     }});
    icons.push_back({"Check", 128, 128, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         // The two strokes share `b`, where their round ends overlap and close the
                         // corner without a notch.
                         const vec2 a(-0.55f * u, 0.02f * u), b(-0.15f * u, -0.4f * u),
                             d(0.6f * u, 0.45f * u);
                         c.Fill(
                             [&](vec2 p) {
                                 return sh::Union(sh::Capsule(p, a, b, 0.16f * u),
                                                  sh::Capsule(p, b, d, 0.16f * u));
                             },
                             kWhite);
                     }});
    icons.push_back({"Gear", 128, 128, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         c.Fill(
                             [&](vec2 p) {
                                 float gear = sh::Circle(p, vec2(0), 0.66f * u);
                                 // Joins eight teeth, 45 degrees apart, to the body. Each tooth's
                                 // inner edge, 0.78 - 0.17 = 0.61u, lies inside the 0.66u disc, so
                                 // no gap opens between them.
                                 for (int i = 0; i < 8; ++i) {
                                     // Turning the point back instead of the tooth forward lets
                                     // one upright box serve for all eight. For i = 2 the point
                                     // (-0.78u, 0) turns by -90 degrees to (0, 0.78u), the middle
                                     // of the box.
                                     const vec2 q = Rotate(p, -45.0f * static_cast<float>(i));
                                     gear = sh::Union(
                                         gear, sh::RoundBox(q, vec2(0, 0.78f * u),
                                                            vec2(0.15f * u, 0.17f * u), 0.05f * u));
                                 }
                                 // The hole is cut after the teeth are joined, so it goes through
                                 // the finished outline.
                                 return sh::Subtract(gear, sh::Circle(p, vec2(0), 0.28f * u));
                             },
                             kWhite);
                     }});
    icons.push_back({"Close", 96, 96, [](SpriteCanvas& c) {
                         // Each arm ends 0.6u out on both axes and its round cap adds 0.16u, so
                         // the cross stops at 0.76u, clear of the picture's edge.
                         const float r = 0.6f * c.Unit();
                         c.Fill(
                             [&](vec2 p) {
                                 return sh::Union(
                                     sh::Capsule(p, vec2(-r, -r), vec2(r, r), 0.16f * c.Unit()),
                                     sh::Capsule(p, vec2(-r, r), vec2(r, -r), 0.16f * c.Unit()));
                             },
                             kWhite);
                     }});
    icons.push_back({"Bolt", 128, 128, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         // The corners follow the outline in order, in units of u. A new point
                         // must go in at its place along the edge, or the outline crosses itself.
                         const std::array<vec2, 6> bolt{vec2(0.2f, 0.95f),    vec2(-0.5f, -0.08f),
                                                        vec2(-0.02f, -0.08f), vec2(-0.2f, -0.95f),
                                                        vec2(0.5f, 0.12f),    vec2(0.04f, 0.12f)};
                         // Scaled once up front, because the shape function runs 16 times for
                         // every pixel.
                         std::array<vec2, 6> scaled{};
                         for (size_t i = 0; i < bolt.size(); ++i)
                             scaled[i] = bolt[i] * u;
                         c.Fill([&](vec2 p) { return sh::Polygon(p, scaled) - 0.03f * u; }, kWhite);
                     }});
    icons.push_back({"Flame", 128, 128, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         // A disc for the body with a triangle for the tip, `s` scaling both about
                         // the origin. The triangle's lower corners lie about 0.57s u from the
                         // disc's centre, just within its 0.58s u radius, so the sides meet
                         // without a step.
                         auto flame = [u](vec2 p, float s) {
                             const std::array<vec2, 3> tip{vec2(-0.55f, -0.2f) * s * u,
                                                           vec2(0.1f, 0.98f) * s * u,
                                                           vec2(0.55f, -0.2f) * s * u};
                             return sh::Union(sh::Circle(p, vec2(0, -0.35f * s * u), 0.58f * s * u),
                                              sh::Polygon(p, tip));
                         };
                         // Adding to p moves the shape the other way, so this lowers the flame by
                         // 0.02u and puts its tip at 0.96u.
                         c.Fill([&](vec2 p) { return flame(p + vec2(0, 0.02f * u), 1.0f); },
                                [u](vec2 p) {
                                    // The weight is 0 at the top, y = u, and 1 at the bottom, y =
                                    // -u, so red at the tip turns to orange below; halfway it is
                                    // 0.5, which gives (255, 120, 35).
                                    return glm::mix(Rgb(255, 70, 30), Rgb(255, 170, 40),
                                                    glm::clamp(0.5f - 0.5f * p.y / u, 0.0f, 1.0f));
                                });
                         // The inner flame is 0.55 of the size and 0.3u lower: it spans about
                         // -0.81u to 0.24u, within the outer flame's -0.95u to 0.96u.
                         c.Fill([&](vec2 p) { return flame(p + vec2(0, 0.3f * u), 0.55f); },
                                Rgb(255, 232, 120));
                     }});
    icons.push_back(
        {"CoinIcon", 96, 96, [](SpriteCanvas& c) {
             const float u = c.Unit();
             c.Fill([&](vec2 p) { return sh::Circle(p, vec2(0), 0.96f * u); }, Rgb(230, 150, 20));
             // Raised by 0.04u, so the darker edge is 0.16u wide at the bottom and 0.08u at the
             // top, which gives the coin some thickness.
             c.Fill([&](vec2 p) { return sh::Circle(p, vec2(0, 0.04f * u), 0.84f * u); },
                    Rgb(255, 204, 48));
             c.Fill([&](vec2 p) { return sh::Ring(p, vec2(0, 0.04f * u), 0.6f * u, 0.1f * u); },
                    Rgb(236, 164, 24));
             // The shine goes on last, over the ring, near the top of the coin.
             c.Fill(
                 [&](vec2 p) {
                     return sh::Capsule(p, vec2(-0.2f * u, 0.5f * u), vec2(0.2f * u, 0.5f * u),
                                        0.06f * u);
                 },
                 Rgb(255, 240, 170));
         }});
    icons.push_back({"ThumbsUp", 128, 128, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         auto hand = [u](vec2 p) {
                             return sh::Union(sh::RoundBox(p, vec2(0.1f * u, -0.25f * u),
                                                           vec2(0.45f * u, 0.45f * u), 0.18f * u),
                                              sh::Capsule(p, vec2(-0.05f * u, 0.1f * u),
                                                          vec2(0.05f * u, 0.75f * u), 0.2f * u));
                         };
                         // The cuff ends at -0.47u and the outlined hand starts at -0.4u, so a
                         // transparent gap of 0.07u keeps them apart.
                         c.Fill(
                             [&](vec2 p) {
                                 return sh::RoundBox(p, vec2(-0.65f * u, -0.3f * u),
                                                     vec2(0.18f * u, 0.42f * u), 0.06f * u);
                             },
                             Rgb(80, 140, 240));
                         // The hand grown by 0.05u goes under the hand itself, and only the extra
                         // 3.2 pixels stay visible as an outline. Swapping the two fills would
                         // hide the face colour.
                         c.Fill([&](vec2 p) { return hand(p) - 0.05f * u; }, kFaceRim);
                         c.Fill(hand, kFace);
                     }});
    icons.push_back(
        {"IconSound", 96, 96, [](SpriteCanvas& c) {
             const float u = c.Unit();
             const std::array<vec2, 6> speaker{vec2(-0.75f, -0.25f), vec2(-0.35f, -0.25f),
                                               vec2(0.1f, -0.7f),    vec2(0.1f, 0.7f),
                                               vec2(-0.35f, 0.25f),  vec2(-0.75f, 0.25f)};
             std::array<vec2, 6> scaled{};
             for (size_t i = 0; i < speaker.size(); ++i)
                 scaled[i] = speaker[i] * u;
             c.Fill(
                 [&](vec2 p) {
                     float d = sh::Polygon(p, scaled) - 0.05f * u;
                     // Both sound waves are centred on the speaker's front edge and span 45
                     // degrees either side of straight right. The outer one reaches 0.1 + 0.7 +
                     // 0.06 = 0.86u, so it still fits the picture.
                     d = sh::Union(d, Arc(p, vec2(0.1f * u, 0), 0.4f * u, 0.12f * u, -45, 45));
                     return sh::Union(d, Arc(p, vec2(0.1f * u, 0), 0.7f * u, 0.12f * u, -45, 45));
                 },
                 kWhite);
         }});
    icons.push_back(
        {"IconMusic", 96, 96, [](SpriteCanvas& c) {
             const float u = c.Unit();
             c.Fill(
                 [&](vec2 p) {
                     float d = sh::Circle(p, vec2(-0.4f * u, -0.5f * u), 0.24f * u);
                     d = sh::Union(d, sh::Circle(p, vec2(0.45f * u, -0.35f * u), 0.24f * u));
                     // The stem stands just inside the right edge of its note head, -0.4 + 0.24 =
                     // -0.16u, so the two overlap and join.
                     d = sh::Union(d, sh::Capsule(p, vec2(-0.2f * u, -0.5f * u),
                                                  vec2(-0.2f * u, 0.6f * u), 0.07f * u));
                     d = sh::Union(d, sh::Capsule(p, vec2(0.65f * u, -0.35f * u),
                                                  vec2(0.65f * u, 0.75f * u), 0.07f * u));
                     // The beam joins the tops of both stems. It rises by 0.15u, as the heads do,
                     // so both stems are 1.1u long; moving one end means moving its head or stem
                     // too.
                     return sh::Union(d, sh::Capsule(p, vec2(-0.2f * u, 0.6f * u),
                                                     vec2(0.65f * u, 0.75f * u), 0.12f * u));
                 },
                 kWhite);
         }});
    icons.push_back(
        {"IconVibrate", 96, 96, [](SpriteCanvas& c) {
             const float u = c.Unit();
             c.Fill(
                 [&](vec2 p) {
                     // The screen is cut out of the phone's body and sits 0.04u high, leaving a
                     // border of 0.21u below it and 0.13u above.
                     float d = sh::Subtract(
                         sh::RoundBox(p, vec2(0), vec2(0.3f * u, 0.55f * u), 0.12f * u),
                         sh::RoundBox(p, vec2(0, 0.04f * u), vec2(0.18f * u, 0.38f * u),
                                      0.04f * u));
                     // Two bars on each side, the outer one shorter, so the shaking seems to fade
                     // outwards. The outer bars end at 0.87u.
                     for (float side : {-1.0f, 1.0f}) {
                         d = sh::Union(d, sh::Capsule(p, vec2(side * 0.55f * u, -0.3f * u),
                                                      vec2(side * 0.55f * u, 0.3f * u), 0.07f * u));
                         d = sh::Union(d, sh::Capsule(p, vec2(side * 0.8f * u, -0.18f * u),
                                                      vec2(side * 0.8f * u, 0.18f * u), 0.07f * u));
                     }
                     return d;
                 },
                 kWhite);
         }});
    icons.push_back({"Hand", 160, 160, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         // A pointing finger, a palm and a slanted thumb in one distance, used for
                         // both the outline and the fill below.
                         auto hand = [u](vec2 p) {
                             float d = sh::Capsule(p, vec2(-0.12f * u, 0.0f),
                                                   vec2(-0.12f * u, 0.78f * u), 0.14f * u);
                             d = sh::Union(d, sh::RoundBox(p, vec2(0.08f * u, -0.38f * u),
                                                           vec2(0.4f * u, 0.42f * u), 0.2f * u));
                             d = sh::Union(d, sh::Capsule(p, vec2(-0.3f * u, -0.25f * u),
                                                          vec2(-0.58f * u, 0.05f * u), 0.13f * u));
                             return d;
                         };
                         // The finger tops out at 0.78 + 0.14 = 0.92u and the outline brings it to
                         // 0.99u, so there is hardly any room left to thicken or lengthen it.
                         c.Fill([&](vec2 p) { return hand(p) - 0.07f * u; }, Rgb(60, 60, 70));
                         c.Fill(hand, kWhite);
                     }});
    icons.push_back({"Arrows", 256, 96, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         // u is half the height here, 48 pixels, so the length has to come from
                         // the width: 128 - 6 = 122 pixels to each tip. The 6 pixels leave room
                         // for the heads' growth of 0.06u, about 2.9.
                         const float reach = 0.5f * static_cast<float>(c.Width()) - 6.0f;
                         for (float side : {-1.0f, 1.0f}) {
                             // Mirroring by `side` reverses the order in which the corners run, so
                             // Polygon has to give the same sign for either direction.
                             const std::array<vec2, 3> head{
                                 vec2(side * reach, 0), vec2(side * (reach - 0.7f * u), 0.55f * u),
                                 vec2(side * (reach - 0.7f * u), -0.55f * u)};
                             c.Fill([&](vec2 p) { return sh::Polygon(p, head) - 0.06f * u; },
                                    kWhite);
                         }
                         // The shaft stops at 122 - 28.8 = 93.2 pixels, past the heads' base at
                         // 88.4, so the parts overlap and its round ends stay hidden inside the
                         // heads.
                         c.Fill(
                             [&](vec2 p) {
                                 return sh::Capsule(p, vec2(-reach + 0.6f * u, 0),
                                                    vec2(reach - 0.6f * u, 0), 0.16f * u);
                             },
                             kWhite);
                     }});
    icons.push_back({"Rays", 256, 256, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         c.Fill(
                             [&](vec2 p) {
                                 const float angle = glm::degrees(std::atan2(p.y, p.x));
                                 // Folds the circle into twelve sectors of 30 degrees and gives
                                 // the offset from the middle of the ray, -15..15. An angle of 7.5
                                 // gives 375, then 15, then 0, so it is the middle of a ray.
                                 // Adding 360 keeps the value positive, since fmod takes the sign
                                 // of its first argument.
                                 const float wedge =
                                     std::fmod(angle + 360.0f + 7.5f, 30.0f) - 15.0f;
                                 const float r = glm::length(p);
                                 // 12 rays widening outwards, a bright core in the middle.
                                 const float ray = std::abs(wedge) - (3.0f + 6.0f * r / u);
                                 // max cuts the rays off at 0.98u, then min adds the core of 0.3u.
                                 // `ray` is in degrees, not pixels, which works because Fill looks
                                 // only at the sign. A ray's half-width grows from 3 degrees at
                                 // the centre to 9 at u.
                                 return std::min(std::max(ray, r - 0.98f * u), r - 0.3f * u);
                             },
                             [u](vec2 p) {
                                 // The alpha falls from 0.9 at the centre through 0.45 halfway to
                                 // almost nothing at the rim, so the ends of the rays show no hard
                                 // edge.
                                 const float t = glm::clamp(glm::length(p) / u, 0.0f, 1.0f);
                                 return vec4(1.0f, 1.0f, 1.0f, 0.9f * (1.0f - t));
                             });
                     }});
    return icons;
}

std::vector<SpriteRecipe> WorldSprites() {
    std::vector<SpriteRecipe> world;
    // Makes the painter for both signs. It keeps `up` by value, because it runs long after this
    // call has ended.
    auto chevrons = [](bool up) {
        return [up](SpriteCanvas& c) {
            const float u = c.Unit();
            const float s = up ? 1.0f : -1.0f;
            for (float y : {-0.35f, 0.3f}) {
                // `s` flips every height, so the down sign is the up sign upside down. For up, the
                // two tips are at -0.05u and 0.6u, and each chevron's arms start 0.55u below its
                // tip.
                const vec2 tip(0, s * (y + 0.3f) * u);
                c.Fill(
                    [&](vec2 p) {
                        return sh::Union(
                            sh::Capsule(p, vec2(-0.6f * u, s * (y - 0.25f) * u), tip, 0.13f * u),
                            sh::Capsule(p, vec2(0.6f * u, s * (y - 0.25f) * u), tip, 0.13f * u));
                    },
                    kWhite);
            }
        };
    };
    world.push_back({"SignUp", 128, 128, chevrons(true)});
    world.push_back({"SignDown", 128, 128, chevrons(false)});
    world.push_back({"Dust", 64, 64, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         c.Fill([&](vec2 p) { return sh::Circle(p, vec2(0), 0.98f * u); },
                                [u](vec2 p) {
                                    float t = glm::clamp(glm::length(p) / u, 0.0f, 1.0f);
                                    // Fades faster than a straight line towards the rim: 1 at the
                                    // centre, 0.75 * 0.5 = 0.375 halfway and below 0.001 at the
                                    // disc's edge, so the puff has no visible outline.
                                    return vec4(1.0f, 1.0f, 1.0f, (1.0f - t * t) * (1.0f - t));
                                });
                     }});
    world.push_back({"Spark", 64, 64, [](SpriteCanvas& c) {
                         const float u = c.Unit();
                         c.Fill(
                             [&](vec2 p) { return sh::Star(p, vec2(0), 0.98f * u, 0.22f * u, 4); },
                             [u](vec2 p) {
                                 // Dims only to about 0.3 at the tips, so the four points stay
                                 // visible.
                                 float t = glm::clamp(glm::length(p) / u, 0.0f, 1.0f);
                                 return vec4(1.0f, 1.0f, 1.0f, 1.0f - 0.7f * t);
                             });
                     }});
    world.push_back(
        {"Crack", 128, 128, [](SpriteCanvas& c) {
             const float u = c.Unit();
             // Fixed jagged lines from the centre: the same crack every run.
             const std::array<std::array<float, 4>, 7> branches{{{0, 0.9f, 20, 0.5f},
                                                                 {52, 0.75f, -25, 0.45f},
                                                                 {110, 0.85f, 30, 0.5f},
                                                                 {165, 0.7f, -20, 0.4f},
                                                                 {215, 0.9f, 25, 0.55f},
                                                                 {270, 0.65f, -30, 0.35f},
                                                                 {318, 0.8f, 15, 0.5f}}};
             // A fainter stain under the point where the branches meet, painted first so that they
             // lie over it.
             c.Fill([&](vec2 p) { return sh::Circle(p, vec2(0), 0.22f * u); },
                    Rgb(40, 36, 34, 0.55f));
             for (const auto& b : branches) {
                 // A branch holds its direction in degrees, its whole length, its bend in degrees
                 // and the length up to the bend, with lengths in u. {52, 0.75, -25, 0.45} runs
                 // 0.45u at 52 degrees, then 0.3u at 27. The fourth value must stay below the
                 // second, or the second part runs backwards.
                 const float a = glm::radians(b[0]);
                 const vec2 mid = b[3] * u * vec2(std::cos(a), std::sin(a));
                 const float a2 = glm::radians(b[0] + b[2]);
                 const vec2 end = mid + (b[1] - b[3]) * u * vec2(std::cos(a2), std::sin(a2));
                 // Joining both parts in one fill keeps the bend from being painted twice.
                 // Separate branches do add up where they overlap at the centre: 0.8 over 0.8
                 // gives 0.96, so the crack is darkest there.
                 c.Fill(
                     [&](vec2 p) {
                         return sh::Union(sh::Capsule(p, vec2(0), mid, 0.045f * u),
                                          sh::Capsule(p, mid, end, 0.025f * u));
                     },
                     Rgb(40, 36, 34, 0.8f));
             }
         }});
    return world;
}

}  // namespace

// Lists the widget panels first, then the icons, faces and world sprites. Each call builds a fresh
// list.
std::vector<SpriteRecipe> GameSprites() {
    std::vector<SpriteRecipe> all;
    // Widgets, at the aspect of the widget that shows them.
    all.push_back(RoundPanel("Panel", 240, 280, 26));
    // The radius equals half the height less the margin, 38 - 2 = 36, which makes the ends half
    // circles. Button, Row and Bar follow the same rule, so a change of height or margin needs a
    // new radius.
    all.push_back(RoundPanel("Banner", 380, 76, 36));
    all.push_back(RoundPanel("Button", 260, 88, 42));
    all.push_back(RoundPanel("Row", 360, 72, 34));
    all.push_back(RoundPanel("Bar", 320, 32, 15, 1));
    all.push_back(RoundPanel("Square", 64, 64, 12));
    // To add a group, write a function with the same signature and put its address here. The list
    // it returns lives until the inner loop ends, so its recipes can be moved out instead of
    // copied.
    for (auto* group : {&IconSprites, &FaceSprites, &WorldSprites}) {
        for (SpriteRecipe& recipe : (*group)())
            all.push_back(std::move(recipe));
    }
    return all;
}

}  // namespace assetgen
