// The gallows pictures. One scene, drawn in layers; each stage adds one piece
// of the figure, so stage n is stage n-1 plus something the player can see.
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "assetgen.h"
#include "platform/graphics/graphics.h"

namespace {

// Shared colours for the wood, rope and figure; the outlines of limbs are made at draw time by
// darkening kTrousers and kShirtDark rather than by separate constants.
const QColor kWood(0x9a, 0x64, 0x32);
const QColor kWoodLight(0xc0, 0x86, 0x4e);
const QColor kWoodDark(0x5c, 0x3a, 0x1a);
const QColor kRope(0xd2, 0xb0, 0x74);
const QColor kRopeDark(0x8c, 0x6c, 0x3c);
const QColor kSkin(0xf6, 0xcf, 0xaa);
const QColor kSkinShade(0xe0, 0xa8, 0x80);
const QColor kOutline(0x4a, 0x30, 0x22);
const QColor kShirt(0x3c, 0x7d, 0xd0);
const QColor kShirtDark(0x24, 0x56, 0x9c);
const QColor kTrousers(0x5a, 0x48, 0x38);
const QColor kShoe(0x2e, 0x24, 0x1e);

// Figure geometry: the rope hangs from the beam at kRopeX.
constexpr double kRopeX = 160;
// Figure points are in unscaled picture units, since DrawGallowsStage scales the painter. The
// head, centred at y 74 with radius 15, spans y 59 to 89, so the shirt drawn from y 90 starts just
// under the chin.
const QPointF kHead(kRopeX, 74);
constexpr double kHeadR = 15;
const QPointF kLeftShoulder(kRopeX - 10, 97);
const QPointF kRightShoulder(kRopeX + 10, 97);
// Each hand sits 25 units out from the rope and 31 below its shoulder, so the arms hang down and
// outward.
const QPointF kLeftHand(kRopeX - 25, 128);
const QPointF kRightHand(kRopeX + 25, 128);
const QPointF kLeftHip(kRopeX - 6, 132);
const QPointF kRightHip(kRopeX + 6, 132);
// Feet sit 39 units below the hips at y 171, which keeps the shoes above the gallows base centred
// at y 194.
const QPointF kLeftFoot(kRopeX - 12, 171);
const QPointF kRightFoot(kRopeX + 12, 171);

// Painted first, because every later layer covers part of it. The gradient ends at y 185; below
// that Qt's default pad spread repeats the last colour.
void DrawSky(QPainter& p, bool dusk) {
  QLinearGradient sky(0, 0, 0, 185);
  if (dusk) {
    sky.setColorAt(0, QColor(0x4a, 0x4f, 0x8c));
    sky.setColorAt(0.6, QColor(0xb0, 0x78, 0x98));
    sky.setColorAt(1, QColor(0xf2, 0xb0, 0x7a));
  } else {
    sky.setColorAt(0, QColor(0x5d, 0xa9, 0xe6));
    sky.setColorAt(0.7, QColor(0xa8, 0xd6, 0xf4));
    sky.setColorAt(1, QColor(0xe2, 0xf3, 0xfc));
  }
  p.fillRect(QRectF(0, 0, kGallowsWidth, kGallowsHeight), sky);

  // The sun (low and red at dusk).
  const QPointF sun = dusk ? QPointF(228, 150) : QPointF(228, 36);
  // The halo of radius 34 fades to full transparency, so only the disc of radius 15 drawn after it
  // has a hard edge.
  QRadialGradient glow(sun, 34);
  glow.setColorAt(0, dusk ? QColor(255, 190, 120, 200) : QColor(255, 250, 200, 220));
  glow.setColorAt(1, QColor(255, 240, 200, 0));
  // The pen stays NoPen through the end of the function, so the clouds below are drawn without
  // outlines.
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(sun, 34, 34);
  // Centring the disc's gradient 4 units up and left of the sun puts its bright spot off-centre.
  QRadialGradient disc(sun - QPointF(4, 4), 18);
  disc.setColorAt(0, dusk ? QColor(0xff, 0xc8, 0x78) : QColor(0xff, 0xf6, 0xb0));
  disc.setColorAt(1, dusk ? QColor(0xf0, 0x78, 0x48) : QColor(0xff, 0xcc, 0x33));
  p.setBrush(disc);
  p.drawEllipse(sun, 15, 15);

  // Clouds: clusters of soft ellipses.
  auto cloud = [&p, dusk](double x, double y, double s) {
    const QColor c = dusk ? QColor(0xe8, 0xc8, 0xd0, 210) : QColor(255, 255, 255, 225);
    p.setBrush(c);
    p.drawEllipse(QPointF(x, y), 16 * s, 9 * s);
    p.drawEllipse(QPointF(x + 14 * s, y - 5 * s), 13 * s, 10 * s);
    p.drawEllipse(QPointF(x + 28 * s, y), 15 * s, 8 * s);
    p.drawEllipse(QPointF(x + 12 * s, y + 3 * s), 18 * s, 7 * s);
  };
  cloud(84, 50, 0.9);
  cloud(196, 88, 0.7);
  cloud(18, 120, 0.6);
}

// The hills and the meadow are closed down to the picture's bottom and right edges. The meadow
// comes second, so its front edge overlaps the hills.
void DrawGround(QPainter& p, bool dusk) {
  // Distant hills.
  QPainterPath hills;
  hills.moveTo(0, 172);
  hills.cubicTo(40, 150, 80, 158, 120, 168);
  hills.cubicTo(160, 150, 220, 146, 267, 164);
  hills.lineTo(267, 225);
  hills.lineTo(0, 225);
  hills.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(dusk ? QColor(0x5e, 0x78, 0x66) : QColor(0x92, 0xc4, 0x86));
  p.drawPath(hills);

  // Meadow in front.
  QPainterPath meadow;
  meadow.moveTo(0, 186);
  meadow.cubicTo(70, 178, 150, 192, 267, 182);
  meadow.lineTo(267, 225);
  meadow.lineTo(0, 225);
  meadow.closeSubpath();
  QLinearGradient grass(0, 180, 0, 225);
  grass.setColorAt(0, dusk ? QColor(0x4c, 0x7a, 0x3c) : QColor(0x74, 0xb8, 0x52));
  grass.setColorAt(1, dusk ? QColor(0x2e, 0x52, 0x26) : QColor(0x48, 0x88, 0x34));
  p.setBrush(grass);
  p.drawPath(meadow);

  // Tufts of grass and a few flowers, at fixed places so every stage matches.
  p.setPen(QPen(dusk ? QColor(0x2a, 0x48, 0x22) : QColor(0x3c, 0x78, 0x2c), 1.2, Qt::SolidLine,
                Qt::RoundCap));
  // Each tuft is three strokes from one root point, leaning left, straight up and leaning right.
  const double tufts[][2] = {{12, 205},  {90, 214}, {132, 204}, {200, 210}, {246, 198},
                             {176, 220}, {38, 219}, {222, 191}, {112, 196}};
  for (const auto& t : tufts) {
    p.drawLine(QPointF(t[0], t[1]), QPointF(t[0] - 3, t[1] - 6));
    p.drawLine(QPointF(t[0], t[1]), QPointF(t[0], t[1] - 8));
    p.drawLine(QPointF(t[0], t[1]), QPointF(t[0] + 3, t[1] - 6));
  }
  p.setPen(Qt::NoPen);
  const double flowers[][2] = {{206, 200}, {238, 214}, {20, 196}, {124, 218}};
  for (const auto& f : flowers) {
    p.setBrush(dusk ? QColor(0xc8, 0xa0, 0xb8) : QColor(0xff, 0xff, 0xff));
    // Five petals 72 degrees apart on a circle of radius 2.4 round the flower's point; the yellow
    // centre is drawn over them afterwards.
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * kPi / 5;
      p.drawEllipse(QPointF(f[0] + 2.4 * std::cos(a), f[1] + 2.4 * std::sin(a)), 1.8, 1.8);
    }
    p.setBrush(QColor(0xff, 0xd0, 0x30));
    p.drawEllipse(QPointF(f[0], f[1]), 1.5, 1.5);
  }
}

