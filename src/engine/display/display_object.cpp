/*
 * Keeps the tree of display objects: who hangs where, which look each shows, and where it lands on
 * the stage. Setters change a field and then bump counters, some global and some summed up the
 * parent chain; the transform and box caches compare those counters when read and recompute only
 * if they moved. A mutation that skips its counter therefore leaves stale answers behind. Playing
 * objects are stepped by advanceAnimations, which enters looks, applies tracks to children and
 * reports labels and end events up through the ancestors. Parents own children by shared pointer,
 * while parent_ is a plain pointer cleared on removal or destruction.
 */
#include "engine/display/display_object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
std::uint64_t g_structure = 1, g_plays = 1, g_paths = 1;
// Moves of any object or of where it hangs, on the stage or off it: every cached stage
// transform is stale.
std::uint64_t g_placement = 1;
}

std::uint64_t structureRevision() { return g_structure; }
std::uint64_t playRevision() { return g_plays; }
std::uint64_t pathRevision() { return g_paths; }

// Only the root's counter is bumped, and a tree whose root has none counts nothing.
void DisplayObject::touch() {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    if (o->changes_) ++*o->changes_;
}

// `box` is the lowest object whose contents changed extent: itself for a new picture, the parent
// for a move, null when only mouse handling changed. Bounds caches from there upward then go
// stale, while the object's own inner box survives its own move.
void DisplayObject::reachChanged(const DisplayObject* box) {
    ++reach_;
    for (DisplayObject* o = this; o; o = o->parent_) ++o->reachBelow_;
    if (box)
        for (auto* o = const_cast<DisplayObject*>(box); o; o = o->parent_) ++o->boxBelow_;
}

Reach reachOf(const DisplayObject& o) {
    // Points of an object are decided by it, its ancestors themselves, and whatever is drawn
    // after it (later siblings of it and of each ancestor); what lies below never matters.
    // The counts only grow, so their sum moves with any of them while the tree keeps its shape.
    std::uint64_t n = o.reachBelow_;
    // With siblings A, B, C under a root, the sum for B takes B's and C's reachBelow_ and the
    // root's reach_. Moving C changes it, moving A does not. A change of tree shape could make
    // sums coincide, which is why g_paths is returned beside it.
    for (const DisplayObject* c = &o; c->parent_; c = c->parent_) {
        auto& kids = c->parent_->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == c; });
        for (++it; it != kids.end(); ++it) n += (*it)->reachBelow_;
        n += c->parent_->reach_;
    }
    return {g_paths, n};
}

std::uint64_t DisplayObject::changes() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->changes_ ? *o->changes_ : 0;
}

DisplayObject& DisplayRef::operator*() const {
    if (auto* o = get()) return *o;
    throw std::logic_error("display object '" + name_ + "' is gone");
}

void DisplayObject::changed() {
    drawn_.dirty = true;
    touch();
}

void DisplayObject::structureChanged() {
    touch();
    ++g_structure;
}

// The object's box in its own space is unaffected by a move, so box counts rise only from the
// parent up.
void DisplayObject::moved() {
    changed();
    reachChanged(parent_);
    ++g_placement;
}


DisplayPtr DisplayObject::create(std::string name, int lookCount) {
    return DisplayPtr(new DisplayObject(std::move(name), lookCount));
}

// Copies the subtree with its current looks, placement and tracks, but neither the listeners nor
// the pending look tick. The result has no parent.
DisplayPtr DisplayObject::cloneTree() const {
    DisplayPtr c(new DisplayObject(name_, 1));
    c->looks_ = looks_;
    c->look_ = look_;
    c->labels_ = labels_;
    c->endEvent_ = endEvent_;
    c->ticksPerLook_ = ticksPerLook_;
    c->presentIn_ = presentIn_;
    c->tracks_ = tracks_;
    c->x_ = x_, c->y_ = y_, c->sx_ = sx_, c->sy_ = sy_, c->rot_ = rot_, c->alpha_ = alpha_;
    c->visible_ = visible_;
    c->mouseEnabled_ = mouseEnabled_, c->mouseChildren_ = mouseChildren_, c->handCursor_ = handCursor_;
    if (text_) c->text_ = std::make_unique<TextField>(TextField{text_->value, text_->style, nullptr, {}});
    c->layoutFile_ = layoutFile_;
    c->children_.reserve(children_.size());
    for (auto& child : children_) c->addChild(child->cloneTree());
    // Going through setPlaying adds the clone to its own animated_ count; writing playing_
    // directly would let a later stop subtract one that was never added.
    c->setPlaying(playing_);
    return c;
}

