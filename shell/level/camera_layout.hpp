#pragma once
// Where the level's cameras go on screen and where a camera's view lands in the level: the
// arithmetic of the camera layout, free of drawing, so the layout rules are checked on their own.

#include <optional>
#include <vector>

/// A camera's viewport on the virtual screen, in virtual pixels.
struct CameraRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CameraRect&) const = default;
};

/// A player as the camera walk sees it.
struct CameraPlayer {
    int number = 0;       ///< player number 1-4
    bool hasBody = false; ///< players without a body get no camera
};

/// One camera of the players' walk: the index of its player in the walked list and its viewport.
struct PlayerCamera {
    int index = 0;
    CameraRect rect;
    bool operator==(const PlayerCamera&) const = default;
};

/// Where a view landed: the main layer's scroll and which limits it met.
struct ViewPlacement {
    int scrollX = 0;
    int scrollY = 0;
    int limitX = 0; ///< -1 left limit met, 1 right limit met, 0 neither
    int limitY = 0; ///< -1 top limit met, 1 bottom limit met, 0 neither
    bool operator==(const ViewPlacement&) const = default;
};

/// The camera layout rules; type functions only.
class CameraLayout {
  public:
    CameraLayout() = delete;

    /// Size of one player camera: the virtual size truncated, halved (integer division) when the
    /// level allows split screen, more than one player is active and the editor's window is
    /// hidden.
    static CameraRect cameraSize(float virtualW, float virtualH, int splitScreen, int activePlayers,
                                 bool editorWindowVisible);

    /// Viewport of player `number`'s camera: 1 top-left, 2 top-right, 3 bottom-left, 4
    /// bottom-right, each cameraW x cameraH.
    static CameraRect playerCamera(int number, int cameraW, int cameraH);

    /// The cameras of a walk over the player list: players without a body are skipped; player 1
    /// always gets its camera; players 2 to 4 only while split screen is on and the editor is not
    /// active, otherwise meeting one ends the walk.
    static std::vector<PlayerCamera> playerCameras(const std::vector<CameraPlayer>& players, int splitScreen,
                                                   bool editorActive, int cameraW, int cameraH);

    /// Viewport of the inset ball camera for `activePlayers` players: 1 bottom-left with a
    /// 32-pixel margin (inset size), 2 the lower half, 3 the lower-right quarter, 4 the inset
    /// size centred; nothing for other counts.
    static std::optional<CameraRect> ballCamera(int activePlayers, int cameraW, int cameraH, int insetW,
                                                int insetH, float virtualW, float virtualH);

    /// Places a view for the camera `rect`: the view point (metres, physics y up) at the centre
    /// of the viewport at zoom (sx, sy), then limited to the level of levelW x levelH pixels: not
    /// beyond its right and bottom edges, then not before its left and top edges (a level smaller
    /// than the view sits at its left and top edges).
    static ViewPlacement placeView(float viewX, float viewY, float sx, float sy, const CameraRect& rect,
                                   int levelW, int levelH);

    /// Limits a scroll position to a level of levelW x levelH pixels for the camera `rect`, as
    /// `placeView` does after centring.
    static ViewPlacement limitScroll(int scrollX, int scrollY, float sx, float sy, const CameraRect& rect,
                                     int levelW, int levelH);
};
