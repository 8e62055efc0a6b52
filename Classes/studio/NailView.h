#pragma once
// Level 4, nail art: five fingers on a hand, each nail shaped, painted and decorated.
#include "shell/LevelProtocol.h"

class NailView : public LevelLayer<NailView> {
public:
    static constexpr const char* kClassName = "NailView";
    static constexpr int kStory = 4;
    static constexpr const char* kOpeningVoice = "get ready to stand out with colourful and shiny naills.mp3";

    // The layer keeps its own scale: its story overlay squeezes itself.
    bool init() override;
    void update(float dt) override;
    // The story is over: the opening voice.
    void StartView();
    void Start_Vocal();


    // The back key leaves with no timer of the level left to fire.
    void beforeBackKeyLeave() { unscheduleAllCallbacks(); }
};
