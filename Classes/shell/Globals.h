#pragma once
// Process-wide game state shared by name between scenes. Memory only: a new process starts
// from these values, and nothing here is saved.
#include <cstdint>

namespace eng {
class Node;
}
class Clipping_finger;
class ParticleSetup;

// Shell.
extern int music;              // background-music switch: 1 on, 0 off
extern int effects;            // sound-effects switch: 1 on, 0 off
extern bool isIphone5;         // the layout squeeze is on (set by the launch)
extern int I5_Width;           // left-edge offset in design units (set by the launch)
extern float BtnScaleY;        // horizontal factor of some buttons (set by the launch)
extern float ScalePixels;      // height share beside the banner, in percent of the window
extern bool FromLevelScreen;   // the level map was opened from the title screen
extern float LayerPOSY;        // map layer position to return to

// Shared between levels.
extern int whichCharacterBoy;              // 1 the boy with the guitar, 2 the reading boy
extern int Is_Popcorn_Or_Icecream;         // 1 popcorn, 2 ice cream
extern int Which_Popcorn_Flavor_Selected;  // 0 while choosing, then 1 to 6

// Nail level.
extern bool IsLevelHide;
extern bool Nail_isToolUsed[10];
extern Clipping_finger* clip[10];  // the five finger layers at 1 to 5 (owned by their scene)
extern ParticleSetup* par_nail;    // the nail level's burst layer (owned by its scene)

// Dress-up level: the chosen item per category, 0 for none; kept across visits.
extern int DV_Selected_Dress, DV_Selected_Hair, DV_Selected_Necklesh, DV_Selected_EarRing,
    DV_Selected_Bracelate, DV_Selected_Purse, DV_Selected_Cap, DV_Selected_Shoes;

// Makeup level: the chosen item per category, and the hues picked on the slider.
extern int SetEyeBall, SetEyeBrow, SetBlush, SetHair, SetEyeShadow, SetLipstick, SetEyeLash, SetEarring;
extern float SetColorHair, SetColorEarring;

// Every global back to its value at process start (tests run many "processes" in one).
void resetGlobals();

// The design factors, computed from the engine's window size wherever a position is made.
float POSX();
float POSY();
// (POSX + POSY) / 2: the pulse effects and the hint hand use it.
float averageDesignScale();
