#pragma once
// One finger on the screen, as the listeners see it.
#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 glLocation, Vec2 viewLocation);

    int getID() const { return id_; }
    // GL space: the window in design units, origin lower left, y up.
    Vec2 getLocation() const { return location_; }
    // The location of this touch's last delivered event; for the began, the location itself.
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // View space: window pixels, y down.
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousInView_; }
    Vec2 getStartLocationInView() const { return startInView_; }

    // The dispatcher moves the touch on as each event is delivered.
    void moveTo(Vec2 glLocation, Vec2 viewLocation);

private:
    Touch() = default;

    int id_ = 0;
    Vec2 location_, previous_, start_;
    Vec2 locationInView_, previousInView_, startInView_;
};

}  // namespace eng
