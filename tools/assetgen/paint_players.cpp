// The golfer (30 frames of 82 x 82, facing right) and the aim gauges, in the five team colours.
// The golfer is a small skeleton: each frame is a pose (joint angles), drawn limb by limb with
// outlines, so every animation really moves.

#include "draw.hpp"
#include "paint.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

// Angles are in degrees from straight down; positive turns towards the facing side (+x).
struct Vec {
    double x = 0, y = 0;
};
Vec along(Vec p, double len, double angleDeg) {
    return {p.x + len * std::sin(rad(angleDeg)), p.y + len * std::cos(rad(angleDeg))};
}

enum class Face { Normal, Blink, Dead, Puff, Worried };
enum class ClubMode { Hand, Back, None, Ground };

struct Pose {
    double hipX = 41, hipY = 47;  // hip position
    bool groundFeet = true;       // move the hip so that the lowest foot stands on the ground
    double lift = 0;              // extra height above the ground when airborne (pixels)
    double lean = 0;              // torso lean
    double headTilt = 0;
    double thigh[2] = {0, 0};     // back, front
    double knee[2] = {0, 0};      // knee bend (shin turns back by this much)
    double foot[2] = {0, 0};      // foot pitch: positive lifts the toe
    double shoulder[2] = {0, 0};  // back, front arm
    double elbow[2] = {0, 0};     // elbow bend (forearm turns forward by this much)
    double club = 180;            // club direction from the front hand
    ClubMode clubMode = ClubMode::Hand;
    Face face = Face::Normal;
    bool stars = false;           // dizzy stars over a knocked-out golfer
};

constexpr double kGroundY = 77.5;
constexpr double kThigh = 14.5, kShin = 14.0, kTorso = 19.0, kUpperArm = 11.0, kForearm = 10.5;
constexpr double kClub = 27.0;

struct Palette {
    Rgb shirt, shirtDark, cap, trousers, skin, shoe, hair, line;
};

Palette paletteFor(Team team) {
    Palette p;
    p.shirt = teamColor(team);
    p.shirtDark = darker(p.shirt, 0.22);
    p.cap = team == Team::Neutral ? hex(0x5C6270) : teamDark(team);
    p.trousers = team == Team::Neutral ? hex(0x6E6A62) : hex(0x3B4258);
    p.skin = hex(0xF2C49B);
    p.shoe = hex(0xF5F5F0);
    p.hair = hex(0x6B3F22);
    p.line = hex(0x26202C);
    return p;
}

struct Joints {
    Vec hip, shoulder, head, knee[2], ankle[2], elbow[2], hand[2];
};

Joints solve(const Pose& pose) {
    Joints j;
    j.hip = {pose.hipX, pose.hipY};
    for (int i = 0; i < 2; ++i) {
        j.knee[i] = along(j.hip, kThigh, pose.thigh[i]);
        j.ankle[i] = along(j.knee[i], kShin, pose.thigh[i] - pose.knee[i]);
    }
    if (pose.groundFeet) {
        const double low = std::max(j.ankle[0].y, j.ankle[1].y);
        const double dy = (kGroundY - 3.0 - pose.lift) - low;
        j.hip.y += dy;
        for (int i = 0; i < 2; ++i) {
            j.knee[i].y += dy;
            j.ankle[i].y += dy;
        }
    }
    j.shoulder = along(j.hip, kTorso, 180 - pose.lean);
    j.head = along(j.shoulder, 10.5, 180 - pose.lean - pose.headTilt * 0.5);
    const Vec shoulders[2] = {{j.shoulder.x - 2.0, j.shoulder.y + 1.0}, {j.shoulder.x + 1.0, j.shoulder.y + 1.5}};
    for (int i = 0; i < 2; ++i) {
        j.elbow[i] = along(shoulders[i], kUpperArm, pose.shoulder[i]);
        j.hand[i] = along(j.elbow[i], kForearm, pose.shoulder[i] + pose.elbow[i]);
    }
    return j;
}