// At least one look exists at all times, since ownRect indexes looks_ by look_ - 1 without a
// check.
DisplayObject::DisplayObject(std::string name, int lookCount)
    : name_(std::move(name)), looks_(static_cast<std::size_t>(std::max(1, lookCount))) {}

// Children held elsewhere outlive this object, so their parent_ must not be left dangling. Their
// cached stage transforms included this object's, hence the new placement revision.
DisplayObject::~DisplayObject() {
    for (auto& c : children_) c->parent_ = nullptr;
    if (!children_.empty()) ++g_placement, ++g_paths;
}

std::string DisplayObject::path() const {
    std::string p = name_;
    for (auto* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

DisplayObject& DisplayObject::addChild(DisplayPtr child) { return addChildAt(child, children_.size()); }

DisplayObject& DisplayObject::addChildAt(DisplayPtr child, std::size_t index) {
    if (!child || child.get() == this) throw std::logic_error("addChild: bad child for " + path());
    // A cycle would make every walk along parent_ endless.
    if (child->contains(*this)) throw std::logic_error("addChild: " + child->path() + " contains " + path());
    // Detaching comes before the index is clamped, because the child may already be in this list.
    // Bringing the first of three to the front asks for index 3, removal leaves two, and the clamp
    // to 2 puts it last.
    if (child->parent_) child->parent_->removeChild(*child);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
    byName_.reset();
    ++g_placement, ++g_paths;
    // animated_ is the number of playing objects in a subtree, itself included, so every ancestor
    // takes on the child's count.
    for (DisplayObject* o = this; o; o = o->parent_) o->animated_ += child->animated_;
    child->changed();
    reachChanged(this);
    structureChanged();
    return *child;
}

DisplayPtr DisplayObject::removeChild(DisplayObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    // Erasing may drop the last other reference, and the fields below are still read; `keep` holds
    // the object until the caller has it.
    DisplayPtr keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
    byName_.reset();
    ++g_placement, ++g_paths;
    for (DisplayObject* o = this; o; o = o->parent_) o->animated_ -= keep->animated_;
    // The child's last drawn box passes to this object, as the child is no longer under it to
    // account for that area. Clearing it on the child keeps it from being handed over again by a
    // later parent.
    drawn_.lost = drawn_.lost.united(keep->drawn_.box);
    keep->drawn_.box = {};
    reachChanged(this);
    structureChanged();
    return keep;
}

DisplayPtr DisplayObject::removeFromParent() { return parent_ ? parent_->removeChild(*this) : nullptr; }

// Same bookkeeping as removeChild for each child, but the revisions rise once for the lot.
void DisplayObject::removeChildren() {
    for (auto& c : children_) {
        c->parent_ = nullptr;
        for (DisplayObject* o = this; o; o = o->parent_) o->animated_ -= c->animated_;
        drawn_.lost = drawn_.lost.united(c->drawn_.box);
        c->drawn_.box = {};
    }
    children_.clear();
    byName_.reset();
    ++g_placement, ++g_paths;
    reachChanged(this);
    structureChanged();
}

// Later children are drawn after earlier ones, so re-adding at the end is enough; an object that
// is not a child is ignored.
void DisplayObject::bringToFront(DisplayObject& child) {
    if (child.parent_ != this) return;
    addChild(child.self());
}

// Returns the child count when `child` is not here, so compare before using it as an index.
std::size_t DisplayObject::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return i;
    return children_.size();
}

bool DisplayObject::contains(const DisplayObject& other) const {
    for (const DisplayObject* o = &other; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void DisplayObject::setName(std::string n) {
    name_ = std::move(n);
    ++g_paths;
    // The parent's index keys are views into its children's names, which the assignment above has
    // just replaced.
    if (parent_) parent_->byName_.reset();
}

DisplayObject* DisplayObject::child(std::string_view name) const {
    constexpr std::size_t kIndexFrom = 8;
    // Short lists are scanned; from eight children on, an index is built at the first lookup and
    // kept until a child joins, leaves or is renamed.
    if (children_.size() < kIndexFrom) {
        for (auto& c : children_)
            if (c->name_ == name) return c.get();
        return nullptr;
    }
    if (!byName_) {
        byName_ = std::make_unique<std::unordered_map<std::string_view, DisplayObject*>>();
        for (auto& c : children_) byName_->emplace(c->name_, c.get());  // the first of a name wins
    }
    auto it = byName_->find(name);
    return it == byName_->end() ? nullptr : it->second;
}

// Empty parts are skipped, so "a//b" and "/a/b/" both mean "a/b", and an empty path is this object
// itself.
DisplayObject* DisplayObject::find(std::string_view path) const {
    const DisplayObject* o = this;
    while (!path.empty() && o) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        o = part.empty() ? o : o->child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<DisplayObject*>(o);
}

// Searches depth first: a match deep inside an early child wins over a direct child that comes
// later.
DisplayObject* DisplayObject::descendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* d = c->descendant(name)) return d;
    }
    return nullptr;
}

