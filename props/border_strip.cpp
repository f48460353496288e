#include "props/border_strip.hpp"

#include "shell/physics/geometry.hpp"

#include <cmath>
#include <numbers>

namespace {

// The segment S0-E0 moved sideways by `height`, along its direction turned by -90 degrees (up
// on the screen for a segment running right). Taken through the angle so that a segment of no
// length still gets an offset and never a NaN.
b2Vec2 offsetOf(const b2Vec2& S0, const b2Vec2& E0, float height) {
    const double a = static_cast<double>(angleBetween(E0, S0)) * std::numbers::pi / 180.0;
    return b2Vec2(static_cast<float>(height * std::cos(a)), static_cast<float>(height * std::sin(a)));
}

// One bordered segment: corner step, then its two halves.
void addSegment(TriList& list, std::shared_ptr<tri>& lastB, std::shared_ptr<tri>& lastA, const TriPoint& S0,
                const TriPoint& E0, float height) {
    const b2Vec2 d = offsetOf(*S0, *E0, height);
    TriPoint S = std::make_shared<b2Vec2>(*S0 + d);
    TriPoint E = std::make_shared<b2Vec2>(*E0 + d);
    TriPoint vertex = S0;
    TBorderStrip::addTrisCorner(list, lastB, lastA, vertex, S, E);
    auto A = tri::Create(S, E, S0, A_STRIP);
    auto B = tri::Create(S0, E, E0, B_STRIP);
    list.push_back(A);
    list.push_back(B);
    lastA = A;
    lastB = B;
}

} // namespace

TriList TBorderStrip::Process(const std::vector<TriPoint>& contour, float height, int minimum, int maximum,
                              int closed) {
    TriList list;
    const int n = static_cast<int>(contour.size());
    if (n < 2) return list;
    std::shared_ptr<tri> lastA, lastB;
    std::shared_ptr<tri> firstA;
    for (int i = 0; i <= n - 2; ++i) {
        if (i >= minimum && i < n - maximum) {
            addSegment(list, lastB, lastA, contour[static_cast<std::size_t>(i)],
                       contour[static_cast<std::size_t>(i + 1)], height);
            if (!firstA) firstA = lastA;
        }
        if (n < 3) return list;
    }
    if (closed != 0 && n - 1 >= minimum && maximum == 0) {
        addSegment(list, lastB, lastA, contour[static_cast<std::size_t>(n - 1)], contour[0], height);
        if (minimum == 0 && firstA) {
            // The closing segment meets the first one: a mitre replaces the first strip's offset
            // start in place, a wedge goes to the end of the list.
            addTrisCorner(list, lastB, lastA, firstA->p3, firstA->p1, firstA->p2);
        }
    }
    return list;
}

void TBorderStrip::addTrisCorner(TriList& list, std::shared_ptr<tri>& lastB, std::shared_ptr<tri>& lastA,
                                 TriPoint& vertex, TriPoint& S, TriPoint& E) {
    if (!lastB || !lastA) return;
    const b2Vec2& prevS = *lastA->p1;
    const b2Vec2& prevE = *lastA->p2;
    if (prevE.x == S->x && prevE.y == S->y) return;
    if (segmentsIntersect(S->x, S->y, E->x, E->y, prevS.x, prevS.y, prevE.x, prevE.y)) {
        auto M = std::make_shared<b2Vec2>(
            lineIntersection(S->x, S->y, E->x, E->y, prevS.x, prevS.y, prevE.x, prevE.y));
        lastA->p2 = M;
        lastB->p2 = M;
        S = M;
        return;
    }
    list.push_back(tri::Create(lastA->p2, S, vertex, TRIANGLE));
}
