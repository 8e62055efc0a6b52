/*
 * Runs the engine frame by frame under program control and keeps a trace of what happens. The
 * constructor resets the engine's singletons and points their observers at record(), which stamps
 * each event with the current game time, stores it and passes it to the listener. Game time is the
 * count of frames stepped times a fixed frame length, so nothing here depends on the wall clock.
 * Input helpers feed touches and keys to the GLView, and the tree helpers read the running scene.
 * The singletons are shared by the whole process, so two harnesses must not be alive at once.
 */
#include "eng/Harness.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventKeyboard.h"
#include "eng/FileUtils.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/Random.h"
#include "eng/RecordingAudioBackend.h"
#include "eng/Scene.h"
#include "eng/TransitionFade.h"
#include "eng/TransitionScene.h"
#include "eng/UserDefault.h"
#include "HarnessHooks.h"

#ifndef ENG_DEFAULT_ASSET_DIR
#define ENG_DEFAULT_ASSET_DIR ""
#endif

namespace eng::harness {
namespace fs = std::filesystem;

namespace {

constexpr float kWindowWidth = 1024, kWindowHeight = 768;

// Copies just the fields that have a meaning for the operation; one with no case here is traced by
// its name alone.
nlohmann::ordered_json audioFields(const AudioCall& call) {
    nlohmann::ordered_json f;
    f["op"] = audioOpTraceName(call.op);
    switch (call.op) {
    case AudioOp::PlayMusic:
        f["file"] = call.file;
        f["loop"] = call.loop;
        break;
    case AudioOp::PlayEffect:
        f["file"] = call.file;
        f["loop"] = call.loop;
        f["id"] = call.id;
        break;
    case AudioOp::StopEffect: f["id"] = call.id; break;
    case AudioOp::SetMusicVolume:
    case AudioOp::SetEffectsVolume: f["volume"] = call.volume; break;
    default: break;
    }
    return f;
}

std::string makeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillmere-run-XXXXXX").string();
    // mkdtemp() creates the folder and overwrites the X characters in the string's own buffer, so
    // pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) return (fs::temp_directory_path() / "quillmere-run").string();
    return pattern;
}

// Gives the class names of the scene's direct children only, and an empty list for a null scene.
std::vector<std::string> layerClasses(Scene* scene) {
    std::vector<std::string> out;
    if (!scene) return out;
    for (Node* child : scene->getChildren()) out.push_back(className(*child));
    return out;
}

}  // namespace

// Turns a type into its short class name: eng::Sprite becomes Sprite. If demangling fails, the raw
// type name is used instead.
std::string className(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The buffer comes from malloc() and has been copied into name by now. It is null after a
    // failure, which free() accepts.
    std::free(demangled);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string className(const Node& node) { return className(typeid(node)); }

std::string TraceEvent::toJsonLine() const {
    nlohmann::ordered_json line;
    // Rounds to whole milliseconds, so 0.0166667 is written as 0.017.
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["frame"] = frame;
    line["ev"] = ev;
    // Fields follow the three fixed keys in the order they were added. A field named t, frame or
    // ev would overwrite the fixed value.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    // Log lines and names can carry any bytes from a damaged file: the line stays JSON.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The observers set in the constructor reach this through the Harness pointer they capture, so it
// has to outlive them all.
struct Harness::State {
    Options options;
    std::string writable;
    // True only for a folder made by the constructor; a folder given by the caller is never
    // deleted.
    bool ownsWritable = false;
    std::uint64_t frames = 0;
    std::vector<TraceEvent> trace;
    std::function<void(const TraceEvent&)> listener;
    LogSink previousSink;
    Scene* lastScene = nullptr;  // identity only, never dereferenced
    Application* app = nullptr;
    RefPtr<GLView> view;
};

Harness::Harness(Options options) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.options = std::move(options);
    if (s.options.writable.empty()) {
        s.writable = makeTempFolder();
        s.ownsWritable = true;
    } else {
        s.writable = s.options.writable;
    }
    if (s.options.resources.empty()) s.options.resources = ENG_DEFAULT_ASSET_DIR;

    Director::resetInstance();
    clearMissingResources();
    // Set early, so that log lines from the rest of the set-up land in the trace too. record()
    // needs the options for its time stamp, and they are already in place.
    s.previousSink = setLogSink([this](const std::string& line) { record("log", {{"text", line}}); });

    FileUtils& files = *FileUtils::getInstance();
    files.setWritablePath(s.writable);
    files.setSearchPaths({s.options.resources});

    UserDefault::resetInstance();
    // The path is set between the reset and the first getInstance(), so that the new instance
    // works on this run's folder and not on a user's real settings.
    UserDefault::setFilePath((fs::path(s.writable) / "UserDefault.xml").string());
    UserDefault::getInstance()->setObserver(
        [this](const std::string& op, const std::string& key, const std::string& value) {
            nlohmann::ordered_json f{{"op", op}};
            // A flush concerns no single key, so its event carries the operation alone.
            if (op != "flush") {
                f["key"] = key;
                f["value"] = value;
            }
            record("settings", std::move(f));
        });

    // The same seed gives the same random sequence, which makes runs repeatable.
    seedRandom(s.options.seed);

    AudioEngine::resetInstance();
    auto audio = std::make_unique<RecordingAudioBackend>();
    audio->setListener([this](const AudioCall& call) { record("audio", audioFields(call)); });
    AudioEngine::getInstance()->setBackend(std::move(audio));

    hooks::installBridge(*this);
    hooks::installRenderer(*this, s.options.renderer);

    s.view = GLView::createWithFrameSize("harness", Size(kWindowWidth, kWindowHeight));
    // The Director was reset above, so it needs the new view before a scene can run or a touch can
    // be sent.
    Director::getInstance()->setOpenGLView(s.view.get());
}

Harness::~Harness() {
    State& s = *state_;
    // The scenes go first, while the hooks, audio and settings they may still use are in place.
    // state_ lives until this body ends, so events raised during the teardown can still be
    // recorded.
    Director::resetInstance();
    AutoreleasePool::drain();
    hooks::uninstall(*this);
    AudioEngine::resetInstance();
    UserDefault::resetInstance();
    // The sink captures this harness, so the previous one must be back before the object is gone.
    setLogSink(std::move(s.previousSink));
    if (s.ownsWritable) {
        std::error_code ec;
        // Comes after the settings are reset. The error code overload keeps a failed delete from
        // throwing out of the destructor.
        fs::remove_all(s.writable, ec);
    }
}

void Harness::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    // The design size is set before the scene starts, so that layouts made on entry already see
    // 1024x768.
    if (director->getOpenGLView()) {
        director->getOpenGLView()->setDesignResolutionSize(kWindowWidth, kWindowHeight, ResolutionPolicy::ExactFit);
    }
    director->runWithScene(scene);
}