// Follows the path as far as it exists, so that `at` can name the layout file nearest to where the
// lookup failed.
const DisplayObject& DisplayObject::deepestOf(std::string_view p) const {
    const DisplayObject* o = this;
    while (!p.empty()) {
        auto slash = p.find('/');
        auto part = p.substr(0, slash);
        const DisplayObject* next = part.empty() ? o : o->child(part);
        if (!next) break;
        o = next;
        p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    }
    return *o;
}

DisplayObject& DisplayObject::at(std::string_view p) const {
    if (auto* o = find(p)) return *o;
    const std::string& file = deepestOf(p).layoutFile();
    throw std::runtime_error("no object '" + std::string(p) + "' under '" + path() + "'" +
                             (file.empty() ? "" : " (layout " + file + ")"));
}

const std::string& DisplayObject::layoutFile() const {
    // Gives the not-found case a string that outlives the call, as a reference is returned.
    static const std::string none;
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->layoutFile_.empty()) return o->layoutFile_;
    return none;
}

void DisplayObject::setLooks(std::vector<Look> looks) {
    // An empty list becomes one blank look, and the current number is clamped so it still indexes
    // the new list.
    if (looks.empty()) looks.resize(1);
    looks_ = std::move(looks);
    look_ = std::clamp(look_, 1, lookCount());
    changed();
    reachChanged(this);
    structureChanged();
}

void DisplayObject::enterLook(int n, bool reportLabels) {
    n = std::clamp(n, 1, lookCount());
    if (n != look_) {
        Rect before = ownRect();
        look_ = n;
        // A look of the same size, over children in every look, reaches what the last did.
        if (ownRect() != before ||
            std::any_of(children_.begin(), children_.end(), [](auto& c) { return !c->presentIn_.empty(); }))
            reachChanged(this);
        // Tracks read look_, so it has to be set before this.
        applyTracks();
        changed();
        // At rest, the look shown is the one whose picture is needed (a playing object
        // needs them all anyway).
        if (!playing_) structureChanged();
    }
    // Labels are reported even when the look did not change, as when a one-look loop re-enters
    // look 1. Jumps through the goto methods pass false and report none.
    if (reportLabels)
        for (auto& [label, at] : labels_)
            if (at == n) report(label);
}

void DisplayObject::gotoAndStop(int n) {
    setPlaying(false);
    enterLook(n, false);
}

void DisplayObject::gotoAndStop(std::string_view label) {
    if (auto n = labelLook(label)) gotoAndStop(*n);
}

void DisplayObject::gotoAndPlay(int n) {
    enterLook(n, false);
    play();
}

void DisplayObject::play() {
    // A single look has nothing to step through. For an object already playing, the pending tick
    // stands; otherwise 0 lets the next advanceFrame step without waiting.
    if (lookCount() > 1 && !playing_) {
        nextLookTick_ = 0;
        setPlaying(true);
        ++g_plays;
    }
}
void DisplayObject::stop() { setPlaying(false); }

void DisplayObject::setPlaying(bool on) {
    // Repeated calls must stop here, or the ancestors' animated_ counts would drift from the
    // number really playing.
    if (on == playing_) return;
    playing_ = on;
    ++g_structure;  // what it needs: all its looks while playing, one at rest
    for (DisplayObject* o = this; o; o = o->parent_) o->animated_ += on ? 1 : -1;
}

std::int64_t DisplayObject::advanceFrame(std::int64_t tick) {
    if (!playing_) return tick + 1;
    if (tick < nextLookTick_) return nextLookTick_;
    // With 3 ticks per look, a step at tick 10 sets 13, and calls at 11 and 12 only return 13. It
    // is written before stepping so that a listener which stops and replays the object keeps its
    // reset to 0.
    nextLookTick_ = tick + ticksPerLook_;
    stepLook();
    return nextLookTick_;
}

