/*
 * Computes camera rectangles on the virtual screen and the scroll that centres a view point in
 * one, keeping no state between calls. The rectangles are built from the size of one player
 * camera, as cameraSize gives it. placeView turns a view point into a scroll and hands it to
 * limitScroll, which keeps it inside the level.
 */
#include "shell/level/camera_layout.hpp"

#include "shell/tiles/map_text.hpp"

namespace {

// Level pixels per physics metre.
constexpr double kPixelsPerMetre = 12.0;

} // namespace

CameraRect CameraLayout::cameraSize(float virtualW, float virtualH, int splitScreen, int activePlayers,
                                    bool editorWindowVisible) {
    CameraRect size;
    size.width = map_text::truncateToInt(virtualW);
    size.height = map_text::truncateToInt(virtualH);
    if (splitScreen == 1 && activePlayers > 1 && !editorWindowVisible) {
        size.width /= 2;
        size.height /= 2;
    }
    return size;
}

CameraRect CameraLayout::playerCamera(int number, int cameraW, int cameraH) {
    // With cameras of 640 x 360, player 3 gets column 0 and row 1, so its viewport starts at (0,
    // 360).
    const int column = (number == 2 || number == 4) ? 1 : 0;
    const int row = number >= 3 ? 1 : 0;
    return {column * cameraW, row * cameraH, cameraW, cameraH};
}

std::vector<PlayerCamera> CameraLayout::playerCameras(const std::vector<CameraPlayer>& players,
                                                      int splitScreen, bool editorActive, int cameraW,
                                                      int cameraH) {
    std::vector<PlayerCamera> cameras;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const CameraPlayer& player = players[i];
        if (!player.hasBody) continue;
        if (player.number < 1 || player.number > 4) continue;
        // This ends the walk instead of skipping the player, so list order matters: player 1 must
        // come before the others to get its camera.
        if (player.number > 1 && (splitScreen == 0 || editorActive)) break;
        // The stored index is the position in the list, not the player number; skipped players
        // leave gaps in it.
        cameras.push_back({static_cast<int>(i), playerCamera(player.number, cameraW, cameraH)});
    }
    return cameras;
}

std::optional<CameraRect> CameraLayout::ballCamera(int activePlayers, int cameraW, int cameraH, int insetW,
                                                   int insetH, float virtualW, float virtualH) {
    switch (activePlayers) {
    case 1:
        return CameraRect{32, map_text::truncateToInt(virtualH - insetH - 32.0), insetW, insetH};
    case 2:
        // Two camera widths span the whole screen when the cameras are halved: 640 x 360 gives (0,
        // 360) with size 1280 x 360.
        return CameraRect{0, cameraH, 2 * cameraW, cameraH};
    case 3:
        return CameraRect{cameraW, cameraH, cameraW, cameraH};
    case 4:
        return CameraRect{map_text::truncateToInt((virtualW - insetW) / 2.0),
                          map_text::truncateToInt((virtualH - insetH) / 2.0), insetW, insetH};
    default:
        return std::nullopt;
    }
}

ViewPlacement CameraLayout::placeView(float viewX, float viewY, float sx, float sy, const CameraRect& rect,
                                      int levelW, int levelH) {
    const int scrollX = map_text::truncateToInt(viewX * kPixelsPerMetre * sx - (rect.x + rect.width / 2));
    // Physics y points up while the scroll grows downward, hence the minus: at zoom 1, viewY -50
    // is level pixel 600, and a viewport at y 0 with height 360 gives scroll 420.
    const int scrollY = map_text::truncateToInt(viewY * (-kPixelsPerMetre * sy) - (rect.y + rect.height / 2));
    return limitScroll(scrollX, scrollY, sx, sy, rect, levelW, levelH);
}

ViewPlacement CameraLayout::limitScroll(int scrollX, int scrollY, float sx, float sy, const CameraRect& rect,
                                        int levelW, int levelH) {
    ViewPlacement view{scrollX, scrollY, 0, 0};
    // The viewport's own offset counts too: for a level 2000 wide at zoom 1 and a viewport at x
    // 640 with width 640, maxX is 720, which puts the level's right edge at screen x 1280, the
    // viewport's right edge.
    const int maxX = map_text::truncateToInt(static_cast<double>(levelW) * sx - rect.width - rect.x);
    const int maxY = map_text::truncateToInt(static_cast<double>(levelH) * sy - rect.height - rect.y);
    if (view.scrollX > maxX) {
        view.scrollX = maxX;
        view.limitX = 1;
    }
    if (view.scrollY > maxY) {
        view.scrollY = maxY;
        view.limitY = 1;
    }
    // Tested after the right limit so that the left edge wins in a small level: width 400 in a 640
    // viewport at x 0 gives maxX -240, and the scroll is then raised to 0 with limitX -1.
    if (view.scrollX < -rect.x) {
        view.scrollX = -rect.x;
        view.limitX = -1;
    }
    if (view.scrollY < -rect.y) {
        view.scrollY = -rect.y;
        view.limitY = -1;
    }
    return view;
}