// A wooden beam of the given length and thickness, drawn along the x axis from
// the painter's origin; the caller rotates and translates.
void DrawBeam(QPainter& p, double length, double thickness, int grainSeed) {
  // The gradient runs across the thickness rather than along the length, so after the caller's
  // rotation the shading lies across the beam.
  const QRectF r(0, 0, length, thickness);
  QLinearGradient g(0, 0, 0, thickness);
  g.setColorAt(0, kWoodLight);
  g.setColorAt(0.45, kWood);
  g.setColorAt(1, kWoodDark);
  p.setPen(QPen(kWoodDark, 1));
  p.setBrush(g);
  p.drawRoundedRect(r, 2, 2);
  // Grain: thin wavy lines along the beam.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x5c, 0x3a, 0x1a, 90), 0.8));
  for (int line = 0; line < 2; ++line) {
    // Two grain lines, at 32 % and 66 % of the thickness; a beam 12 thick gets them at y 3.84 and
    // 7.92.
    const double y = thickness * (0.32 + 0.34 * line);
    QPainterPath grain;
    grain.moveTo(3, y);
    // The wave is sampled every 4 units between the end margins of 3. Seed and line index shift
    // its phase, so no two beams or lines repeat the same wave.
    for (double x = 3; x < length - 3; x += 4)
      grain.lineTo(x, y + 0.8 * std::sin(x * 0.21 + grainSeed * 1.7 + line * 2.3));
    p.drawPath(grain);
  }
  // A knot in the wood.
  p.setPen(QPen(QColor(0x5c, 0x3a, 0x1a, 140), 0.8));
  // The knot falls at 30, 43, 56 or 69 % of the length, chosen by seed mod 4; seed 5 gives 5 % 4 =
  // 1, so 43 %.
  p.drawEllipse(QPointF(length * (0.3 + 0.13 * (grainSeed % 4)), thickness * 0.5), 2.2, 1.2);
}