void DisplayObject::stepLook() {
    // Without an end event the looks wrap, 1 2 3 1. With one, an object started on its last look
    // just stops, and nothing is reported.
    if (look_ >= lookCount()) {
        if (!endEvent_.empty()) {
            setPlaying(false);
            return;
        }
        enterLook(1, true);
        return;
    }
    enterLook(look_ + 1, true);
    // look_ is read again because a label's listener may have jumped elsewhere, in which case this
    // is not the end.
    if (look_ == lookCount() && !endEvent_.empty()) {
        // Stopping comes before the report so that a listener can call play again; play does
        // nothing on an object still playing.
        setPlaying(false);
        report(endEvent_);
    }
}

void DisplayObject::setLabel(std::string label, int lookNumber) { labels_[std::move(label)] = lookNumber; }

std::optional<int> DisplayObject::labelLook(std::string_view label) const {
    auto it = labels_.find(label);
    if (it == labels_.end()) return std::nullopt;
    return it->second;
}

void DisplayObject::setPresentIn(std::vector<int> parentLooks) {
    presentIn_ = std::move(parentLooks);
    changed();
    reachChanged(parent_);
    structureChanged();
}

bool DisplayObject::presentInParentsLook() const {
    // Reads parent_ unchecked, so the object must have one. An empty presentIn_ gives false here,
    // although enterLook counts such a child as being in every look.
    return std::find(presentIn_.begin(), presentIn_.end(), parent_->look_) != presentIn_.end();
}

void DisplayObject::setTrack(std::string childName, std::vector<Key> keys) {
    // applyTracks takes the last key at or before the look and the first at or after it, which is
    // only right in ascending order.
    std::sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.at < b.at; });
    tracks_[std::move(childName)] = std::move(keys);
    applyTracks();
}

void DisplayObject::applyTracks() {
    for (auto& [childName, keys] : tracks_) {
        DisplayObject* c = child(childName);
        // A track may name a child that is not there; it takes effect at the next look change
        // after one by that name is added.
        if (!c || keys.empty()) continue;
        // Each property interpolates between the nearest keys that name it.
        std::map<std::string, std::pair<const Key*, const Key*>> span;
        for (auto& k : keys)
            for (auto& [prop, v] : k.values) {
                (void)v;
                auto& s = span[prop];
                if (k.at <= look_) s.first = &k;
                if (k.at >= look_ && !s.second) s.second = &k;
            }
        for (auto& [prop, s] : span) {
            // Outside the keyed range the nearest key stands in for both ends, so the value holds
            // flat before the first key and after the last.
            const Key* a = s.first ? s.first : s.second;
            const Key* b = s.second ? s.second : s.first;
            double va = a->values.at(prop), vb = b->values.at(prop);
            // Keys x = 0 at look 1 and x = 100 at look 5 give t = 0.25 and x = 25 at look 2. On a
            // key itself both ends are the same, and t stays 0 instead of dividing by zero.
            double t = (b->at == a->at) ? 0 : double(look_ - a->at) / double(b->at - a->at);
            if (prop == "look")
                c->gotoAndStop(static_cast<int>(va));
            else
                c->setProperty(prop, va + (vb - va) * t);
        }
    }
}

void DisplayObject::setX(double v) {
    // Writing the same value again bumps nothing, which keeps every cached transform valid.
    if (v != x_) x_ = v, moved();
}
void DisplayObject::setY(double v) {
    if (v != y_) y_ = v, moved();
}
void DisplayObject::setScaleX(double v) {
    if (v != sx_) sx_ = v, moved();
}
void DisplayObject::setScaleY(double v) {
    if (v != sy_) sy_ = v, moved();
}
void DisplayObject::setRotation(double v) {
    if (v != rot_) rot_ = v, moved();
}
void DisplayObject::setAlpha(double v) {
    // Clamped before the comparison, so going from 1 to 1.5 is no change. Alpha affects drawing
    // alone and leaves reach and boxes as they are.
    v = std::clamp(v, 0.0, 1.0);
    if (v != alpha_) alpha_ = v, changed();
}
void DisplayObject::setVisible(bool v) {
    // Hiding alters what the parent's box encloses but not where anything sits, so g_placement
    // stays.
    if (v != visible_) visible_ = v, reachChanged(parent_), changed();
}
void DisplayObject::setMouseEnabled(bool v) {
    // Nothing drawn or bounded depends on the mouse flags; only the reach counts move.
    if (v != mouseEnabled_) mouseEnabled_ = v, reachChanged(nullptr);
}
void DisplayObject::setMouseChildren(bool v) {
    if (v != mouseChildren_) mouseChildren_ = v, reachChanged(nullptr);
}

