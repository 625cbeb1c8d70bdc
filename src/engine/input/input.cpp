/*
 * Turns pointer steps into handler calls on the display tree. A hit test finds the deepest object
 * at a point, its ancestors are added to form a chain of weak handles, and dispatch runs the
 * matching handlers of each object in that chain. The chain of the last press is kept until the
 * release, where comparing the two decides between Tap and ReleaseOutside; the hover chain gives
 * Over and Out in the same way. Handlers may remove objects, handlers or owners while they run, so
 * the loops work on copies and check liveness before each call. While input is held, pointer and
 * pinch steps queue up and are replayed later.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guarded.h"
namespace engine {

namespace {

// Only what an object or its descendants draw takes a hit: a child whose box misses the
// point, carried down in each object's units while none is squashed, is passed over whole.
struct Probe {
    // Null means no box can be trusted for this object, and then every child is visited. Otherwise
    // the array runs parallel to children().
    const DisplayObject::ChildBox* boxes = nullptr;
    Vec2 at;
    Probe(const DisplayObject& o, const std::optional<Vec2>& own) {
        if (own && std::isfinite(own->x) && std::isfinite(own->y)) boxes = o.childBoxes().data(), at = *own;
    }
    bool missed(std::size_t i) const { return boxes && !boxes[i].mayHold(at); }
    // Once a level has no boxes this yields nullopt, so the whole subtree below it is searched
    // without them as well.
    std::optional<Vec2> in(const DisplayObject& c) const {
        return boxes ? c.toOwnUnits(at) : std::nullopt;
    }
};

// Tells whether the object or a descendant draws at the stage point, regardless of the mouse
// flags. Any match will do, so the order of the children does not matter.
bool drawnAt(const DisplayObject& o, Vec2 p, const std::optional<Vec2>& own) {
    if (!o.present() || !o.visible()) return false;
    if (o.hitsOwnArt(p)) return true;
    auto& kids = o.children();
    Probe probe(o, own);
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (!probe.missed(i) && drawnAt(*kids[i], p, probe.in(*kids[i]))) return true;
    return false;
}

// With mouseChildren on, descendants answer for themselves and the object's own art comes last.
// With it off, whatever the descendants draw counts as the object itself, provided it is
// mouseEnabled. A null from one child lets the search go on to its siblings and then to this
// object's art.
DisplayObject* deepest(DisplayObject& o, Vec2 p, const std::optional<Vec2>& own) {
    if (!o.present() || !o.visible()) return nullptr;
    auto& kids = o.children();
    Probe probe(o, own);
    if (o.mouseChildren()) {
        // Runs from last to first, so a later child wins where two overlap. The test comes before
        // the decrement: three children give 2, 1, 0, and none skips the loop.
        for (std::size_t i = kids.size(); i-- > 0;)
            if (!probe.missed(i))
                if (auto* r = deepest(*kids[i], p, probe.in(*kids[i]))) return r;
    } else if (o.mouseEnabled()) {
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (!probe.missed(i) && drawnAt(*kids[i], p, probe.in(*kids[i]))) return &o;
    }
    if (o.mouseEnabled() && o.hitsOwnArt(p)) return &o;
    return nullptr;
}

bool inChain(const std::vector<DisplayHandle>& chain, const DisplayObject* o) {
    // An expired handle locks to null and so cannot match a live object.
    return std::any_of(chain.begin(), chain.end(), [&](auto& h) { return h.lock().get() == o; });
}

}  // namespace

// Looks a slot up by address and drops it when its handle no longer leads to that object, so a new
// object cannot inherit handlers from a dead one.
Input::Slot* Input::slot(const DisplayObject& o) {
    auto it = slots_.find(&o);
    if (it == slots_.end()) return nullptr;
    if (it->second.obj.lock().get() != &o) {  // a new object at a freed address
        slots_.erase(it);
        return nullptr;
    }
    return &it->second;
}

Input::Slot& Input::makeSlot(DisplayObject& o) {
    if (auto* s = slot(o)) return *s;
    // Slots of dead objects otherwise linger until their address is looked up again. 64 only
    // starts the sweep; live slots may exceed it.
    if (slots_.size() > 64) std::erase_if(slots_, [](auto& kv) { return kv.second.obj.expired(); });
    auto& s = slots_[&o];
    s.obj = o.handle();
    return s;
}

// The pointers are plain and hold nothing alive, and their order is that of a hash map, so callers
// should not rely on either.
std::vector<DisplayObject*> Input::pressable() const {
    std::vector<DisplayObject*> out;
    out.reserve(slots_.size());
    for (auto& [key, s] : slots_) {
        // While its object lives, a slot's key is that object: asked every tick, no hold taken.
        if (!s.obj.expired() && std::any_of(s.entries.begin(), s.entries.end(), [](auto& e) {
                return alive(e.owner) && (e.kind == PointerKind::Press || e.kind == PointerKind::Release ||
                                          e.kind == PointerKind::Tap);
            }))
            out.push_back(const_cast<DisplayObject*>(key));
    }
    return out;
}

std::size_t Input::liveOf(const Scope::Token& owner) const {
    auto mine = [&](const Scope::Token& t) { return alive(t) && sameOwner(t, owner); };
    std::size_t n = 0;
    for (auto& [key, s] : slots_) {
        // Entries of a dead object can no longer run, so they do not count even while their owner
        // lives.
        if (s.obj.expired()) continue;
        n += std::count_if(s.entries.begin(), s.entries.end(), [&](auto& e) { return mine(e.owner); });
        n += std::count_if(s.pinch.begin(), s.pinch.end(), [&](auto& e) { return mine(e.owner); });
    }
    for (auto* hooks : {&watchers_, &backs_})
        n += std::count_if(hooks->begin(), hooks->end(), [&](auto& h) { return mine(h.owner); });
    return n;
}

void Input::on(DisplayObject& o, PointerKind k, const Scope& owner, Handler h) {
    auto& s = makeSlot(o);
    std::erase_if(s.entries, [](auto& e) { return !alive(e.owner); });
    // Each registration gets its own shared pointer. dispatch compares these pointers, so a
    // handler replaced in the middle of an event counts as removed, and its replacement first
    // hears the next event.
    auto fn = std::make_shared<Handler>(std::move(h));
    for (auto& e : s.entries)
        if (e.kind == k && e.ownerKey == owner.key() && alive(e.owner)) {
            e.fn = fn;
            return;
        }
    s.entries.push_back({k, owner.key(), owner.token(), fn});
}

void Input::off(DisplayObject& o, PointerKind k, const Scope& owner) {
    if (auto* s = slot(o))
        std::erase_if(s->entries, [&](auto& e) { return e.kind == k && e.ownerKey == owner.key(); });
}

// Covers pointer and pinch handlers on this object only; watchers and Back handlers hang on no
// object and end with their owner.
void Input::offAll(DisplayObject& o, const Scope& owner) {
    if (auto* s = slot(o)) {
        std::erase_if(s->entries, [&](auto& e) { return e.ownerKey == owner.key(); });
        std::erase_if(s->pinch, [&](auto& e) { return e.ownerKey == owner.key(); });
    }
}

bool Input::hasHandler(DisplayObject& o, PointerKind k) {
    auto* s = slot(o);
    return s && std::any_of(s->entries.begin(), s->entries.end(),
                            [&](auto& e) { return e.kind == k && alive(e.owner); });
}

void Input::onPinch(DisplayObject& o, const Scope& owner, PinchHandler h) {
    auto& s = makeSlot(o);
    auto fn = std::make_shared<PinchHandler>(std::move(h));
    for (auto& e : s.pinch)
        if (e.ownerKey == owner.key() && alive(e.owner)) {
            e.fn = fn;
            return;
        }
    s.pinch.push_back({owner.key(), owner.token(), fn});
}

void Input::offPinch(DisplayObject& o, const Scope& owner) {
    if (auto* s = slot(o)) std::erase_if(s->pinch, [&](auto& e) { return e.ownerKey == owner.key(); });
}

// Unlike on, this does not replace an earlier watcher of the same owner: registering twice means
// being called twice.
void Input::watch(const Scope& owner, Watcher w) {
    std::erase_if(watchers_, [](auto& h) { return !alive(h.owner); });
    watchers_.push_back({owner.token(), std::make_shared<Watcher>(std::move(w)), nullptr});
}

void Input::notify(PointerStep step, Vec2 at) {
    auto now = watchers_;  // a watcher may add or end others
    for (auto& h : now)
        if (alive(h.owner)) guarded("an input watcher", [&] { (*h.watch)(step, at); });
}

void Input::onBack(const Scope& owner, BackHandler h) {
    std::erase_if(backs_, [](auto& b) { return !alive(b.owner); });
    backs_.push_back({owner.token(), nullptr, std::make_shared<BackHandler>(std::move(h))});
}

// Asks from the newest handler to the oldest over a copy, since a handler may register or end
// others. Back is answered even while pointer input is held.
bool Input::back() {
    active();
    std::erase_if(backs_, [](auto& b) { return !alive(b.owner); });
    auto now = backs_;
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (alive(it->owner)) {
            // A Back that failed half-way was still this handler's: it goes no further down.
            bool answered = true;
            guarded("a Back handler", [&] { answered = (*it->back)(); });
            if (answered) return true;
        }
    return false;
}

DisplayObject* Input::hitTest(Vec2 p) const {
    // A point off every number line hits nothing either way: no box is asked.
    bool finite = std::isfinite(p.x) && std::isfinite(p.y);
    // The point travels in two forms: stage units for testing art, and each object's own units for
    // testing child boxes.
    return deepest(stage_, p, finite ? stage_.toOwnUnits(p) : std::nullopt);
}

// Lists the hit object first and its topmost ancestor last. Ancestors join whatever their mouse
// flags say. Handles are weak, so an object removed by a handler is simply skipped later.
std::vector<DisplayHandle> Input::chainAt(Vec2 p) const {
    std::vector<DisplayHandle> chain;
    for (DisplayObject* o = hitTest(p); o; o = o->parent()) chain.push_back(o->handle());
    return chain;
}

void Input::dispatch(DisplayObject& o, PointerKind k, const PointerEvent& e) {
    auto* s = slot(o);
    if (!s) return;
    std::vector<Entry> snapshot;
    for (auto& en : s->entries)
        if (en.kind == k && alive(en.owner)) snapshot.push_back(en);
    // Keeps the object alive through the loop, since a handler may drop the last other reference
    // and slot(o) is called again for the next one.
    DisplayPtr keep = o.self();
    for (auto& en : snapshot) {
        // A handler may switch off the others (a control that acted stops at once).
        auto* now = slot(o);
        if (!now || std::none_of(now->entries.begin(), now->entries.end(),
                                 [&](auto& x) { return x.fn == en.fn && alive(x.owner); }))
            continue;
        PointerEvent ev = e;
        ev.current = &o;
        auto fn = en.fn;
        guarded("a pointer handler", [&] { (*fn)(ev); });
    }
}

void Input::setHeld(bool on) {
    held_ = on;
    if (on) return;
    // Taken out first so that steps held again during the replay start a fresh queue. If Down,
    // Move and Up wait and the Down handler sets the hold again, Move and Up go back in that
    // order.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiting) {
        if (held_) {
            waiting_.push_back(w);
            continue;
        }
        switch (w.kind) {
            case Waiting::Down:
                pointerDown(w.at);
                break;
            case Waiting::Move:
                pointerMove(w.at);
                break;
            case Waiting::Up:
                pointerUp(w.at);
                break;
            case Waiting::Pinch:
                pinch(w.sx, w.sy, w.at);
                break;
        }
    }
}

void Input::pointerDown(Vec2 p) {
    // Comes before the held check, so activity is reported even for input that has to wait.
    active();
    if (held_) return waiting_.push_back({Waiting::Down, p});
    pointer_ = p;
    down_ = true;
    // Hover goes first so that objects hear Over before Press. The press chain is taken
    // afterwards, as those handlers may have changed the tree.
    updateHover();
    pressChain_ = chainAt(p);
    PointerEvent e{p, pressChain_.empty() ? nullptr : pressChain_.front().lock().get(), nullptr};
    auto chain = pressChain_;
    for (auto& h : chain)
        if (auto o = h.lock()) dispatch(*o, PointerKind::Press, e);
    // Applies a drag that a Press handler has just started, including its limits, before watchers
    // are told.
    moveDrag();
    notify(PointerStep::Down, p);
}

void Input::pointerMove(Vec2 p) {
    active();
    if (held_) return waiting_.push_back({Waiting::Move, p});
    pointer_ = p;
    // The dragged object moves before the hover hit test, which then sees it in its new place.
    moveDrag();
    updateHover();
    notify(PointerStep::Move, p);
}

void Input::pointerUp(Vec2 p) {
    active();
    if (held_) return waiting_.push_back({Waiting::Up, p});
    pointer_ = p;
    moveDrag();
    down_ = false;
    // Both chains are settled before any handler runs, so a Release handler that moves things does
    // not change who hears Tap. Press a button in a panel and release on the panel alone: the
    // panel hears Release and Tap, the button ReleaseOutside.
    auto releaseChain = chainAt(p);
    auto pressChain = std::move(pressChain_);
    pressChain_.clear();
    PointerEvent e{p, releaseChain.empty() ? nullptr : releaseChain.front().lock().get(), nullptr};
    for (auto& h : releaseChain)
        if (auto o = h.lock()) dispatch(*o, PointerKind::Release, e);
    for (auto& h : releaseChain)
        if (auto o = h.lock(); o && inChain(pressChain, o.get())) dispatch(*o, PointerKind::Tap, e);
    for (auto& h : pressChain)
        if (auto o = h.lock(); o && !inChain(releaseChain, o.get()))
            dispatch(*o, PointerKind::ReleaseOutside, e);
    updateHover();
    notify(PointerStep::Up, p);
}

// Every object in the chain with pinch handlers hears the step, not just the deepest. The stored
// pointer position stays as it was and watchers are not told.
void Input::pinch(double sx, double sy, Vec2 at) {
    active();
    if (held_) return waiting_.push_back({Waiting::Pinch, at, sx, sy});
    auto chain = chainAt(at);
    for (auto& h : chain) {
        auto o = h.lock();
        auto* s = o ? slot(*o) : nullptr;
        if (!s) continue;
        auto entries = s->pinch;
        for (auto& en : entries)
            if (alive(en.owner)) guarded("a pinch handler", [&] { (*en.fn)(sx, sy); });
    }
}

void Input::updateHover() {
    auto now = chainAt(pointer_);
    auto before = std::move(hoverChain_);
    // Stored before the handlers run, so wantsHandCursor already answers for the new chain. Moving
    // from one button to its neighbour sends Out to the first and Over to the second; their shared
    // parents hear nothing.
    hoverChain_ = now;
    PointerEvent e{pointer_, now.empty() ? nullptr : now.front().lock().get(), nullptr};
    for (auto& h : before)
        if (auto o = h.lock(); o && !inChain(now, o.get())) dispatch(*o, PointerKind::Out, e);
    for (auto& h : now)
        if (auto o = h.lock(); o && !inChain(before, o.get())) dispatch(*o, PointerKind::Over, e);
}

bool Input::wantsHandCursor() const {
    return std::any_of(hoverChain_.begin(), hoverChain_.end(), [](auto& h) {
        auto o = h.lock();
        return o && o->handCursor();
    });
}

// Replaces any drag in progress. Positions are kept in the parent's units, so the grab offset
// holds under a scaled or turned parent.
void Input::startDrag(DisplayObject& o, std::optional<Rect> limits, bool centre) {
    drag_.obj = o.handle();
    drag_.limits = limits;
    drag_.centre = centre;
    drag_.startPos = {o.x(), o.y()};
    drag_.grabParent = o.parent() ? o.parent()->stageToLocal(pointer_) : pointer_;
    if (centre) moveDrag();
}

void Input::stopDrag() { drag_.obj.reset(); }

// Does nothing once the dragged object is gone. It does not look at down_, so a drag outlasts the
// release until stopDrag is called.
void Input::moveDrag() {
    auto o = drag_.obj.lock();
    if (!o) return;
    Vec2 at = o->parent() ? o->parent()->stageToLocal(pointer_) : pointer_;
    // An object at x 100 grabbed at 110 goes to 140 when the pointer reaches 150. Working from the
    // start position rather than the last one keeps clamped steps from shifting the grab point.
    Vec2 pos = drag_.centre ? at
                            : Vec2{drag_.startPos.x + at.x - drag_.grabParent.x,
                                   drag_.startPos.y + at.y - drag_.grabParent.y};
    if (drag_.limits) {
        auto& l = *drag_.limits;
        // std::clamp needs its low bound first, and the edges may be reversed: with l.x at 0 and
        // right() at -200 the range is -200 to 0.
        pos.x = std::clamp(pos.x, std::min(l.x, l.right()), std::max(l.x, l.right()));
        pos.y = std::clamp(pos.y, std::min(l.y, l.bottom()), std::max(l.y, l.bottom()));
    }
    o->setPosition(pos.x, pos.y);
}

}  // namespace engine
