#pragma once
// The outing's star popup, opened by the telescope at night: two small boards of numbered
// stars. A tap zooms a board; the finger joins each star to its neighbour around a closed loop,
// and every pair joined draws a line. A finished board shows its picture and zooms back out;
// with both boards done the popup closes by itself and the outing counts the telescope done.
#include <array>
#include <vector>

#include "eng/Types.h"
#include "outing/OutingStarJoinViewTables.h"
#include "shell/LevelProtocol.h"

namespace eng {
class ParticleSystem;
class Sprite;
}

class OutingStarJoinView : public LevelLayer<OutingStarJoinView> {
public:
    // Drawn inside the outing's squeezed layer: no squeeze of its own.
    static constexpr ProtocolRow kRow{.className = "OutingStarJoinView", .back = BackKeyStyle::Listener,
                                      .backDelay = 1.0f, .input = InputGating::OwnListener, .storyOverlay = false,
                                      .squeeze = false};

    bool init() override;
    void prepareEntry();
    void createAllPatterns();
    void OpenPopup();
    void ClosePopup();
    bool isViewDone() const;
    void drawLine(int from, int to);
    void Start_Vocal(float dt = 0);

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);
    // Only while open: it switches the popup's listeners off for good (the outing leaves).
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    // Read by tests.
    bool isOpen() const { return getTag() == starjoin::kOpenTag; }
    eng::Sprite* board(int b) const { return boards[b]; }
    eng::Sprite* star(int b, int j) const { return boardStars[b][j]; }
    eng::Sprite* finishedPicture(int b) const { return completeOverlays[b]; }
    eng::Sprite* closeButtonSprite() const { return closeButton; }
    eng::Sprite* hintHandSprite() const { return hintHand; }
    eng::ParticleSystem* starParticleNode() const { return starParticle; }
    int zoomedBoard() const { return currentBoard; }
    int currentStarIndex() const { return currentStar; }
    bool segmentDrawn(int b, int k) const { return boardFlags[b][k]; }
    bool boardDone(int b) const { return boardFlags[b][starjoin::kDoneEntry]; }
    bool touchInputOn() const { return touchListener && touchListener->isEnabled(); }

private:
    void zoomBoard(int b);
    void drawSegment(int b, int k, int from, int to);
    void finishBoard();
    void closeLater(float dt);
    int starCount(int b) const { return static_cast<int>(boardStars[b].size()); }
    // The greatest star index of board b whose box holds the point (popup space); -1 none.
    int starAt(int b, eng::Vec2 point) const;
    bool onStar(int b, int j, eng::Vec2 point) const;

    eng::Vec2 touchPoint;
    eng::Sprite* dimBackground = nullptr;
    eng::Sprite* boardFrame = nullptr;
    eng::Sprite* closeButton = nullptr;
    int currentBoard = 0;
    std::array<std::vector<eng::Sprite*>, starjoin::kMaxBoards> boardStars;
    std::vector<eng::Sprite*> boards;
    std::vector<eng::Sprite*> completeOverlays;
    int currentStar = starjoin::kNone;
    std::array<std::array<bool, 100>, starjoin::kMaxBoards> boardFlags{};
    eng::ParticleSystem* starParticle = nullptr;
    bool autoCloseStarted = false;
    eng::Sprite* hintHand = nullptr;
};
