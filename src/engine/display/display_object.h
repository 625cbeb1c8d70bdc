#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/display/art.h"
#include "engine/display/events.h"
#include "engine/display/text_field.h"

namespace engine {

class DisplayObject;
using DisplayPtr = std::shared_ptr<DisplayObject>;
// A reference kept beyond one call: it turns null when the object goes.
using DisplayHandle = std::weak_ptr<DisplayObject>;

// One look of an object: the picture it draws (if any) and a tint.
struct Look {
    std::shared_ptr<const Art> art;
    Color tint{255, 255, 255, 255};
};

// Bumped when what can be shown changes (children added or removed, looks set, a look
// changed at rest, an animation started or stopped): what pictures are needed follows it.
std::uint64_t structureRevision();
// Bumped whenever an animation starts playing.
std::uint64_t playRevision();
// Bumped when an object is renamed or joins or leaves a parent: what path() reads.
std::uint64_t pathRevision();

// Counts of what can change where taps on an object land, or its box: moves, scales and
// turns, visibility, presence, looks of another size, text boxes, input flags, children.
// What hit tests found of an object holds while its Reach stands still.
struct Reach {
    std::uint64_t tree = 0, changes = 0;
    bool operator==(const Reach&) const = default;
};
Reach reachOf(const DisplayObject& o);

// A named object of the display tree: transform, looks, opacity, order, children.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    static DisplayPtr create(std::string name = {}, int lookCount = 1);
    // A copy of this tree as it stands: looks, labels, tracks, presence, transform, flags,
    // text and children. Not its listeners, its change counting or what was drawn of it.
    DisplayPtr cloneTree() const;
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n);
    // "root/lobbyMc/clientS_0" style, from the topmost ancestor.
    std::string path() const;

    // Tree.
    DisplayObject* parent() const { return parent_; }
    const std::vector<DisplayPtr>& children() const { return children_; }
    DisplayObject& addChild(DisplayPtr child);
    DisplayObject& addChildAt(DisplayPtr child, std::size_t index);
    // Returns the removed child so the caller may keep it alive.
    DisplayPtr removeChild(DisplayObject& child);
    DisplayPtr removeFromParent();
    void removeChildren();
    void bringToFront(DisplayObject& child);
    std::size_t indexOf(const DisplayObject& child) const;
    bool contains(const DisplayObject& other) const;  // itself or a descendant
    DisplayObject* root();
    DisplayPtr self() { return shared_from_this(); }
    DisplayHandle handle() { return weak_from_this(); }

    // Lookup: a direct child, or a path of instance names separated by '/'.
    DisplayObject* child(std::string_view name) const;
    DisplayObject* find(std::string_view path) const;
    // The first object of that name anywhere below, depth first.
    DisplayObject* descendant(std::string_view name) const;
    // Like find, but a missing name throws naming the path and the layout file: callers rely
    // on the layout.
    DisplayObject& at(std::string_view path) const;
    // The layout file this object was built from: the loader marks the roots it builds, and
    // any object answers the nearest mark up its tree (empty for objects made in code).
    void setLayoutFile(std::string file) { layoutFile_ = std::move(file); }
    const std::string& layoutFile() const;
    // The deepest object along `path` that is there (this one when the first name is missing).
    const DisplayObject& deepestOf(std::string_view path) const;

    // Looks, counted from 1.
    int look() const { return look_; }
    int lookCount() const { return static_cast<int>(looks_.size()); }
    void setLooks(std::vector<Look> looks);
    const Look& lookAt(int n) const { return looks_.at(n - 1); }
    void gotoAndStop(int n);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int n);
    void play();
    void stop();
    bool playing() const { return playing_; }
    // Whether this object or one inside it is playing.
    bool animated() const { return animated_ > 0; }
    // Advances a playing animation by one look, at tick `tick` of the loop, unless its look
    // is held longer; reports labels and the end. The tick its look next changes.
    std::int64_t advanceFrame(std::int64_t tick);
    void stepLook();
    void setLabel(std::string label, int lookNumber);
    std::optional<int> labelLook(std::string_view label) const;
    // When set, reaching the last look while playing reports this event and stops there;
    // otherwise the animation loops.
    void setEndEvent(std::string e) { endEvent_ = std::move(e); }
    // A look held for this many ticks while playing: a loop that only bobs needs far fewer
    // new frames than 55 a second.
    void setTicksPerLook(int n) { ticksPerLook_ = std::max(1, n); }
    const std::string& endEvent() const { return endEvent_; }

    // Presence: a child may exist only in some looks of its parent; it keeps its state.
    void setPresentIn(std::vector<int> parentLooks);
    const std::vector<int>& presentIn() const { return presentIn_; }
    bool present() const { return presentIn_.empty() || !parent_ || presentInParentsLook(); }

    // Property tracks: a child's properties keyed by this object's looks.
    struct Key {
        int at = 1;
        std::map<std::string, double> values;
    };
    void setTrack(std::string childName, std::vector<Key> keys);

    // Transform and opacity.
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    double rotation() const { return rot_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) { setX(x), setY(y); }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);
    // Named numeric properties, for tweens and tracks: x y scaleX scaleY scale rotation alpha.
    bool setProperty(std::string_view prop, double v);
    std::optional<double> property(std::string_view prop) const;

    Affine localTransform() const { return Affine::local(x_, y_, sx_, sy_, rot_); }
    Affine stageTransform() const;
    Vec2 localToStage(Vec2 p) const { return stageTransform().apply(p); }
    Vec2 stageToLocal(Vec2 p) const { return stageTransform().inverse().apply(p); }
    // This object's own drawn rect in local units (art or text box), empty if none.
    Rect ownRect() const;
    // Box of everything drawn by this object and its present, visible descendants.
    Rect boundsOnStage() const;
    bool hitTestObject(const DisplayObject& other) const {
        return boundsOnStage().overlaps(other.boundsOnStage());
    }
    // Whether the stage point falls on something this object itself draws.
    bool hitsOwnArt(Vec2 stagePoint) const;
    // For hit tests that pass over whole subtrees. A point of the parent's units in this
    // object's own, none when it is squashed flat or broken.
    std::optional<Vec2> toOwnUnits(Vec2 parentPoint) const {
        if (unplaced_.at != reach_) unplace();
        if (!unplaced_.keeps) return std::nullopt;
        return unplaced_.inverse.apply(parentPoint);
    }
    // For each child, in this object's units, the edges of a box around all it and its
    // present, visible descendants draw, a margin beyond rounding wider: everywhere when a
    // squashed or broken transform below keeps it from bounding them, nowhere for a child
    // absent or hidden. Kept as edges: a walk asks it of every sibling along the point.
    struct ChildBox {
        double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, b = -HUGE_VAL;
        bool mayHold(Vec2 p) const { return p.x >= l && p.x < r && p.y >= t && p.y < b; }
        bool open() const { return l == -HUGE_VAL; }
    };
    const std::vector<ChildBox>& childBoxes() const {
        return boxed_.at == boxBelow_ ? boxed_.children : ownBox().children;
    }

    // Input flags: mouseEnabled for this object, mouseChildren for everything below it.
    bool mouseEnabled() const { return mouseEnabled_; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseEnabled(bool v);
    void setMouseChildren(bool v);
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool v) { handCursor_ = v; }

    // Text.
    TextField* text() { return text_.get(); }
    const TextField* text() const { return text_.get(); }
    void setTextField(TextStyle style, std::string value = {});
    void setText(std::string value);

    // The tree's change counter: a root given one (the runtime's stage) counts every change
    // anywhere below it that alters what is drawn; the renderer skips a frame when it has not
    // moved. Objects off that tree count nothing until they join it (joining counts).
    void countChangesIn(std::uint64_t* counter) { changes_ = counter; }
    std::uint64_t changes() const;

    // What the renderer last drew of this object and everything in it (stage units), and
    // whether it changed since: the renderer redraws the old and the new box of a change.
    struct Drawn {
        Rect box;
        Rect lost;  // boxes of children removed since the last frame
        bool dirty = true;
    };
    Drawn& drawn() { return drawn_; }

    // Named events: reports to listeners on this object and every ancestor.
    EventListeners& listeners() { return listeners_; }
    void listen(const std::string& event, const Scope& owner, EventListeners::Handler h) {
        listeners_.listen(event, owner, std::move(h));
    }
    void unlisten(const std::string& event, const Scope& owner) { listeners_.unlisten(event, owner); }
    void report(const std::string& event);