// Returns false for a name it does not know and changes nothing. "look" is one of those;
// applyTracks handles it before coming here.
bool DisplayObject::setProperty(std::string_view p, double v) {
    if (p == "x")
        setX(v);
    else if (p == "y")
        setY(v);
    else if (p == "scaleX")
        setScaleX(v);
    else if (p == "scaleY")
        setScaleY(v);
    else if (p == "scale")
        setScale(v);
    else if (p == "rotation")
        setRotation(v);
    else if (p == "alpha")
        setAlpha(v);
    else
        return false;
    return true;
}

std::optional<double> DisplayObject::property(std::string_view p) const {
    if (p == "x") return x_;
    if (p == "y") return y_;
    // "scale" reads back the horizontal scale, even where the two differ.
    if (p == "scaleX" || p == "scale") return sx_;
    if (p == "scaleY") return sy_;
    if (p == "rotation") return rot_;
    if (p == "alpha") return alpha_;
    return std::nullopt;
}

const DisplayObject::Placed& DisplayObject::placed() const {
    if (placed_.at != g_placement) {
        Affine m = localTransform();
        // Each ancestor goes on the left as the walk climbs: a child at x 10 under a parent at x
        // 100 with scale 2 lands at stage x 120. The inverse is kept along with it for hit tests.
        for (auto* o = parent_; o; o = o->parent_) m = o->localTransform() * m;
        placed_ = {g_placement, m, m.inverse()};
    }
    return placed_;
}

Affine DisplayObject::stageTransform() const { return placed().m; }

Rect DisplayObject::ownRect() const {
    // Covers the current look's art and the text box, never the children. The text box starts at
    // the local origin.
    Rect r;
    if (auto& art = looks_[static_cast<std::size_t>(look_ - 1)].art) r = art->rect;
    if (text_) r = r.united({0, 0, text_->style.w, text_->style.h});
    return r;
}

namespace {
void collectBounds(const DisplayObject& o, const Affine& m, Rect& out, bool top) {
    // The object asked about is measured even when hidden; below it, a hidden or absent child
    // leaves out its entire subtree.
    if (!top && (!o.present() || !o.visible())) return;
    Rect own = o.ownRect();
    if (!own.empty()) out = out.united(m.box(own));
    for (auto& c : o.children()) collectBounds(*c, m * c->localTransform(), out, false);
}
}  // namespace

Rect DisplayObject::boundsOnStage() const {
    // The same sums on the same inputs give the same box: kept while neither moves.
    const Affine& m = stageTransform();
    // Keyed on the matrix itself rather than g_placement, which rises when any object anywhere
    // moves; this way the box survives moves that do not concern it.
    auto& k = onStage_;
    if (k.at != boxBelow_ || k.m.a != m.a || k.m.b != m.b || k.m.c != m.c || k.m.d != m.d || k.m.tx != m.tx ||
        k.m.ty != m.ty) {
        Rect r;
        collectBounds(*this, m, r, true);
        k = {boxBelow_, m, r};
    }
    return k.box;
}

namespace {
// Far from squashed flat, and finite: a box through it bounds what lies behind it.
bool keepsShape(const Affine& m) {
    // The determinant is weighed against the squared size, so an even scale of 0.001 passes, while
    // 1 by 1e-7 fails as nearly flat.
    double det = m.a * m.d - m.b * m.c, size = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    return std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty) && std::abs(det) >= 1e-6 * size;
}
// A margin far beyond rounding wider: a point it holds is tested again, exactly, below.
Rect widened(const Rect& r) {
    // A 100 by 50 rect at the origin grows by about 0.015 on each side.
    double m = 1e-4 * (1 + std::abs(r.x) + std::abs(r.y) + r.w + r.h);
    return {r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m};
}
}  // namespace

