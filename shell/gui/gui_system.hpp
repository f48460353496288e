#pragma once
// The GUI library on the game window: CEGUI over OpenGL with the game's skin, fed with the
// platform's mouse and keyboard, rendered once a frame above the game.

#include <string>

/// Starts CEGUI on the OpenGL context of the open window: its OpenGL renderer, its system with
/// the disk resource provider that maps font faces (groups for data/schemes, data/imagesets,
/// data/fonts, data/layouts and data/looknfeel), the libxml2 parser and the GUI's image codec
/// (plain PNG files decoded by the platform's reader, others by CEGUI's FreeImage codec); a keyboard
/// hook that hands key presses, releases and typed text to the GUI as they are pumped; then the
/// scheme "AquaLookSkin.scheme", the default cursor "AquaLook/MouseArrow", the tooltip type
/// "AquaLook/Tooltip" and the default font "BlueHighway-12", with the GUI cursor hidden. A part
/// of the skin that fails to load is logged as an error and the GUI runs without it. Returns
/// false (logged) when the GUI could not start at all.
bool startGui();

/// Whether the GUI system runs (between startGui and stopGui).
bool guiRunning();

/// Hands the mouse to the GUI: the wheel change, the position of the platform's input layer in
/// window pixels and the button presses and releases pumped since the last call; also advances
/// the GUI's clock (tooltips, caret). Once a frame, before renderGui. Nothing without a GUI.
void injectGuiMouse();

/// Renders the GUI into the back buffer without OpenGL's attribute stack, then has the 2D layer
/// re-establish its whole OpenGL state. Nothing without a GUI.
void renderGui();

/// Shows or hides the GUI's mouse cursor.
void setGuiCursorVisible(bool visible);

/// The name of the GUI cursor's current image ("AquaLook/MouseTarget"); empty without a GUI or
/// image.
std::string guiCursorImageName();

/// Removes the keyboard hook, then destroys the GUI system and its OpenGL renderer. Every GUI
/// window is gone afterwards.
void stopGui();
