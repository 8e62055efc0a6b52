#pragma once
// Headless runs on a virtual clock: boots a scene or the whole game, steps fixed 1/60 s
// frames, injects touches, keys and the app going to the background, and records what the
// game did (audio calls, Android-bridge calls, analytics screen names, settings writes, debug
// lines) as one ordered trace.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/Node.h"
#include "eng/Types.h"

namespace eng {

class Application;
class Scene;

namespace harness {

// One recorded event: `ev` is "scene", "transition", "audio", "bridge", "analytics",
// "settings", "log" or "dump"; `fields` holds the rest of the trace line.
struct TraceEvent {
    double t = 0;
    std::uint64_t frame = 0;
    std::string ev;
    nlohmann::ordered_json fields;
    // The whole line: {"t":..,"frame":..,"ev":..,...}, always valid JSON: a byte of a string
    // that is no UTF-8 (a damaged file's text quoted in a log line) becomes U+FFFD.
    std::string toJsonLine() const;
};

// The class name of a node as the game spells it (no namespace).
std::string className(const Node& node);
std::string className(const std::type_info& type);

struct Options {
    std::uint64_t seed = 1;
    // The resource pack; empty means the generated stand-in pack.
    std::string resources;
    // The writable folder; empty means a fresh temporary folder, removed afterwards.
    std::string writable;
    // "none" (logic only), "egl" (headless GL) for pixel tests and captures.
    std::string renderer = "none";
    double frameSeconds = 1.0 / 60.0;
};

class Harness {
public:
    explicit Harness(Options options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs `scene` as the first scene (no application).
    void runScene(Scene* scene);
    // Launches an application as the platform would: GL context hook, then the launch handler.
    void launch(Application& app);

    // Frame stepping on the virtual clock.
    void step(int frames = 1);
    void advance(double seconds);       // whole frames covering `seconds`
    void advanceTo(double secondsSinceStart);
    double now() const;                  // seconds since the harness started
    std::uint64_t frame() const;

    // Input in window coordinates (design units, y up); delivered at the next frame.
    void touchDown(int id, Vec2 at);
    void touchMove(int id, Vec2 at);
    void touchUp(int id, Vec2 at);
    void touchCancel(int id, Vec2 at);
    // Down now, up one frame later (steps that frame).
    void tap(Vec2 at);
    // Down, a move every frame for `seconds`, up.
    void drag(Vec2 from, Vec2 to, double seconds);
    void keyBack();
    void background();
    void foreground();

    Scene* runningScene() const;
    Node* findByTag(int tag, Node* root = nullptr) const;
    Node* findByName(const std::string& name, Node* root = nullptr) const;
    template <class T>
    T* find(Node* root = nullptr) const {
        T* found = nullptr;
        walk(root, [&](Node& n) {
            if (!found) found = dynamic_cast<T*>(&n);
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAll(Node* root = nullptr) const {
        std::vector<T*> out;
        walk(root, [&](Node& n) {
            if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
        });
        return out;
    }
    // Depth first in draw order, from `root` (default: the running scene).
    void walk(Node* root, const std::function<void(Node&)>& fn) const;

    // The ordered trace and its views.
    const std::vector<TraceEvent>& trace() const;
    std::vector<TraceEvent> events(const std::string& ev) const;
    std::vector<std::string> debugLines() const;
    std::vector<std::string> analyticsScreens() const;
    // Every line as it is recorded (the playtest streams them), starting with those recorded
    // before the listener was set (a settings file moved aside while the harness set up).
    void setTraceListener(std::function<void(const TraceEvent&)> listener);

    // The scene graph as JSON (class, tag, name, z, position, scale, rotation, opacity,
    // visible, running actions, image file for sprites, children).
    nlohmann::ordered_json dump(Node* root = nullptr) const;
    // Records a "dump" event of the running scene.
    void recordDump();
    // Writes the current frame as a PNG (needs the "egl" renderer). Returns whether it worked.
    bool capture(const std::string& file);

    const std::string& writablePath() const;
    const Options& options() const;

    // Adds a trace event at the current time and frame.
    void record(const std::string& ev, nlohmann::ordered_json fields);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace harness
}  // namespace eng