protected:
    explicit DisplayObject(std::string name, int lookCount);

private:
    void applyTracks();
    void enterLook(int n, bool reportLabels);
    void touch();
    void changed();
    // What changed reach: `box` is the object whose own-units box of everything it draws
    // may have changed with it (itself, its parent, or none).
    void reachChanged(const DisplayObject* box);
    void structureChanged();
    void setPlaying(bool on);
    void moved();
    bool presentInParentsLook() const;

    std::string name_;
    DisplayObject* parent_ = nullptr;
    std::vector<DisplayPtr> children_;
    std::vector<Look> looks_;
    int look_ = 1;
    bool playing_ = false;
    int animated_ = 0;  // playing objects in this subtree, itself included
    std::map<std::string, int, std::less<>> labels_;
    std::string endEvent_;
    int ticksPerLook_ = 1;
    std::int64_t nextLookTick_ = 0;
    std::vector<int> presentIn_;
    std::map<std::string, std::vector<Key>> tracks_;
    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true, mouseChildren_ = true, handCursor_ = false;
    std::unique_ptr<TextField> text_;
    EventListeners listeners_;
    Drawn drawn_;
    // Children by name, made on the first lookup among many and dropped when they change.
    mutable std::unique_ptr<std::unordered_map<std::string_view, DisplayObject*>> byName_;
    std::uint64_t* changes_ = nullptr;
    std::string layoutFile_;
    // The stage transform and its inverse, as of a placement count: hit tests ask for them
    // again and again between two moves.
    struct Placed {
        std::uint64_t at = 0;
        Affine m, inverse;
    };
    mutable Placed placed_;
    const Placed& placed() const;
    // Changes that alter what a tap meets: this object's own, and everything in its tree.
    std::uint64_t reach_ = 0, reachBelow_ = 0;
    // Changes to the box of everything drawn in this tree, in this object's own units, and
    // that box as of a count; boundsOnStage as of a count and a stage transform. `open`:
    // a squashed or broken transform below, so the box bounds nothing.
    std::uint64_t boxBelow_ = 0;
    struct Boxed {
        std::uint64_t at = ~std::uint64_t{0}, paths = 0;
        int look = 0;
        Rect box;  // with its margin
        bool open = false;
        std::vector<ChildBox> children;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> counts;  // each child's, as of its entry
    };
    mutable Boxed boxed_;
    // This object's entry in its parent's boxes, as of its counts (when present and shown).
    struct InParent {
        std::uint64_t below = ~std::uint64_t{0}, own = ~std::uint64_t{0};
        ChildBox box;
    };
    mutable InParent inParent_;
    const ChildBox& boxInParent() const;
    const Boxed& ownBox() const;
    // The local transform inverted, as of this object's own count.
    struct Unplaced {
        std::uint64_t at = ~std::uint64_t{0};
        Affine inverse;
        bool keeps = false;
    };
    mutable Unplaced unplaced_;
    void unplace() const;
    struct OnStage {
        std::uint64_t at = ~std::uint64_t{0};
        Affine m;
        Rect box;
    };
    mutable OnStage onStage_;
    friend Reach reachOf(const DisplayObject& o);
};

// A reference to a display object kept beyond one call (a member, a capture): it turns
// null when the object goes, and using a gone one throws naming it instead of reading
// freed memory.
class DisplayRef {
public:
    DisplayRef() = default;
    DisplayRef(DisplayObject& o) : h_(o.handle()), name_(o.name()) {}
    DisplayObject* get() const { return h_.lock().get(); }
    DisplayObject& operator*() const;
    DisplayObject* operator->() const { return &**this; }
    explicit operator bool() const { return !h_.expired(); }
    bool operator==(const DisplayObject* o) const { return get() == o; }

private:
    DisplayHandle h_;
    std::string name_;
};

// Visits the present objects of a tree, parents before children, in drawing order.
template <class F>
void forEachPresent(DisplayObject& o, F&& f) {
    if (!o.present()) return;
    f(o);
    // Copy: a visitor may change the tree.
    auto kids = o.children();
    for (auto& c : kids) forEachPresent(*c, f);
}

// Advances every present playing animation of a tree, parents before children, in drawing
// order; subtrees where nothing plays are passed over. Returns whether any played, and
// lowers `soonest` to the first tick at which one changes look again.
bool advanceAnimations(DisplayObject& o, std::int64_t tick, std::int64_t& soonest);

}  // namespace engine