void Harness::launch(Application& app) {
    // Only the address is kept. The application must outlive later calls to background() and
    // foreground().
    state_->app = &app;
    hooks::launchApplication(app);
}

void Harness::step(int frames) {
    State& s = *state_;
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->stepFrame(s.options.frameSeconds);
        // Counted after the frame has run. An event recorded inside the very first frame therefore
        // carries frame 0, while the scene change noticed below carries frame 1.
        ++s.frames;
        Scene* running = director->getRunningScene();
        // Only a change of the running scene is recorded, judged by its address once per frame. A
        // scene that comes and goes within one frame leaves no event.
        if (running == s.lastScene) continue;
        s.lastScene = running;
        if (!running) continue;
        // A transition is itself the running scene while it plays, so it is tested for first. The
        // scene it leads to gets its own event once it becomes the running one.
        if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
            const bool plainFade = dynamic_cast<TransitionFade*>(transition) != nullptr;
            record("transition", {{"kind", plainFade ? std::string("fade") : className(*transition)},
                                  {"duration", transition->getDuration()},
                                  {"to", layerClasses(transition->getInScene())}});
        } else {
            record("scene", {{"layers", layerClasses(running)}});
        }
    }
}

void Harness::advance(double seconds) {
    // Rounds up to whole frames: with frames of 0.05 s, 0.12 s is 2.4 frames and runs 3. The small
    // subtraction keeps a quotient such as 2.0000000001 from costing an extra frame. Negative
    // times run none.
    const double frames = std::ceil(seconds / state_->options.frameSeconds - 1e-9);
    step(static_cast<int>(std::max(0.0, frames)));
}

// Aims at an absolute game time, and does nothing if that time has already been reached.
void Harness::advanceTo(double secondsSinceStart) {
    while (now() + 1e-9 < secondsSinceStart) step();
}

// Multiplying the count, instead of adding up frame lengths, keeps rounding errors from building
// up over a long run.
double Harness::now() const { return static_cast<double>(state_->frames) * state_->options.frameSeconds; }

std::uint64_t Harness::frame() const { return state_->frames; }

namespace {
// Takes design coordinates with y pointing up and hands the view frame coordinates with y pointing
// down. With a design size of 512x384 in the 1024x768 frame, (100, 300) becomes (200, 168).
// Without a view the touch is dropped.
void sendTouch(TouchPhase phase, int id, Vec2 at) {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    const Size frame = view->getFrameSize();
    const Size design = view->getDesignResolutionSize();
    view->handleTouch(phase, id, at.x * frame.width / design.width, (design.height - at.y) * frame.height / design.height);
}
}  // namespace

void Harness::touchDown(int id, Vec2 at) { sendTouch(TouchPhase::Began, id, at); }
void Harness::touchMove(int id, Vec2 at) { sendTouch(TouchPhase::Moved, id, at); }
void Harness::touchUp(int id, Vec2 at) { sendTouch(TouchPhase::Ended, id, at); }
void Harness::touchCancel(int id, Vec2 at) { sendTouch(TouchPhase::Cancelled, id, at); }

