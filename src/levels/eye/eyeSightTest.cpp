// The sight test: the hand shows one to five fingers and the child taps that number; three
// right answers in a row end the test.
#include <array>

#include "levels/eye/levelEye.h"
#include "reusables/shuffleArrayClass.h"

namespace curavel {

using namespace engine;

namespace {
// The time for one question, by the option of the row: the dearer, the quicker.
constexpr std::array<std::int64_t, 3> kQuestionMs{5000, 3000, 2000};
constexpr int kMarkEarned = 4;
}  // namespace

DisplayObject& levelEye::answerButton(int i) const { return obj(("bt_" + std::to_string(i)).c_str()); }
DisplayObject& levelEye::mark(int i) const { return obj(("btV_" + std::to_string(i)).c_str()); }

void levelEye::startTest() {
    _arrOrdineFr = {1, 2, 3, 4, 5};
    _arrOrdineBut = {0, 1, 2};
    for (int i = 0; i < 3; ++i) mark(i).gotoAndStop(i + 1);
    shuffleArray(_arrOrdineFr, rt().rng());
    _nrQ = 0;
    _nrQR = 0;
    question();
}

void levelEye::question() {
    shuffleArray(_arrOrdineBut, rt().rng());
    _nrFrame = _arrOrdineFr[std::size_t(_nrQ)];
    obj("iconDeget").gotoAndStop(_nrFrame);
    // The right number and the two that follow it in the order: three different numbers.
    for (int k = 0; k < 3; ++k)
        answerButton(_arrOrdineBut[std::size_t(k)]).gotoAndStop(_arrOrdineFr[std::size_t((_nrQ + k) % 5)]);
    int right = _arrOrdineBut[0];
    if (guided()) {
        pointArrowAt(answerButton(right));
        on(answerButton(right), PointerKind::Tap, [this, right](const PointerEvent&) { answer(right); });
        return;
    }
    for (int b = 0; b < 3; ++b)
        on(answerButton(b), PointerKind::Tap, [this, b](const PointerEvent&) { answer(b); });
    questionTimer_ = after(kQuestionMs[std::size_t(_ales)], [this] { timeUp(); });
}

void levelEye::stopAnswers() {
    for (int b = 0; b < 3; ++b) offAll(answerButton(b));
    questionTimer_.cancel();
}

void levelEye::timeUp() {
    stopAnswers();
    nextQuestion();
}

void levelEye::answer(int button) {
    stopAnswers();
    hideArrow();
    if (answerButton(button).look() == _nrFrame) {
        mark(_nrQR).gotoAndStop(kMarkEarned);
        soundActiune("corectBeep").onEnd([this] {
            if (_nrQR < 2) {
                ++_nrQR;
                nextQuestion();
            } else {
                finalTweenVerif();
            }
        });
        return;
    }
    _nrQ = 0;
    _nrQR = 0;
    for (int i = 0; i < 3; ++i) mark(i).gotoAndStop(i + 1);
    soundActiune("gresitBeep").onEnd([this] { nextQuestion(); });
}

void levelEye::nextQuestion() {
    if (_nrQ < 4) {
        ++_nrQ;
    } else {
        _nrQ = 0;
        shuffleArray(_arrOrdineFr, rt().rng());
    }
    question();
}

}  // namespace curavel
