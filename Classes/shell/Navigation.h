#pragma once
// The scene changes every screen shares, declared apart from the screens themselves so that
// the protocol header needs none of them.
namespace eng {
class Node;
class Scene;
}

// A new level map scene (LevelScreen::createScene).
eng::Scene* makeLevelScreenScene();
// A new title screen scene (MainScreen::createScene).
eng::Scene* makeMainScreenScene();
// The game's iris transition (TransitionRoundFade) and the engine's plain fade.
eng::Scene* makeRoundFade(float seconds, eng::Scene* incoming);
eng::Scene* makeFade(float seconds, eng::Scene* incoming);
// When `node` is an open story overlay: closes it (which starts the level) and returns true.
bool closeStoryOverlay(eng::Node* node);
