#pragma once
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"

namespace engine {

enum class PointerKind { Press, Release, Tap, ReleaseOutside, Over, Out };
// A step of the pointer as a watcher sees it, wherever it lands.
enum class PointerStep { Down, Move, Up };

struct PointerEvent {
    Vec2 stage;                        // where the pointer is, stage units
    DisplayObject* target = nullptr;   // the deepest object under the pointer
    DisplayObject* current = nullptr;  // the object whose handler runs
};

// Routes pointer input (mouse and touch alike) to the objects under it, Flash-style:
// press/release bubble from the deepest object up; a tap is a release over an object the
// press started on; objects the press started on but the release missed hear
// ReleaseOutside. Handlers are keyed by (kind, owner) per object, so wiring twice is once.
class Input {
public:
    using Handler = std::function<void(const PointerEvent&)>;
    using PinchHandler = std::function<void(double scaleX, double scaleY)>;
    using Watcher = std::function<void(PointerStep step, Vec2 at)>;
    // Answers Back; false lets the next one down answer.
    using BackHandler = std::function<bool()>;

    explicit Input(DisplayObject& stage) : stage_(stage) {}

    void on(DisplayObject& o, PointerKind k, const Scope& owner, Handler h);
    void off(DisplayObject& o, PointerKind k, const Scope& owner);
    void offAll(DisplayObject& o, const Scope& owner);
    bool hasHandler(DisplayObject& o, PointerKind k);
    void onPinch(DisplayObject& o, const Scope& owner, PinchHandler h);
    void offPinch(DisplayObject& o, const Scope& owner);
    // Sees every press, move and release, after the objects under the pointer heard it.
    void watch(const Scope& owner, Watcher w);

    // Back (Escape on a desktop, the phone's Back key) goes to the newest live handler
    // first: what opened last closes first. Returns whether anyone answered.
    void onBack(const Scope& owner, BackHandler h);
    bool back();

    // What the platform (or a test) feeds in, in stage units.
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    // A pinch step: factors of the gesture since the previous step.
    void pinch(double scaleX, double scaleY, Vec2 at);
    void wheel(double steps, Vec2 at) { pinch(std::pow(1.1, steps), std::pow(1.1, steps), at); }

    // Drags the object with the pointer: keeping the grab offset, or with its origin on the
    // finger when `centre`. Limits are in the parent's units.
    void startDrag(DisplayObject& o, std::optional<Rect> limits = std::nullopt, bool centre = false);
    void stopDrag();
    DisplayObject* dragging() const { return drag_.obj.lock().get(); }

    // Told of every input the platform feeds in, before anyone hears it (the runtime's rest).
    void onActivity(std::function<void()> fn) { activity_ = std::move(fn); }

    // While held (a screen still loading, the game's clock standing) input waits, and is
    // handed on in order once the hold ends: the game meets it at the same moment of its
    // own time as without the wait.
    void setHeld(bool on);
    bool held() const { return held_; }

    void setPointerVisible(bool v) { pointerVisible_ = v; }
    bool pointerVisible() const { return pointerVisible_; }
    bool wantsHandCursor() const;
    bool pointerDownNow() const { return down_; }
    Vec2 pointer() const { return pointer_; }

    // The objects with a live press, release or tap handler.
    std::vector<DisplayObject*> pressable() const;
    // Live handlers, watchers and Back answers of one owner.
    std::size_t liveOf(const Scope::Token& owner) const;

    // The deepest object that takes input at a stage point.
    DisplayObject* hitTest(Vec2 p) const;

private:
    struct Entry {
        PointerKind kind;
        const void* ownerKey;
        Scope::Token owner;
        std::shared_ptr<Handler> fn;
    };
    struct PinchEntry {
        const void* ownerKey;
        Scope::Token owner;
        std::shared_ptr<PinchHandler> fn;
    };
    struct Slot {
        DisplayHandle obj;
        std::vector<Entry> entries;
        std::vector<PinchEntry> pinch;
    };
    struct Hooked {
        Scope::Token owner;
        std::shared_ptr<Watcher> watch;
        std::shared_ptr<BackHandler> back;
    };
    Slot* slot(const DisplayObject& o);
    void notify(PointerStep step, Vec2 at);
    Slot& makeSlot(DisplayObject& o);
    std::vector<DisplayHandle> chainAt(Vec2 p) const;
    void dispatch(DisplayObject& o, PointerKind k, const PointerEvent& e);
    void updateHover();
    void moveDrag();

    DisplayObject& stage_;
    std::unordered_map<const DisplayObject*, Slot> slots_;
    std::vector<DisplayHandle> pressChain_, hoverChain_;
    std::vector<Hooked> watchers_, backs_;
    bool down_ = false;
    Vec2 pointer_;
    bool pointerVisible_ = true, held_ = false;
    struct Waiting {
        enum Kind { Down, Move, Up, Pinch } kind;
        Vec2 at;
        double sx = 1, sy = 1;
    };
    std::vector<Waiting> waiting_;
    std::function<void()> activity_;
    void active() {
        if (activity_) activity_();
    }
    struct Drag {
        DisplayHandle obj;
        std::optional<Rect> limits;
        bool centre = false;
        Vec2 grabParent, startPos;
    } drag_;
};

}  // namespace engine
