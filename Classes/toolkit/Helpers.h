#pragma once
// The helpers every scene builds and animates its content with: the sprite and skeleton
// factories, one-shot sounds and tap sounds, scale effects, skeleton-slot switches, an
// animation's length, design points, a point-in-node test across node spaces, and the number
// formatter for numbered file names.
#include <string>

#include "eng/Types.h"

namespace eng {
class Node;
class Sprite;
class SkeletonNode;
}

// Under a layer the sprite gets the design scale (POSX, POSY); under anything else scale 1.
eng::Sprite* createSprite(eng::Node* parent, std::string file, eng::Vec2 position, int zOrder);
eng::Sprite* createSprite(eng::Node* parent, std::string file, eng::Vec2 position);
eng::Sprite* createSprite(eng::Node* parent, std::string file, float x, float y);
eng::Sprite* createSprite(eng::Node* parent, std::string file, float x, float y, int zOrder);

// Through the skeleton-data cache; `scale` is the node's uniform scale (data scale is 1).
eng::SkeletonNode* createSkeletonAnimation(eng::Node* parent, const std::string& jsonFile,
                                           const std::string& atlasFile, float scale, eng::Vec2 position,
                                           int zOrder);

// A sound effect played once at full volume; returns its id (to stop it later).
unsigned playOnce(const std::string& file);
void TapSound();        // "other button.mp3"
void TapButtonSound();  // "Tap button.mp3"

inline constexpr int kTapEffectTag = 555;
inline constexpr int kPulseTag = 5556;
// A back-out bounce to 1.1 A and back to A (A = the average design scale) over 0.4 s.
void TapEffect(eng::Node* node);
// An endless pulse between 1.1 A and A, 0.5 s each way.
void ScaleInOutEffect(eng::Node* node);
// One pulse, 0.2 s each way.
void ScaleInOutEffectOnce(eng::Node* node);
// An endless pulse of a squeezed button, 0.5 s each way: down to (BtnScaleY x 0.8, 0.8) and
// back to (BtnScaleY, 1), so the button ends narrower than a square scale would leave it.
void ScaleInOutEffectNarrow(eng::Node* node);

// Slot alpha 1 or 0 by exact name; a missing slot is logged and left alone.
void ShowSlot(eng::SkeletonNode* skeleton, const std::string& slot);
void HideSlot(eng::SkeletonNode* skeleton, const std::string& slot);
// Alpha 0 for every slot whose name contains `part`, in the data's slot order, with the log
// lines "Slot %s", "Str %s" and "Hidden %d".
void HideSlotSubStr(eng::SkeletonNode* skeleton, const std::string& part);
// The first animation of that exact name, in seconds; 0 when there is none.
float GetAnimationDuration(eng::SkeletonNode* skeleton, const std::string& animation);

// Design units (a 1024 x 768 layout) to a layer's units: x by POSX, y by POSY.
eng::Vec2 designPoint(eng::Vec2 design);
inline eng::Vec2 designPoint(float x, float y) { return designPoint(eng::Vec2(x, y)); }
eng::Rect designRect(float x, float y, float width, float height);

// Whether `point` (in `space`'s coordinates) lies on `node`; edges count as inside.
bool isObjectIntersect(eng::Vec2 point, eng::Node* node, eng::Node* space);

// The format with its one integer conversion filled in ("Spa_Tool_%d.png", 3).
std::string getFormatedString(const std::string& format, int number);
// The same with two integer conversions ("MakeupThumb_%d_%d.png", 4, 9).
std::string getFormatedString(const std::string& format, int first, int second);
