/*
 * Defines the shared globals, sets them all through one reset function, and computes the design
 * scale factors from the window size afresh on each call.
 */
#include "shell/Globals.h"

#include "eng/Director.h"

// No initialisers here: the storage starts zeroed, and kStartValuesApplied then writes the real
// values. A global added here needs a line in resetGlobals too, or a reset leaves its old value.
int music, effects;
bool isIphone5;
int I5_Width;
float BtnScaleY;
float ScalePixels;
bool FromLevelScreen;
float LayerPOSY;

int whichCharacterBoy;
int Is_Popcorn_Or_Icecream;
int Which_Popcorn_Flavor_Selected;

bool IsLevelHide;
bool Nail_isToolUsed[10];
Clipping_finger* clip[10];
ParticleSetup* par_nail;

int DV_Selected_Dress, DV_Selected_Hair, DV_Selected_Necklesh, DV_Selected_EarRing, DV_Selected_Bracelate,
    DV_Selected_Purse, DV_Selected_Cap, DV_Selected_Shoes;

int SetEyeBall, SetEyeBrow, SetBlush, SetHair, SetEyeShadow, SetLipstick, SetEyeLash, SetEarring;
float SetColorHair, SetColorEarring;

namespace {
// The values at process start, applied once before main.
const bool kStartValuesApplied = (resetGlobals(), true);
}  // namespace

void resetGlobals() {
    music = 1;
    effects = 1;
    isIphone5 = false;
    I5_Width = 0;
    BtnScaleY = 1.0f;
    ScalePixels = 100.0f;
    FromLevelScreen = false;
    LayerPOSY = 0.0f;
    whichCharacterBoy = 1;
    Is_Popcorn_Or_Icecream = 1;
    Which_Popcorn_Flavor_Selected = 1;
    IsLevelHide = false;
    for (bool& used : Nail_isToolUsed) used = false;
    // Only the pointers are dropped; nothing is deleted, as the scene owns the layers.
    for (auto*& finger : clip) finger = nullptr;
    par_nail = nullptr;
    for (int* choice : {&DV_Selected_Dress, &DV_Selected_Hair, &DV_Selected_Necklesh, &DV_Selected_EarRing,
                        &DV_Selected_Bracelate, &DV_Selected_Purse, &DV_Selected_Cap, &DV_Selected_Shoes,
                        &SetEyeBall, &SetEyeBrow, &SetBlush, &SetHair, &SetEyeShadow, &SetLipstick, &SetEyeLash,
                        &SetEarring})
        *choice = 0;
    SetColorHair = 0.0f;
    SetColorEarring = 0.0f;
}

float POSX() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return win.width >= win.height ? win.width / 1024.0f : win.width / 768.0f;
}

float POSY() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A square window takes the second branch here but the first in POSX, so both divide by 1024:
    // 1000 by 1000 gives about 0.977 twice. A 2048 by 768 window gives POSX 2 and POSY 1.
    return win.width > win.height ? win.height / 768.0f : win.height / 1024.0f;
}

float averageDesignScale() { return (POSX() + POSY()) / 2.0f; }
