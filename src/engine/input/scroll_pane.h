#pragma once
#include "engine/platform/runtime.h"

namespace engine {

// A pane that shows one list at a time and scrolls it sideways under the finger: a press
// on the pane starts dragging the list within its limits, a release anywhere ends the drag
// and the list glides on a little. The list's own buttons tell a tap from a scroll by
// how soon the release follows the press. Everything it starts ends with it.
class ScrollPane {
public:
    // `viewport`: the part of the pane that shows the list, in the pane's units.
    ScrollPane(Runtime& rt, DisplayObject& pane, Rect viewport);
    ~ScrollPane();
    ScrollPane(const ScrollPane&) = delete;
    ScrollPane& operator=(const ScrollPane&) = delete;

    // Shows `list` in place of the one before, scrolled to its start.
    DisplayObject& setContent(DisplayPtr list);
    DisplayObject* content() const { return content_.get(); }
    // How far the list is scrolled, 0 at its start, maxScroll() at its end.
    double scroll() const;
    double maxScroll() const;
    void scrollTo(double s);
    // Whether the list has moved under the finger since the last press: a quick flick is a
    // scroll, not a tap, however short it was.
    bool scrolledSincePress() const;

private:
    void press();
    void release();
    void glide();
    double startX() const { return viewport_.x; }

    Runtime& rt_;
    DisplayHandle pane_;
    Rect viewport_;
    DisplayPtr content_;
    double width_ = 0;
    bool dragging_ = false;
    double lastX_ = 0, speed_ = 0, pressX_ = 0;
    Scope scope_, glideScope_;
};

}  // namespace engine
