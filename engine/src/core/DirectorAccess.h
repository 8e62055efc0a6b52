#pragma once
// Engine-internal access to the director without creating one: node destructors and
// clean-up run while the director is being torn down, and after it is gone.
namespace eng {

class Director;
class ActionManager;
class EventDispatcher;
class Scheduler;

// The director if one exists and is not being destroyed, else null.
Director* directorIfAlive();

// Each of the director's services, or null when there is no live director.
Scheduler* liveScheduler();
ActionManager* liveActionManager();
EventDispatcher* liveEventDispatcher();

}  // namespace eng