// The box of this object's art, text and shown children in its own space, built from each child's
// boxInParent and cached until boxBelow_ moves.
const DisplayObject::Boxed& DisplayObject::ownBox() const {
    if (boxed_.at == boxBelow_) return boxed_;
    auto& b = boxed_;
    // A child's entry is worked out again only when its counts moved, while no child joined
    // or left and the look that decides which are present stands: one walker moving among
    // many costs one entry.
    if (b.paths != g_paths || b.look != look_ || b.children.size() != children_.size()) {
        b.children.assign(children_.size(), {});
        // No real count reaches this value, so every entry is worked out on the pass that follows.
        b.counts.assign(children_.size(), {~std::uint64_t{0}, ~std::uint64_t{0}});
    }
    b.at = boxBelow_, b.paths = g_paths, b.look = look_;
    b.open = false;
    Rect r = ownRect();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        auto& c = *children_[i];
        // boxBelow_ covers changes inside the child, reach_ its own move, visibility or presence;
        // both are needed to notice every change to its entry.
        if (std::pair counts{c.boxBelow_, c.reach_}; b.counts[i] != counts) {
            b.counts[i] = counts;
            b.children[i] = c.present() && c.visible() ? c.boxInParent() : ChildBox{};
        }
        auto& e = b.children[i];
        if (e.open())
            b.open = true;
        else if (e.l < e.r && e.t < e.b)
            r = r.united({e.l, e.t, e.r - e.l, e.b - e.t});
    }
    // An infinite or undefined extent bounds nothing, so the box is marked open and cannot be used
    // to rule points out.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) b.open = true;
    b.box = r;
    return b;
}

const DisplayObject::ChildBox& DisplayObject::boxInParent() const {
    auto& k = inParent_;
    if (k.below == boxBelow_ && k.own == reach_) return k.box;
    auto& kid = ownBox();
    Affine l = localTransform();
    k = {boxBelow_, reach_, {}};
    if (kid.open || !keepsShape(l)) {
        // Covering the whole plane means a point is never ruled out by a box that could not be
        // computed reliably.
        k.box = {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    } else if (!kid.box.empty()) {
        Rect w = widened(l.box(kid.box));
        k.box = {w.x, w.y, w.right(), w.bottom()};
    }
    return k.box;
}

void DisplayObject::unplace() const {
    // Keeps the local inverse with the reach_ it was made for. A nearly flat transform stores the
    // identity with a false flag, so the flag must be read before the matrix.
    Affine l = localTransform();
    bool keeps = keepsShape(l);
    unplaced_ = {reach_, keeps ? l.inverse() : Affine{}, keeps};
}

bool DisplayObject::hitsOwnArt(Vec2 stagePoint) const {
    Rect own = ownRect();
    if (own.empty()) return false;
    auto& p = placed();
    // The inverse here would be all zeros and send every point to (0, 0), which lies inside many
    // pictures, so each point on the stage would hit.
    if (p.m.a * p.m.d - p.m.b * p.m.c == 0) return false;  // squashed flat: covers nothing
    // Testing in local space follows a turned picture's real edges instead of its larger upright
    // box on the stage.
    return own.contains(p.inverse.apply(stagePoint));
}

void DisplayObject::setTextField(TextStyle style, std::string value) {
    text_ = std::make_unique<TextField>();
    text_->style = style;
    text_->value = std::move(value);
    reachChanged(this);
    changed();
}

void DisplayObject::setText(std::string value) {
    if (!text_) setTextField({}, {});
    // The box comes from the style's width and height, not the characters, so new text needs a
    // redraw but no new bounds.
    if (text_->value != value) text_->value = std::move(value), changed();
}

bool advanceAnimations(DisplayObject& o, std::int64_t tick, std::int64_t& soonest) {
    // Branches with nothing playing are skipped, and an absent one is not stepped, so it resumes
    // at the look it had.
    if (!o.animated() || !o.present()) return false;
    // Noted before the step, since advanceFrame may stop the object on its last look.
    bool played = o.playing();
    if (played) soonest = std::min(soonest, o.advanceFrame(tick));
    // Copy: a label's listener may change the tree.
    auto kids = o.children();
    // The recursive call stands left of `||` so that it runs for every child, even once one has
    // played.
    for (auto& c : kids) played = advanceAnimations(*c, tick, soonest) || played;
    return played;
}

void DisplayObject::report(const std::string& event) {
    DisplayPtr keep = shared_from_this();  // a listener may remove the reporter
    // The route is fixed before the first listener runs: moving objects meanwhile does not
    // redirect the event, and an ancestor destroyed on the way is passed over because its handle
    // no longer locks.
    std::vector<DisplayHandle> chain;
    for (DisplayObject* o = this; o; o = o->parent_) chain.push_back(o->weak_from_this());
    for (auto& h : chain)
        if (auto o = h.lock()) o->listeners_.dispatch(event, *this);
}

}  // namespace engine
