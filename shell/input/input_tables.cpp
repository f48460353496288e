/*
 * Defines the shared input state, all of it zero at start except analogAim, and the two functions
 * that treat the seven control tables as a group. TControl's destructor uses the clearing function
 * to wipe what a run left behind.
 */
#include "shell/input/input_tables.hpp"

// Indexed by player, then column: inputUp[1][kHeldColumn] tells whether player 2 holds up.
ControlTable inputUp{};
ControlTable inputDown{};
ControlTable inputLeft{};
ControlTable inputRight{};
ControlTable inputBtn0{};
ControlTable inputBtn1{};
ControlTable inputBtn2{};

PlayerInts controlType{};
PlayerInts joyButton0{};
PlayerInts joyButton1{};
PlayerInts joyButton2{};
PlayerInts joyAimVertical{};
PlayerInts joyAimHorizontal{};
PlayerInts joyTriggerAxis{};
PlayerInts joyFixedStick{};
PlayerFloats joyDeadZone{};
// Nobody aims with a stick before the first input step.
PlayerFloats analogAim{kNoAnalogAim, kNoAnalogAim, kNoAnalogAim, kNoAnalogAim};
PlayerInts inputDownExtra{};

PlayerInts joyHasHat{};
PlayerInts joyHasZ{};
PlayerInts joyHasR{};
PlayerInts joyHasU{};
PlayerInts joyHasV{};

int joystickCount = 0;
int mouseHit1 = 0;
int mouseHit2 = 0;
int mouseHit3 = 0;
int mousePrimaryDown = 0;
int mouseSecondaryDown = 0;
int mouseMiddleDown = 0;
int swapMouseButtons = 0;

// Hands out pointers, not copies, so writing through them changes the global tables.
std::array<ControlTable*, 7> controlTables() {
    return {&inputUp, &inputDown, &inputLeft, &inputRight, &inputBtn0, &inputBtn1, &inputBtn2};
}

// The key column goes too, so every binding becomes 0 and the controls must be loaded again before
// players can use them.
void clearInputTables() {
    for (ControlTable* table : controlTables())
        *table = ControlTable{};
    for (PlayerInts* ints : {&controlType, &joyButton0, &joyButton1, &joyButton2, &joyAimVertical,
                             &joyAimHorizontal, &joyTriggerAxis, &joyFixedStick, &inputDownExtra})
        *ints = PlayerInts{};
    joyDeadZone = PlayerFloats{};
    analogAim = PlayerFloats{};
    mouseHit1 = mouseHit2 = mouseHit3 = 0;
    mousePrimaryDown = mouseSecondaryDown = mouseMiddleDown = 0;
    swapMouseButtons = 0;
}