// One frame runs between down and up. None runs after the up, so the caller has to step to see
// what the tap leads to.
void Harness::tap(Vec2 at) {
    touchDown(0, at);
    step();
    touchUp(0, at);
}

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    touchDown(0, from);
    // A drag of 0.5 s at 60 frames per second makes 30 moves. The minimum of 1 lets a drag of no
    // length still reach its end and keeps the division below from dividing by zero.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / state_->options.frameSeconds)));
    for (int i = 1; i <= frames; ++i) {
        step();
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        touchMove(0, from + (to - from) * f);
    }
    // Gives the last move, which is exactly at the end point, a frame of its own before the finger
    // lifts.
    step();
    touchUp(0, to);
}

void Harness::keyBack() {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    // Press and release are sent together, with no frame between them.
    view->handleKey(KeyCode::KEY_BACK, true);
    view->handleKey(KeyCode::KEY_BACK, false);
}

// Goes through the application's life cycle if launch() was used. With a bare scene there is no
// application, so the touches are cancelled and the Director paused directly.
void Harness::background() {
    if (state_->app) {
        hooks::sendBackground(*state_->app);
    } else {
        Director::getInstance()->getEventDispatcher()->cancelAllTouches();
        Director::getInstance()->pause();
    }
}

void Harness::foreground() {
    if (state_->app) {
        hooks::sendForeground(*state_->app);
    } else {
        Director::getInstance()->resume();
    }
}

Scene* Harness::runningScene() const { return Director::getInstance()->getRunningScene(); }

// Visits a node before its children, in child order. A null root stands for the running scene, and
// with no scene fn is not called.
void Harness::walk(Node* root, const std::function<void(Node&)>& fn) const {
    if (!root) root = runningScene();
    if (!root) return;
    fn(*root);
    for (Node* child : root->getChildren()) walk(child, fn);
}

// Returns the first match in walk() order or null. The walk has no early stop, so the test on
// found is what keeps a later match from replacing the first.
Node* Harness::findByTag(int tag, Node* root) const {
    Node* found = nullptr;
    walk(root, [&](Node& n) {
        if (!found && n.getTag() == tag) found = &n;
    });
    return found;
}

Node* Harness::findByName(const std::string& name, Node* root) const {
    Node* found = nullptr;
    walk(root, [&](Node& n) {
        if (!found && n.getName() == name) found = &n;
    });
    return found;
}

const std::vector<TraceEvent>& Harness::trace() const { return state_->trace; }

std::vector<TraceEvent> Harness::events(const std::string& ev) const {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : state_->trace)
        if (e.ev == ev) out.push_back(e);
    return out;
}

// Relies on every log event having a text field that holds a string, as the sink in the
// constructor writes it.
std::vector<std::string> Harness::debugLines() const {
    std::vector<std::string> out;
    for (const TraceEvent& e : state_->trace)
        if (e.ev == "log") out.push_back(e.fields["text"].get<std::string>());
    return out;
}

std::vector<std::string> Harness::analyticsScreens() const {
    std::vector<std::string> out;
    for (const TraceEvent& e : state_->trace)
        if (e.ev == "analytics") out.push_back(e.fields["screen"].get<std::string>());
    return out;
}

void Harness::setTraceListener(std::function<void(const TraceEvent&)> listener) {
    state_->listener = std::move(listener);
    if (!state_->listener) return;
    // Replays what has been recorded so far, so a listener set late still gets the whole trace in
    // order. It must not cause new events meanwhile, since record() would grow the vector being
    // walked.
    for (const TraceEvent& e : state_->trace) state_->listener(e);
}

// Describes the node and, by recursion, everything below it. With neither a root nor a running
// scene the result is JSON null.
nlohmann::ordered_json Harness::dump(Node* root) const {
    if (!root) root = runningScene();
    nlohmann::ordered_json j;
    if (!root) return j;
    j["class"] = className(*root);
    j["tag"] = root->getTag();
    if (!root->getName().empty()) j["name"] = root->getName();
    j["z"] = root->getLocalZOrder();
    j["position"] = {root->getPositionX(), root->getPositionY()};
    j["scale"] = {root->getScaleX(), root->getScaleY()};
    j["rotation"] = root->getRotation();
    j["opacity"] = root->getOpacity();
    j["visible"] = root->isVisible();
    j["actions"] = root->getNumberOfRunningActions();
    hooks::describeNode(*root, j);
    if (!root->getChildren().empty()) {
        // The reference stays valid because no further key is added to j after this one.
        auto& children = j["children"] = nlohmann::ordered_json::array();
        for (Node* child : root->getChildren()) children.push_back(dump(child));
    }
    return j;
}

void Harness::recordDump() { record("dump", {{"nodes", dump()}}); }

bool Harness::capture(const std::string& file) { return hooks::captureFrame(*this, file); }

const std::string& Harness::writablePath() const { return state_->writable; }

const Options& Harness::options() const { return state_->options; }

void Harness::record(const std::string& ev, nlohmann::ordered_json fields) {
    // The time and frame are taken at the moment of the call, so events are stored in the order
    // they occur.
    TraceEvent e{now(), state_->frames, ev, std::move(fields)};
    state_->trace.push_back(e);
    if (state_->listener) state_->listener(state_->trace.back());
}

}  // namespace eng::harness