// Maps a beam onto the segment between two points. The painter moves to from, turns to the
// segment's direction, then shifts up by half the thickness so the beam's centre line runs through
// both points. For example, (54,196) to (54,14) gives length 182 and an angle of −90°. Save and
// restore keep the transform from leaking into later drawing.
void Beam(QPainter& p, QPointF from, QPointF to, double thickness, int seed) {
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  p.save();
  p.translate(from);
  p.rotate(std::atan2(d.y(), d.x()) * 180 / kPi);
  p.translate(0, -thickness / 2);
  DrawBeam(p, length, thickness, seed);
  p.restore();
}

// A dark head with a small pale highlight offset up and to the left.
void Bolt(QPainter& p, QPointF at) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3a, 0x30, 0x2a));
  p.drawEllipse(at, 1.8, 1.8);
  p.setBrush(QColor(0xb0, 0xa8, 0xa0));
  p.drawEllipse(at - QPointF(0.5, 0.5), 0.7, 0.7);
}

// Order matters here. The shadow goes first, the braces before the post and beams so their ends
// are covered, and the bolts last so they sit on top.
void DrawGallows(QPainter& p) {
  // Soft shadow on the grass.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawEllipse(QPointF(68, 197), 52, 5);

  Beam(p, QPointF(60, 40), QPointF(100, 20), 7, 3);     // brace under the top beam
  Beam(p, QPointF(48, 172), QPointF(36, 192), 6, 5);    // left foot brace
  Beam(p, QPointF(60, 172), QPointF(76, 192), 6, 6);    // right foot brace
  Beam(p, QPointF(54, 196), QPointF(54, 14), 12, 1);    // upright post
  Beam(p, QPointF(22, 194), QPointF(116, 194), 10, 2);  // base
  // The top beam is centred on y 20 with thickness 12, so its underside is at y 26, where DrawRope
  // starts the rope.
  Beam(p, QPointF(42, 20), QPointF(176, 20), 12, 4);    // top beam
  Bolt(p, QPointF(54, 20));
  Bolt(p, QPointF(97, 22));
  Bolt(p, QPointF(54, 194));
  Bolt(p, QPointF(kRopeX, 20));
}