void drawLeg(cairo_t* cr, const Joints& j, const Pose& pose, int i, const Palette& pal, bool back) {
    const Rgb trousers = back ? darker(pal.trousers, 0.18) : pal.trousers;
    const Rgb shoe = back ? darker(pal.shoe, 0.15) : pal.shoe;
    capsule(cr, j.hip.x, j.hip.y, j.knee[i].x, j.knee[i].y, 7.0, trousers, pal.line, 1.4);
    capsule(cr, j.knee[i].x, j.knee[i].y, j.ankle[i].x, j.ankle[i].y, 6.0, trousers, pal.line, 1.4);
    // The shoe: a rounded wedge pointing forward, pitched by the foot angle.
    cairo_save(cr);
    cairo_translate(cr, j.ankle[i].x, j.ankle[i].y);
    cairo_rotate(cr, rad(-pose.foot[i]));
    roundRect(cr, -3.5, -1.5, 10.5, 5.0, 2.4);
    fillShaded(cr, shoe, 0, -2, 0, 4, pal.line, 1.3);
    setColor(cr, hex(0x8A5A3A));
    cairo_rectangle(cr, -3.0, 2.2, 9.6, 1.1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawArm(cairo_t* cr, const Joints& j, int i, const Palette& pal, bool back) {
    const Vec s = i == 0 ? Vec{j.shoulder.x - 2.0, j.shoulder.y + 1.0} : Vec{j.shoulder.x + 1.0, j.shoulder.y + 1.5};
    const Rgb sleeve = back ? darker(pal.shirt, 0.2) : pal.shirt;
    const Rgb skin = back ? darker(pal.skin, 0.12) : pal.skin;
    capsule(cr, s.x, s.y, j.elbow[i].x, j.elbow[i].y, 5.6, sleeve, pal.line, 1.3);
    capsule(cr, j.elbow[i].x, j.elbow[i].y, j.hand[i].x, j.hand[i].y, 4.4, skin, pal.line, 1.3);
    // A white glove on the front hand, as golfers wear.
    sphere(cr, j.hand[i].x, j.hand[i].y, 2.8, i == 1 ? hex(0xFAFAF5) : skin, pal.line, 1.2);
}

void drawClub(cairo_t* cr, Vec grip, double angle, const Palette& pal) {
    const Vec top = along(grip, -4.0, angle);
    const Vec head = along(grip, kClub, angle);
    capsule(cr, top.x, top.y, grip.x, grip.y, 3.0, hex(0x222228), pal.line, 0.8);
    capsule(cr, grip.x, grip.y, head.x, head.y, 1.8, hex(0xC9CDD6), pal.line, 0.9);
    // The iron head: a small blade set forward of the shaft end.
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, rad(-angle));
    roundRect(cr, -2.0, -1.0, 7.5, 4.2, 1.6);
    fillShaded(cr, hex(0xB8BEC9), 0, -1, 0, 4, pal.line, 1.1);
    cairo_restore(cr);
}

void drawTorso(cairo_t* cr, const Joints& j, const Pose& pose, const Palette& pal) {
    cairo_save(cr);
    cairo_translate(cr, j.hip.x, j.hip.y);
    cairo_rotate(cr, rad(pose.lean));
    // Polo shirt: wider at the shoulders, tucked in at the belt.
    cairo_move_to(cr, -6.5, 1.5);
    cairo_curve_to(cr, -8.0, -8.0, -8.5, -15.0, -7.0, -19.5);
    cairo_curve_to(cr, -3.0, -21.5, 3.0, -21.5, 6.5, -19.5);
    cairo_curve_to(cr, 8.0, -15.0, 7.6, -8.0, 6.5, 1.5);
    cairo_close_path(cr);
    fillShaded(cr, pal.shirt, -7, -20, 7, 2, pal.line, 1.5);
    // Collar and belt.
    polygon(cr, {{-3.5, -19.8}, {0.5, -15.5}, {3.8, -19.8}});
    fillOutlined(cr, lighter(pal.shirt, 0.5), pal.line, 1.0);
    roundRect(cr, -6.8, -1.8, 13.6, 3.6, 1.2);
    fillOutlined(cr, hex(0x3A2A20), pal.line, 1.0);
    setColor(cr, hex(0xE8C860));
    cairo_rectangle(cr, 1.0, -1.0, 2.4, 2.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawFace(cairo_t* cr, const Pose& pose, const Palette& pal) {
    const Rgb ink = hex(0x1E1A22);
    switch (pose.face) {
    case Face::Normal:
    case Face::Worried:
        ellipse(cr, 4.3, -0.8, 1.4, 2.0);
        setColor(cr, ink);
        cairo_fill(cr);
        ellipse(cr, 4.7, -1.4, 0.5, 0.6);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        break;
    case Face::Blink:
        cairo_move_to(cr, 2.8, -0.6);
        cairo_line_to(cr, 5.8, -0.6);
        setColor(cr, ink);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        break;
    case Face::Dead:
        setColor(cr, ink);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, 2.8, -2.4);
        cairo_line_to(cr, 5.8, 0.6);
        cairo_move_to(cr, 5.8, -2.4);
        cairo_line_to(cr, 2.8, 0.6);
        cairo_stroke(cr);
        break;
    case Face::Puff:
        ellipse(cr, 4.3, -0.8, 1.2, 1.2);
        setColor(cr, ink);
        cairo_fill(cr);
        break;
    }
    // Nose and mouth.
    ellipse(cr, 8.2, 1.4, 1.6, 1.3);
    fillOutlined(cr, darker(pal.skin, 0.08), pal.line, 0.9);
    setColor(cr, ink);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (pose.face == Face::Dead || pose.face == Face::Worried) {
        cairo_arc(cr, 4.8, 6.2, 1.6, rad(200), rad(340));
    } else if (pose.face == Face::Puff) {
        ellipse(cr, 5.5, 4.6, 1.2, 1.4);
    } else {
        cairo_arc(cr, 4.6, 2.8, 2.0, rad(20), rad(110));
    }
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void drawHead(cairo_t* cr, const Joints& j, const Pose& pose, const Palette& pal) {
    cairo_save(cr);
    cairo_translate(cr, j.head.x, j.head.y);
    cairo_rotate(cr, rad(pose.lean + pose.headTilt));
    // Hair at the back, then the head, the ear and the cap with its visor pointing forward.
    ellipse(cr, -4.5, 1.0, 4.5, 5.5);
    fillOutlined(cr, pal.hair, pal.line, 1.3);
    ellipse(cr, 0.5, 0.5, 8.2, 8.6);
    fillShaded(cr, pal.skin, -6, -6, 6, 8, pal.line, 1.5);
    ellipse(cr, -2.5, 1.5, 1.8, 2.4);
    fillOutlined(cr, darker(pal.skin, 0.1), pal.line, 0.9);
    drawFace(cr, pose, pal);
    cairo_move_to(cr, -8.2, -1.0);
    cairo_curve_to(cr, -8.8, -10.5, 7.5, -11.5, 8.4, -2.6);
    cairo_close_path(cr);
    fillShaded(cr, pal.cap, -6, -10, 6, 0, pal.line, 1.4);
    cairo_move_to(cr, 5.0, -3.6);
    cairo_curve_to(cr, 9.0, -4.6, 13.5, -3.2, 14.0, -1.6);
    cairo_line_to(cr, 6.5, -1.2);
    cairo_close_path(cr);
    fillOutlined(cr, darker(pal.cap, 0.2), pal.line, 1.2);
    ellipse(cr, -0.5, -9.2, 1.5, 1.0);
    fillOutlined(cr, lighter(pal.cap, 0.4), pal.line, 0.8);
    cairo_restore(cr);
}

void drawStars(cairo_t* cr, Vec head) {
    for (int i = 0; i < 3; ++i) {
        const double a = rad(-90 + (i - 1) * 55);
        starPath(cr, head.x + 11 * std::cos(a), head.y - 9 + 4 * std::sin(a), 3.4, 1.5, 5, i * 20.0);
        fillOutlined(cr, hex(0xFFE04A), hex(0x7A5A10), 0.9);
    }
}

void drawGolfer(cairo_t* cr, const Pose& pose, Team team) {
    const Palette pal = paletteFor(team);
    Joints j = solve(pose);
    // Contact shadow on the ground, smaller the higher the golfer is.
    const double feetY = std::max(j.ankle[0].y, j.ankle[1].y) + 3.0;
    const double air = std::clamp((kGroundY - feetY) / 20.0, 0.0, 1.0);
    dropShadow(cr, (j.ankle[0].x + j.ankle[1].x) / 2, kGroundY + 1.0, 13 - 6 * air, 2.6 - air, 0.35 * (1 - 0.6 * air));

    if (pose.clubMode == ClubMode::Back) drawClub(cr, along(j.shoulder, 4, 200), -35, pal);
    if (pose.clubMode == ClubMode::Ground) drawClub(cr, {j.hip.x + 16, kGroundY - 10}, 100, pal);
    drawArm(cr, j, 0, pal, true);
    drawLeg(cr, j, pose, 0, pal, true);
    drawTorso(cr, j, pose, pal);
    drawLeg(cr, j, pose, 1, pal, false);
    drawHead(cr, j, pose, pal);
    if (pose.clubMode == ClubMode::Hand) drawClub(cr, j.hand[1], pose.club, pal);
    drawArm(cr, j, 1, pal, false);
    if (pose.stars) drawStars(cr, j.head);
}

// Walk cycle: the legs swing in opposition, the knee folds in mid-swing, the body bobs and the
// club swings along in the front hand.
Pose walkPose(double p) {
    Pose pose;
    const double q = 2 * kPi * p;
    for (int i = 0; i < 2; ++i) {
        const double qi = q + (i == 0 ? kPi : 0);
        pose.thigh[i] = 27 * std::sin(qi);
        pose.knee[i] = 4 + 38 * std::pow(std::max(0.0, std::cos(qi)), 1.5);
        pose.foot[i] = std::sin(qi) > 0.3 ? 10 * std::cos(qi) : -8 * std::max(0.0, -std::sin(qi)) * std::max(0.0, std::cos(qi));
    }
    pose.lean = 6;
    pose.headTilt = 2 * std::sin(2 * q);
    pose.shoulder[0] = -24 * std::sin(q);
    pose.elbow[0] = 25;
    pose.shoulder[1] = 8 + 22 * std::sin(q);
    pose.elbow[1] = 25;
    pose.club = 38 + 10 * std::sin(q);
    return pose;
}

// Standing: leaning on the club planted in front, breathing, blinking once.
Pose standPose(int k) {
    Pose pose;
    const double b = std::sin(2 * kPi * k / 4.0);
    pose.thigh[0] = -9;
    pose.thigh[1] = 8;
    pose.knee[0] = 3;
    pose.knee[1] = 3;
    pose.lean = 3 + 1.5 * b;
    pose.headTilt = -2 * b;
    pose.shoulder[0] = 8 + 3 * b;
    pose.elbow[0] = 15;
    pose.shoulder[1] = 42 + 2 * b;
    pose.elbow[1] = -12;
    pose.club = 8;
    pose.face = k == 2 ? Face::Blink : Face::Normal;
    return pose;
}

Pose slidePose(int k) {
    Pose pose;
    pose.thigh[0] = 28;
    pose.thigh[1] = 42 + 4 * k;
    pose.knee[0] = 40;
    pose.knee[1] = 8;
    pose.foot[1] = 14;
    pose.lean = -14 - 3 * k;
    pose.headTilt = 10;
    pose.shoulder[0] = -70 - 10 * k;
    pose.elbow[0] = 20;
    pose.shoulder[1] = 95 + 8 * k;
    pose.elbow[1] = 10;
    pose.club = 140;
    pose.face = Face::Worried;
    return pose;
}

// The four frames after a shot: impact, two follow-through frames and the held finish.
Pose swingPose(int k) {
    Pose pose;
    pose.thigh[0] = -14;
    pose.thigh[1] = 12;
    pose.knee[0] = 10;
    pose.knee[1] = 6;
    static const double lean[4] = {14, 8, 0, -6};
    static const double arm[4] = {18, 70, 112, 150};
    static const double elbow[4] = {0, 5, 15, 70};
    static const double club[4] = {15, 95, 140, 255};
    pose.lean = lean[k];
    pose.shoulder[0] = arm[k] - 6;
    pose.shoulder[1] = arm[k];
    pose.elbow[0] = elbow[k] + 8;
    pose.elbow[1] = elbow[k];
    pose.club = club[k];
    if (k == 3) {
        pose.thigh[0] = -18;
        pose.knee[0] = 30;
        pose.foot[0] = -30;
        pose.headTilt = -8;
    }
    pose.face = k == 0 ? Face::Puff : Face::Normal;
    return pose;
}

// Knocked out: sitting on the ground, legs out, club dropped, crossed eyes and dizzy stars.
Pose deadPose() {
    Pose pose;
    pose.groundFeet = false;
    pose.hipX = 29;
    pose.hipY = kGroundY - 5;
    pose.thigh[0] = 75;
    pose.thigh[1] = 88;
    pose.knee[0] = 20;
    pose.knee[1] = 5;
    pose.foot[0] = 40;
    pose.foot[1] = 70;
    pose.lean = -22;
    pose.headTilt = -18;
    pose.shoulder[0] = -20;
    pose.elbow[0] = 10;
    pose.shoulder[1] = 35;
    pose.elbow[1] = 15;
    pose.clubMode = ClubMode::Ground;
    pose.face = Face::Dead;
    pose.stars = true;
    return pose;
}

// Swimming: treading water with a breaststroke and a frog kick; the club is slung on the back.
Pose swimPose(int k) {
    Pose pose;
    const double q = 2 * kPi * k / 5.0;
    pose.groundFeet = false;
    pose.hipX = 30;
    pose.hipY = 50;
    pose.lean = 58;
    pose.headTilt = -42;
    const double kick = 0.5 + 0.5 * std::cos(q);
    pose.thigh[0] = -55 + 30 * kick;
    pose.thigh[1] = -40 + 30 * kick;
    pose.knee[0] = 10 + 60 * kick;
    pose.knee[1] = 5 + 70 * (1 - kick);
    pose.foot[0] = -60;
    pose.foot[1] = -55;
    const double stroke = 0.5 + 0.5 * std::sin(q);
    pose.shoulder[0] = 95 + 60 * stroke;
    pose.elbow[0] = 40 * (1 - stroke);
    pose.shoulder[1] = 80 + 70 * (1 - stroke);
    pose.elbow[1] = 40 * stroke;
    pose.clubMode = ClubMode::Back;
    pose.face = Face::Puff;
    return pose;
}

// Jump: crouch, push off, rise (the rising frame also serves for floating).
Pose jumpPose(int k) {
    Pose pose;
    if (k == 0) {
        pose.thigh[0] = 55;
        pose.thigh[1] = 65;
        pose.knee[0] = 100;
        pose.knee[1] = 105;
        pose.lean = 22;
        pose.shoulder[0] = -40;
        pose.elbow[0] = 10;
        pose.shoulder[1] = -25;
        pose.elbow[1] = 20;
        pose.club = 150;
    } else if (k == 1) {
        pose.lift = 4;
        pose.thigh[0] = -12;
        pose.thigh[1] = 10;
        pose.knee[0] = 8;
        pose.knee[1] = 20;
        pose.foot[0] = -35;
        pose.foot[1] = -30;
        pose.lean = 8;
        pose.shoulder[0] = 115;
        pose.elbow[0] = 10;
        pose.shoulder[1] = 110;
        pose.elbow[1] = 10;
        pose.club = 60;
    } else {
        pose.lift = 10;
        pose.thigh[0] = 30;
        pose.thigh[1] = 60;
        pose.knee[0] = 70;
        pose.knee[1] = 85;
        pose.foot[0] = -10;
        pose.lean = 4;
        pose.shoulder[0] = 150;
        pose.elbow[0] = 0;
        pose.shoulder[1] = 140;
        pose.elbow[1] = -10;
        pose.club = 75;
    }
    return pose;
}

// Falling: arms flailing above the head, legs dangling apart, a worried face.
Pose fallPose(int k) {
    Pose pose;
    const double q = 2 * kPi * k / 3.0;
    pose.lift = 6;
    pose.thigh[0] = -18 + 8 * std::sin(q);
    pose.thigh[1] = 22 - 8 * std::sin(q);
    pose.knee[0] = 25 + 10 * std::cos(q);
    pose.knee[1] = 15 - 8 * std::cos(q);
    pose.foot[0] = -20;
    pose.foot[1] = 15;
    pose.lean = -4;
    pose.headTilt = 6;
    pose.shoulder[0] = 145 + 22 * std::sin(q);
    pose.elbow[0] = -30 + 25 * std::cos(q);
    pose.shoulder[1] = -150 - 22 * std::sin(q + 1);
    pose.elbow[1] = 30;
    pose.club = 60 + 25 * std::sin(q);
    pose.face = Face::Worried;
    return pose;
}

Pose golferPose(int frame) {
    if (frame < 8) return walkPose(frame / 8.0);
    if (frame < 12) return standPose(frame - 8);
    if (frame < 14) return slidePose(frame - 12);
    if (frame < 18) return swingPose(frame - 14);
    if (frame == 18) return deadPose();
    if (frame < 24) return swimPose(frame - 19);
    if (frame < 27) return jumpPose(frame - 24);
    return fallPose(frame - 27);
}

// The aim gauge: an arrow 64 x 32 whose tip is at the left edge and whose tail is at the right,
// where the player stands. The shaft is cut into 8-pixel chevrons so the gauge fills in steps.
void drawGauge(cairo_t* cr, Team team, bool full) {
    const Rgb base = team == Team::Neutral ? hex(0xFFD23C) : teamColor(team);
    const Rgb line = team == Team::Neutral ? hex(0x6A4A00) : darker(teamDark(team), 0.3);
    // The empty gauge is drawn over the full one to hide the part not yet charged, so it is
    // opaque: a pale grey arrow of the same shape.
    const Rgb fill = full ? base : hex(0xDCDCD8);
    for (int k = 0; k < 6; ++k) {
        // Chevrons between x = 16 and x = 64, growing towards the tip.
        const double x0 = 16 + 8 * k + 1.0, x1 = x0 + 6.0;
        const double hgt = 3.0 + 0.9 * (5 - k);
        cairo_move_to(cr, x1, 16 - hgt);
        cairo_line_to(cr, x0, 16);
        cairo_line_to(cr, x1, 16 + hgt);
        cairo_line_to(cr, x1 + 2.5, 16 + hgt);
        cairo_line_to(cr, x0 + 2.5, 16);
        cairo_line_to(cr, x1 + 2.5, 16 - hgt);
        cairo_close_path(cr);
        setColor(cr, fill);
        cairo_fill_preserve(cr);
        setColor(cr, full ? line : hex(0x6A6A70));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Arrow head between x = 1 and x = 16.
    polygon(cr, {{1.5, 16}, {15.5, 6.5}, {12.5, 16}, {15.5, 25.5}});
    if (full) {
        fillShaded(cr, base, 2, 6, 14, 26, line, 1.2);
    } else {
        fillShaded(cr, fill, 2, 6, 14, 26, hex(0x6A6A70), 1.2);
    }
}

std::string playerStem(Team team) {
    if (team == Team::Neutral) return "defaultPlayer";
    return std::string(teamWord(team)) + "Player";
}

std::string cursorStem(Team team, bool full) {
    return std::string("aim") + teamCapital(team) + "Cursor" + (full ? "Full" : "Empty");
}

} // namespace

void paintGolferFrame(cairo_t* cr, int frame, Team team) { drawGolfer(cr, golferPose(frame), team); }

void addPlayerImages(SpecList& out) {
    for (Team team : kTeams) {
        out.push_back(makeSpec(playerStem(team), 82, 82, 30, 0,
                               [team](cairo_t* cr, const FrameCtx& f) { drawGolfer(cr, golferPose(f.index), team); }));
        for (bool full : {false, true}) {
            out.push_back(makeSpec(cursorStem(team, full), 64, 32, 1, 0,
                                   [team, full](cairo_t* cr, const FrameCtx&) { drawGauge(cr, team, full); }));
        }
    }
}

ImageSpec makeSpec(std::string stem, int frameW, int frameH, int frames, int repeat, Painter paint) {
    ImageSpec s;
    s.stem = std::move(stem);
    s.frameW = frameW;
    s.frameH = frameH;
    s.frames = frames;
    s.repeat = repeat;
    s.paint = std::move(paint);
    return s;
}

} // namespace assetgen