// A twisted rope segment: a solid core with diagonal strands.
void Rope(QPainter& p, QPointF a, QPointF b) {
  // A wide dark stroke under a narrower light one leaves a dark edge of 0.7 on each side.
  p.setPen(QPen(kRopeDark, 4.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
  p.setPen(QPen(kRope, 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
  const QPointF d = b - a;
  const double len = std::hypot(d.x(), d.y());
  // u runs along the rope and n across it. Every 3 units a strand goes from 1.4 on one side to 1.4
  // on the other over 2 units of length.
  const QPointF u = d / len;
  const QPointF n(-u.y(), u.x());
  p.setPen(QPen(kRopeDark, 0.8));
  for (double s = 2; s < len - 1; s += 3)
    p.drawLine(a + u * s - n * 1.4, a + u * (s + 2) + n * 1.4);
}

void DrawRope(QPainter& p) {
  Rope(p, QPointF(kRopeX, 26), QPointF(kRopeX, 54));
  // The noose loop: it sits round the neck once the head is there.
  p.setBrush(Qt::NoBrush);
  // The loop spans x 149 to 171 and y 58 to 93, enclosing the head (y 59 to 89). DrawGallowsStage
  // repeats this rectangle, and the two must stay equal.
  const QRectF loop(kRopeX - 11, 58, 22, 35);
  p.setPen(QPen(kRopeDark, 4.4));
  p.drawEllipse(loop);
  p.setPen(QPen(kRope, 3));
  p.drawEllipse(loop);
  // The knot's coils.
  p.setPen(QPen(kRopeDark, 1));
  p.setBrush(kRope);
  // Three overlapping coils at y 50, 53.2 and 56.4, each 3.6 high, cover y 50 to 60: the rope's
  // end at 54 and the loop's top at 58.
  for (int k = 0; k < 3; ++k) p.drawRoundedRect(QRectF(kRopeX - 4, 50 + 3.2 * k, 8, 3.6), 1.5, 1.5);
}

// The edge colour is drawn 2 wider first and the fill on top, which leaves an outline of 1 unit on
// each side. Round caps let the limb ends blend into the body.
void Limb(QPainter& p, QPointF from, QPointF to, const QColor& fill, const QColor& edge,
          double width) {
  p.setPen(QPen(edge, width + 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
}

void Hand(QPainter& p, QPointF at) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kSkin);
  p.drawEllipse(at, 3.8, 3.8);
}

// The shoe is pushed 3 units outward, away from the figure's centre, and 2 down from the foot
// point.
void Shoe(QPainter& p, QPointF at, bool left) {
  p.setPen(QPen(QColor(0x10, 0x0c, 0x0a), 1));
  p.setBrush(kShoe);
  p.drawEllipse(QPointF(at.x() + (left ? -3 : 3), at.y() + 2), 6.5, 3.6);
}

// The shirt spans y 90 to 135. The belt at y 127 to 131 sits just above the hips at y 132, so the
// legs drawn earlier appear to come out from under it.
void DrawBody(QPainter& p) {
  QPainterPath shirt;
  shirt.addRoundedRect(QRectF(kRopeX - 12, 90, 24, 45), 7, 7);
  QLinearGradient g(kRopeX - 12, 0, kRopeX + 12, 0);
  g.setColorAt(0, kShirt.lighter(118));
  g.setColorAt(1, kShirtDark);
  p.setPen(QPen(kShirtDark.darker(140), 1.2));
  p.setBrush(g);
  p.drawPath(shirt);
  // Collar, buttons and belt.
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
  // The two collar strokes meet in a V at y 96.
  p.drawLine(QPointF(kRopeX - 5, 91), QPointF(kRopeX, 96));
  p.drawLine(QPointF(kRopeX + 5, 91), QPointF(kRopeX, 96));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 210));
  // Buttons at y 103, 111 and 119, all above the belt.
  for (int k = 0; k < 3; ++k) p.drawEllipse(QPointF(kRopeX, 103 + 8 * k), 1.1, 1.1);
  p.setBrush(QColor(0x3a, 0x2a, 0x1c));
  p.drawRect(QRectF(kRopeX - 12, 127, 24, 4));
  p.setBrush(QColor(0xd8, 0xb0, 0x40));
  p.drawRect(QRectF(kRopeX - 2.5, 127, 5, 4));
}

// The gradient centre sits 5 left and 6 up from the head's centre, with radius 21, for an
// off-centre highlight. The ears reuse the head's pen and brush and are drawn after it, so they
// overlap its outline.
void DrawHead(QPainter& p) {
  QRadialGradient g(kHead - QPointF(5, 6), kHeadR * 1.4);
  g.setColorAt(0, kSkin.lighter(108));
  g.setColorAt(1, kSkinShade);
  p.setPen(QPen(kOutline, 1.4));
  p.setBrush(g);
  p.drawEllipse(kHead, kHeadR, kHeadR);
  // Ears.
  p.drawEllipse(kHead + QPointF(-kHeadR, 2), 2.6, 3.6);
  p.drawEllipse(kHead + QPointF(kHeadR, 2), 2.6, 3.6);
  // Hair: a brown cap with a tuft.
  QPainterPath hair;
  hair.moveTo(kHead + QPointF(-14, -3));
  hair.cubicTo(kHead + QPointF(-15, -18), kHead + QPointF(15, -18), kHead + QPointF(14, -3));
  hair.cubicTo(kHead + QPointF(8, -10), kHead + QPointF(-6, -12), kHead + QPointF(-14, -3));
  p.setPen(QPen(QColor(0x4a, 0x2c, 0x14), 1));
  p.setBrush(QColor(0x7a, 0x4a, 0x22));
  p.drawPath(hair);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x7a, 0x4a, 0x22), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(kHead + QPointF(1, -14), kHead + QPointF(4, -19));
}

// The face from stage 8 on: hopeful at 8, worried at 9, done for at 10.
void DrawFace(QPainter& p, int stage) {
  const QColor ink(0x20, 0x20, 0x30);
  for (int side : {-1, 1}) {
    const QPointF eye = kHead + QPointF(side * 5.5, -1);
    // Crossed eyes replace the open ones from stage 10 on; continue skips drawing the whites.
    if (stage >= 10) {
      p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(eye + QPointF(-2.5, -2.5), eye + QPointF(2.5, 2.5));
      p.drawLine(eye + QPointF(-2.5, 2.5), eye + QPointF(2.5, -2.5));
      continue;
    }
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(Qt::white);
    p.drawEllipse(eye, 3, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(eye + QPointF(0, 0.6), 1.6, 1.9);
  }
  p.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  if (stage == 8) {
    // Qt arc angles are in sixteenths of a degree. A span from 200° to 340° is the lower half of
    // the ellipse, which reads as a smile. Stage 8 returns here, without brows or sweat.
    p.drawArc(QRectF(kHead.x() - 4, kHead.y() + 3, 8, 5), 200 * 16, 140 * 16);
    return;
  }
  if (stage == 9) {
    QPainterPath mouth;
    mouth.moveTo(kHead + QPointF(-4.5, 8));
    mouth.cubicTo(kHead + QPointF(-2.5, 5.5), kHead + QPointF(-1, 9.5), kHead + QPointF(0.5, 7));
    mouth.cubicTo(kHead + QPointF(2, 5), kHead + QPointF(3, 9.5), kHead + QPointF(4.5, 7));
    p.drawPath(mouth);
  } else {
    p.setPen(QPen(kOutline, 1.1));
    p.setBrush(QColor(0x8a, 0x3a, 0x30));
    p.drawEllipse(QPointF(kHead.x(), kHead.y() + 7.5), 2.4, 2.8);
  }
  // Raised brows and a drop of sweat.
  p.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(kHead + QPointF(-8, -6), kHead + QPointF(-3, -8));
  p.drawLine(kHead + QPointF(8, -6), kHead + QPointF(3, -8));
  QPainterPath drop;
  const QPointF top = kHead + QPointF(12, -10);
  drop.moveTo(top);
  drop.cubicTo(top + QPointF(3, 4), top + QPointF(3.5, 7), top + QPointF(0, 7.5));
  drop.cubicTo(top + QPointF(-3.5, 7), top + QPointF(-3, 4), top);
  p.setPen(QPen(QColor(0x2a, 0x70, 0xb8), 0.8));
  p.setBrush(QColor(0x8c, 0xcc, 0xf6));
  p.drawPath(drop);
}

}  // namespace

// Layers are stacked back to front, and each stage adds to stage − 1's layers. For example, stage
// 5 has the rope, body, both arms and head but no legs. The legs are drawn before the body so the
// shirt covers the hips, and the arms after it so they lie over the shirt. Stage 10 and later
// switch the sky and ground to dusk.
QImage DrawGallowsStage(int stage, int scale) {
  // RGB32 has no transparency; the sky fills every pixel.
  QImage image(kGallowsWidth * scale, kGallowsHeight * scale, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // At scale 2 every unit of the scene becomes 2 pixels, so the same drawing yields a picture
  // twice the size.
  p.scale(scale, scale);
  const bool dusk = stage >= 10;
  DrawSky(p, dusk);
  DrawGround(p, dusk);
  DrawGallows(p);
  if (stage >= 3) {  // the figure's shadow on the grass
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 35));
    p.drawEllipse(QPointF(kRopeX, 196), 22, 4);
  }
  if (stage >= 1) DrawRope(p);
  if (stage >= 6) {
    Limb(p, kLeftHip, kLeftFoot, kTrousers, kTrousers.darker(150), 7);
    Shoe(p, kLeftFoot, true);
  }
  if (stage >= 7) {
    Limb(p, kRightHip, kRightFoot, kTrousers, kTrousers.darker(150), 7);
    Shoe(p, kRightFoot, false);
  }
  if (stage >= 3) DrawBody(p);
  if (stage >= 4) {
    Limb(p, kLeftShoulder, kLeftHand, kShirt, kShirtDark.darker(140), 6);
    Hand(p, kLeftHand);
  }
  if (stage >= 5) {
    Limb(p, kRightShoulder, kRightHand, kShirt, kShirtDark.darker(140), 6);
    Hand(p, kRightHand);
  }
  if (stage >= 2) {
    DrawHead(p);
    // The bottom of the noose shows under the chin.
    p.setPen(QPen(kRopeDark, 4.4));
    p.setBrush(Qt::NoBrush);
    const QRectF loop(kRopeX - 11, 58, 22, 35);
    p.drawArc(loop, 235 * 16, 70 * 16);
    p.setPen(QPen(kRope, 3));
    p.drawArc(loop, 235 * 16, 70 * 16);
  }
  if (stage >= 8) DrawFace(p, stage);
  return image;
}

// The stage number is written without padding, so stage 10 becomes Quorvel10.Bmp.
QString GallowsFileName(int stage) {
  // Stage 0 is all lower case; the game asks for these names exactly.
  return stage == 0 ? QStringLiteral("quorvel0.bmp") : QStringLiteral("Quorvel%1.Bmp").arg(stage);
}

QByteArray EncodeBmp24(const QImage& source) {
  // RGB888 gives tightly packed rows of 3 bytes per pixel in red, green, blue order, which the
  // loop below reorders.
  const QImage image = source.convertToFormat(QImage::Format_RGB888);
  const int w = image.width();
  const int h = image.height();
  // Each BMP row is padded to a multiple of 4 bytes; a width of 267 gives 801 bytes, rounded up to
  // 804.
  const int stride = (w * 3 + 3) & ~3;
  const quint32 pixelBytes = static_cast<quint32>(stride) * static_cast<quint32>(h);
  QByteArray out;
  auto u32 = [&out](quint32 v) { AppendLE32(out, v); };
  auto u16 = [&out](quint16 v) { AppendLE16(out, v); };
  // File header, then a BITMAPINFOHEADER.
  out.append("BM", 2);
  // The file size is the 14-byte file header, plus the 40-byte info header, plus the pixel bytes.
  u32(14 + 40 + pixelBytes);
  u32(0);
  // The pixel data starts right after both headers, at byte 54.
  u32(14 + 40);
  u32(40);
  u32(static_cast<quint32>(w));
  u32(static_cast<quint32>(h));  // positive: rows stored bottom-up
  u16(1);
  u16(24);
  u32(0);  // no compression
  u32(pixelBytes);
  u32(3780);  // 96 dpi in pixels per metre
  u32(3780);
  // Zero palette counts, since 24-bit pixels need no colour table.
  u32(0);
  u32(0);
  // Allocated once and zero-filled, so the padding bytes past 3 × w stay zero in every row; only
  // the pixel bytes are overwritten.
  QByteArray row(stride, '\0');
  for (int y = h - 1; y >= 0; --y) {
    const uchar* src = image.constScanLine(y);
    for (int x = 0; x < w; ++x) {  // BMP stores blue, green, red
      row[3 * x] = static_cast<char>(src[3 * x + 2]);
      row[3 * x + 1] = static_cast<char>(src[3 * x + 1]);
      row[3 * x + 2] = static_cast<char>(src[3 * x]);
    }
    out.append(row);
  }
  return out;
}

// For each stage, the picture is drawn afresh at scale 1 under its own name and at scale 2 under
// the name HiDpiCompanionPath gives.
void WriteGallowsPictures(const QString& outDir) {
  const QDir dir(outDir);
  for (int stage = 0; stage < kGallowsStages; ++stage) {
    const QString name = GallowsFileName(stage);
    WriteFileBytes(dir.filePath(name), EncodeBmp24(DrawGallowsStage(stage, 1)));
    WriteFileBytes(QString::fromStdString(HiDpiCompanionPath(dir.filePath(name).toStdString())),
                   EncodeBmp24(DrawGallowsStage(stage, 2)));
  }
}
