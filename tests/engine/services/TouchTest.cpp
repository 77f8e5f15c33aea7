/*
 * Checks how touches, keys and hovers travel from the director's input queue to layers and menus.
 * RecordingLayer writes what it receives into a journal shared by the test's layers, so a single
 * comparison covers who got an event, in what order and with what value. Input is queued first and
 * delivered by the next frames(). Touches go through handlers by priority and stay with those that
 * claimed them, while keys and hovers go to the handler registered last. Transitions have rules of
 * their own: touches and hovers are held off, and the incoming scene alone gets keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Transition.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// A layer that writes every touch event it gets into a shared journal.
class RecordingLayer : public Layer {
public:
    // claimTouches() hands priority_ and swallows_ to the router, so they are set here, before a
    // caller can turn touches on. The journal is not owned: it must not be null and must outlive
    // the layer, because the event methods write to it unchecked.
    static RecordingLayer* create(const std::string& name, Journal* journal, int priority, bool swallows, bool claims) {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->name_ = name;
        layer->journal_ = journal;
        layer->priority_ = priority;
        layer->swallows_ = swallows;
        layer->claims_ = claims;
        return autoreleased(layer);
    }
    // Registers with the priority and swallowing chosen by the test.
    void claimTouches() override {
        Director::shared().touchRouter().addHandler(this, priority_, swallows_, this);
    }
    // The answer decides the rest of the touch: on false, the layer gets no move, end or cancel
    // for it.
    bool onTouchBegan(Touch&) override {
        journal_->push_back(name_ + " began");
        return claims_;
    }
    void onTouchMoved(Touch&) override { journal_->push_back(name_ + " moved"); }
    void onTouchEnded(Touch& touch) override {
        journal_->push_back(name_ + " ended");
        // Kept so that a test can check the coordinates a touch arrives in.
        lastEnd = touch.location();
    }
    void onTouchCancelled(Touch&) override { journal_->push_back(name_ + " cancelled"); }
    void onBackKey() override { journal_->push_back(name_ + " back"); }
    // Returning false says the key was not used, so a shifted key or the cancel key comes back in
    // its second form.
    bool onKeyDown(KeyCode key) override {
        journal_->push_back(name_ + " key " + std::to_string(key));
        return usesKeys;
    }
    void onHover(Point p) override {
        // Whole numbers keep the journal text simple: (10, 20) becomes "hover 10,20".
        journal_->push_back(name_ + " hover " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    void onHoverEnded() override { journal_->push_back(name_ + " hover ended"); }

    Point lastEnd;
    bool usesKeys = true;

private:
    std::string name_;
    Journal* journal_ = nullptr;
    int priority_ = 0;
    bool swallows_ = false;
    bool claims_ = true;
};

// A plain menu item of a given size, for menus without pictures.
class BoxItem : public MenuItem {
public:
    // The size is fixed at 100 by 50 around the position, so an item at (200, 200) covers 150 to
    // 250 across and 175 to 225 up. The gestures below rely on these edges.
    static BoxItem* create(Point position, Callback callback) {
        auto* item = autoreleased(new BoxItem());
        item->setContentSize({100, 50});
        item->setPosition(position);
        item->setCallback(std::move(callback));
        return item;
    }
};

class TouchTest : public EngineFixture {
protected:
    // Touches are accepted before the layer joins the scene. Layers of equal priority are asked in
    // the order of these calls.
    RecordingLayer* addLayer(const std::string& name, int priority, bool swallows, bool claims = true) {
        RecordingLayer* layer = RecordingLayer::create(name, &journal, priority, swallows, claims);
        layer->acceptTouches(true);
        scene->addChild(layer);
        return layer;
    }
    // A tap at design point p (window pixels equal design points at 480x800).
    void tap(Point p) {
        // Window y counts down from the top and design y up from the bottom, hence 800 - y. Both
        // events are queued before the one frame, which delivers them in order.
        director().queueTouchDown(0, p.x, 800 - p.y);
        director().queueTouchUp(0, p.x, 800 - p.y);
        frames(1);
    }
    Journal journal;
};

// The two flags belong to the layer "high", which is asked first because its number, -3, is the
// lower one.
struct RoutingCase {
    const char* name;
    bool firstSwallows;
    bool firstClaims;
    Journal expected;
};

TEST_F(TouchTest, LowerPriorityIsAskedFirstAndSwallowingHidesTheTouch) {
    // Swallowing works only together with a claim: in "no claim, swallow" the touch still reaches
    // "low", and "high" hears nothing after the began.
    const std::vector<RoutingCase> cases = {
        {"claim, no swallow", false, true, {"high began", "low began", "high ended", "low ended"}},
        {"claim and swallow", true, true, {"high began", "high ended"}},
        {"no claim, swallow", true, false, {"high began", "low began", "low ended"}},
        {"no claim", false, false, {"high began", "low began", "low ended"}},
    };
    for (const RoutingCase& c : cases) {
        // A fresh director and scene drop the layers of the case before, whose events would
        // otherwise land in the same journal.
        director().reset();
        scene = Scene::create();
        director().start(scene);
        journal.clear();
        // "low" is added first, so that "high" coming first can be due to priority alone and not
        // to registration order.
        addLayer("low", 5, false);
        addLayer("high", -3, c.firstSwallows, c.firstClaims);
        tap({10, 10});
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

TEST_F(TouchTest, EqualPrioritiesGoInRegistrationOrder) {
    addLayer("first", 0, false);
    addLayer("second", 0, false);
    tap({1, 1});
    EXPECT_EQ(journal, (Journal{"first began", "second began", "first ended", "second ended"}));
}

TEST_F(TouchTest, OnlyTheClaimerGetsMovesAndEnd) {
    addLayer("claims", 0, false, true);
    addLayer("ignores", 1, false, false);
    // Down, move and up wait in the queue together and are delivered one after the other within
    // one frame. "ignores" is asked once and then left out.
    director().queueTouchDown(3, 10, 10);
    director().queueTouchMove(3, 20, 20);
    director().queueTouchUp(3, 30, 30);
    frames(1);
    EXPECT_EQ(journal, (Journal{"claims began", "ignores began", "claims moved", "claims ended"}));
}

TEST_F(TouchTest, AcceptingTouchesTogglesAtRunTime) {
    RecordingLayer* layer = addLayer("layer", 0, false);
    // Turned off while the layer is in the scene, so the first tap finds no handler; turning it on
    // again must register it anew.
    layer->acceptTouches(false);
    tap({5, 5});
    EXPECT_TRUE(journal.empty());
    layer->acceptTouches(true);
    tap({5, 5});
    EXPECT_EQ(journal, (Journal{"layer began", "layer ended"}));
}

TEST_F(TouchTest, HandlerRemovedDuringDispatchGetsNothingMore) {
    RecordingLayer* first = addLayer("first", 0, false);
    RecordingLayer* second = addLayer("second", 1, false);
    director().queueTouchDown(0, 1, 799);
    frames(1);
    // Both layers have claimed the touch by now. The removed one must not get its end, while the
    // other still does.
    second->removeFromParent();
    director().queueTouchUp(0, 1, 799);
    frames(1);
    EXPECT_EQ(journal, (Journal{"first began", "second began", "first ended"}));
    EXPECT_TRUE(first->isRunning());
}

TEST_F(TouchTest, TouchesArriveInDesignPoints) {
    // The window is twice the design size of 480 by 800, so window points are halved and y is
    // turned over: the end at (480, 1600), on the bottom edge, arrives as (240, 0).
    director().view().setPixelSize(960, 1600);
    RecordingLayer* layer = addLayer("layer", 0, false);
    director().queueTouchDown(0, 960, 0);
    director().queueTouchUp(0, 480, 1600);
    frames(1);
    EXPECT_EQ(layer->lastEnd, (Point{240, 0}));
}

TEST_F(TouchTest, MenuIsAskedBeforeLayersAndActivatesOnEndOverTheSameItem) {
    addLayer("layer", 0, false);
    int activations = 0;
    Node* sender = nullptr;
    // The menu joins after a layer of priority 0 and must still be asked first. The callback's
    // argument is the item itself, not the menu.
    BoxItem* item = BoxItem::create({200, 200}, [&](Node* s) {
        ++activations;
        sender = s;
    });
    scene->addChild(Menu::withItems({item}));

    tap({200, 200});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(sender, item);
    EXPECT_TRUE(journal.empty()) << "the menu swallows touches on its items";

    tap({400, 400});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(journal, (Journal{"layer began", "layer ended"})) << "a touch off the items goes on to layers";
}

// down and up are design points; the move between them goes straight to up.
struct MenuGestureCase {
    const char* name;
    Point down;
    Point up;
    int expectedActivations;
};

TEST_F(TouchTest, MenuItemActivatesOnlyWhenTheTouchEndsOverIt) {
    int activations = 0;
    scene->addChild(Menu::withItems({BoxItem::create({200, 200}, [&](Node*) { ++activations; })}));
    // The edges belong to the item: (150, 175) and (250, 225) are two of its corners, and a touch
    // from one to the other still fires. A touch that starts off the item doesn't fire, even if it
    // ends on it.
    const std::vector<MenuGestureCase> cases = {
        {"tap on the item", {200, 200}, {200, 200}, 1},
        {"slide off the item", {200, 200}, {400, 200}, 0},
        {"edge of the item", {150, 175}, {250, 225}, 1},
        {"start off, end on", {400, 400}, {200, 200}, 0},
    };
    for (const MenuGestureCase& c : cases) {
        activations = 0;
        // The ...At calls take design points, so y is not turned over here as it is in tap().
        director().queueTouchDownAt(0, c.down);
        director().queueTouchMoveAt(0, c.up);
        director().queueTouchUpAt(0, c.up);
        frames(1);
        EXPECT_EQ(activations, c.expectedActivations) << c.name;
    }
}

// Two items side by side; each gesture is a down, moves, and an up, delivered frame by frame.
TEST_F(TouchTest, OnlyTheItemTheTouchWentDownOnCanFire) {
    std::vector<std::string> fired;
    // The items cover 50 to 150 and 250 to 350 across, so x = 200 lies on neither of them.
    BoxItem* left = BoxItem::create({100, 200}, [&](Node*) { fired.push_back("left"); });
    BoxItem* right = BoxItem::create({300, 200}, [&](Node*) { fired.push_back("right"); });
    scene->addChild(Menu::withItems({left, right}));
    struct Gesture {
        const char* name;
        std::vector<Point> path;  // down at the first point, moves through the middle, up at the last
        std::vector<std::string> fired;
    };
    const std::vector<Gesture> gestures = {
        {"down on one, up on the other", {{100, 200}, {300, 200}, {300, 200}}, {}},
        {"down on one, slide over the other and off", {{100, 200}, {300, 200}, {480, 200}, {480, 200}}, {}},
        {"down on one, off and back, up on it", {{100, 200}, {200, 400}, {100, 200}, {100, 200}}, {"left"}},
        {"down on one, through the other and back", {{100, 200}, {300, 200}, {110, 210}, {110, 210}}, {"left"}},
        {"down on nothing, onto an item", {{200, 400}, {300, 200}, {300, 200}}, {}},
    };
    for (const Gesture& g : gestures) {
        fired.clear();
        director().queueTouchDownAt(0, g.path.front());
        frames(1);
        // Sends just the points between the first and the last, one per frame. A path of three
        // points has a single move.
        for (std::size_t i = 1; i + 1 < g.path.size(); ++i) {
            director().queueTouchMoveAt(0, g.path[i]);
            frames(1);
        }
        // No gesture starts on the right item, so it must not look pressed even while the touch
        // lies over it.
        EXPECT_FALSE(right->isSelected()) << g.name << ": only the item the touch went down on shows pressed";
        director().queueTouchUpAt(0, g.path.back());
        frames(1);
        EXPECT_EQ(fired, g.fired) << g.name;
        EXPECT_FALSE(left->isSelected()) << g.name;
        EXPECT_FALSE(right->isSelected()) << g.name;
    }
}

TEST_F(TouchTest, DisabledOrHiddenItemsIgnoreTouches) {
    int activations = 0;
    BoxItem* item = BoxItem::create({200, 200}, [&](Node*) { ++activations; });
    Menu* menu = Menu::withItems({item});
    scene->addChild(menu);
    item->setEnabled(false);
    tap({200, 200});
    item->setEnabled(true);
    // This time the item is enabled but its menu is hidden, and that alone must block the tap.
    menu->setVisible(false);
    tap({200, 200});
    EXPECT_EQ(activations, 0);
    menu->setVisible(true);
    tap({200, 200});
    EXPECT_EQ(activations, 1);
}

TEST_F(TouchTest, MenuCallbackMayReplaceTheWholeScene) {
    Scene* next = Scene::create();
    scene->addChild(Menu::withItems({BoxItem::create({100, 100}, [&](Node* sender) {
        // The callback takes away the menu that is still handling the touch, then replaces the
        // scene as well. Dispatch must get through both without using what is gone.
        sender->parent()->removeFromParent();
        director().replaceScene(next);
    })}));
    tap({100, 100});
    EXPECT_EQ(director().runningScene(), next);
}

TEST_F(TouchTest, TouchesAreNotDispatchedDuringATransition) {
    Scene* next = Scene::create();
    RecordingLayer* layer = RecordingLayer::create("next", &journal, 0, false, true);
    layer->acceptTouches(true);
    next->addChild(layer);
    director().replaceScene(Transition::create(TransitionStyle::CrossFade, 0.5f, next));
    // Puts the transition on screen before the tap. The 30 frames further down outlast its half
    // second, after which the same layer gets touches.
    frames(1);
    tap({10, 10});
    EXPECT_TRUE(journal.empty());
    frames(30);
    tap({10, 10});
    EXPECT_EQ(journal, (Journal{"next began", "next ended"}));
}

TEST_F(TouchTest, TransitionCancelsAClaimedTouch) {
    addLayer("old", 0, false);
    director().queueTouchDown(0, 10, 10);
    frames(1);
    // The finger is still down when the transition starts. The layer must hear of a cancel, or it
    // would wait for an end that does not come.
    director().replaceScene(Transition::create(TransitionStyle::CrossFade, 0.5f, Scene::create()));
    frames(1);
    EXPECT_EQ(journal, (Journal{"old began", "old cancelled"}));
}

TEST_F(TouchTest, BackKeyGoesToTheMostRecentlyRegisteredHandler) {
    RecordingLayer* first = addLayer("first", 0, false);
    RecordingLayer* second = addLayer("second", 0, false);
    first->acceptBackKey(true);
    second->acceptBackKey(true);
    director().queueBackKey();
    frames(1);
    // Withdrawing the latest handler brings the earlier one back into use. For each press just one
    // handler is told.
    second->acceptBackKey(false);
    director().queueBackKey();
    frames(1);
    EXPECT_EQ(journal, (Journal{"second back", "first back"}));
}

TEST_F(TouchTest, BackKeyIsDeliveredDuringATransition) {
    Scene* next = Scene::create();
    RecordingLayer* layer = RecordingLayer::create("next", &journal, 0, false, true);
    layer->acceptBackKey(true);
    next->addChild(layer);
    director().replaceScene(Transition::create(TransitionStyle::TilesTurnOff, 0.8f, next));
    frames(1);
    // Unlike touches, the back key gets through while the transition still runs, and the incoming
    // scene's layer answers it.
    director().queueBackKey();
    frames(1);
    EXPECT_EQ(journal, (Journal{"next back"}));
}

TEST_F(TouchTest, DuringATransitionOnlyTheIncomingScreenAnswersBack) {
    RecordingLayer* leaving = addLayer("leaving", 0, false);
    leaving->acceptBackKey(true);
    Scene* next = Scene::create();
    // The incoming layer does not accept the back key, so there is nobody to answer. The key must
    // be dropped, not passed to the scene being left.
    next->addChild(RecordingLayer::create("quiet", &journal, 0, false, true));
    director().replaceScene(Transition::create(TransitionStyle::TilesTurnOff, 0.8f, next));
    frames(1);
    director().queueBackKey();
    frames(1);
    EXPECT_EQ(journal, Journal{}) << "the screen being left must not see the back key";
}

TEST_F(TouchTest, KeysGoToTheMostRecentKeyHandlerAndBackStaysTheBackKey) {
    RecordingLayer* first = addLayer("first", 0, false);
    RecordingLayer* second = addLayer("second", 0, false);
    // Accepting the back key also registers a layer for ordinary keys, which is why onKeyDown is
    // called below.
    first->acceptBackKey(true);
    second->acceptBackKey(true);
    director().queueKey('h');
    director().queueKey(kKeyBack);
    frames(1);
    second->acceptBackKey(false);
    director().queueKey(kKeyLeft);
    frames(1);
    first->acceptBackKey(false);
    director().queueKey(kKeyEnter);
    frames(1);
    EXPECT_EQ(journal, (Journal{"second key 104", "second back", "first key " + std::to_string(kKeyLeft)}))
        << "a key is no back key, kKeyBack is; with no handler a key goes nowhere";
    // With both layers withdrawn no handler is left, so the result is false even though the filter
    // lets every owner through.
    EXPECT_FALSE(director().keyRouter().dispatchKey('x', [](RefCounted*) { return true; }));
}

TEST_F(TouchTest, AShiftedKeyNoScreenTakesComesAgainAsTheKeyAlone) {
    RecordingLayer* layer = addLayer("layer", 0, false);
    layer->acceptBackKey(true);
    // usesKeys is still true, so the layer takes the shifted key and the plain one does not
    // follow.
    director().queueKey(kKeyShift + 'h');
    frames(1);
    EXPECT_EQ(journal, (Journal{"layer key " + std::to_string(kKeyShift + 'h')})) << "taken as Shift+H: not again";
    journal.clear();
    // Now the layer refuses the shifted key, so it is asked a second time with the plain one: 109
    // is the code of 'm'.
    layer->usesKeys = false;
    director().queueKey(kKeyShift + 'm');
    frames(1);
    EXPECT_EQ(journal, (Journal{"layer key " + std::to_string(kKeyShift + 'm'), "layer key 109"}))
        << "Shift+M not taken: M follows";
    journal.clear();
    director().queueKey('m');
    frames(1);
    EXPECT_EQ(journal, (Journal{"layer key 109"})) << "a key without Shift comes once";
}

TEST_F(TouchTest, TheCancelKeyIsTheBackKeyOnlyWhenTheScreenDoesNotTakeIt) {
    RecordingLayer* screen = addLayer("screen", 0, false);
    screen->acceptBackKey(true);
    // The first press is taken and ends there. The second is refused, so it is offered as a key
    // and then comes as the back key, which makes three entries in all.
    director().queueKey(kKeyCancel);
    frames(1);
    screen->usesKeys = false;
    director().queueKey(kKeyCancel);
    frames(1);
    const std::string cancel = "screen key " + std::to_string(kKeyCancel);
    EXPECT_EQ(journal, (Journal{cancel, cancel, "screen back"}))
        << "a screen that takes the cancel key closes something with it; one that does not gets the back key";
}

TEST_F(TouchTest, DuringATransitionOnlyTheIncomingScreenGetsKeysAndNoScreenHovers) {
    RecordingLayer* leaving = addLayer("leaving", 0, false);
    leaving->acceptBackKey(true);
    leaving->acceptHover(true);
    Scene* next = Scene::create();
    RecordingLayer* coming = RecordingLayer::create("coming", &journal, 0, false, true);
    coming->acceptBackKey(true);
    coming->acceptHover(true);
    next->addChild(coming);
    director().replaceScene(Transition::create(TransitionStyle::TilesTurnOff, 0.8f, next));
    frames(1);
    // Both layers accept keys and hovers, so the single expected entry shows two rules at once:
    // the key reaches the incoming layer alone, and the hover reaches neither.
    director().queueKey('m');
    director().queueHoverAt({10, 20});
    frames(1);
    EXPECT_EQ(journal, Journal{"coming key 109"});
}

TEST_F(TouchTest, HoversReachTheMostRecentHoverHandlerInDesignPoints) {
    RecordingLayer* quiet = addLayer("quiet", 0, false);
    RecordingLayer* layer = addLayer("layer", 0, false);
    quiet->acceptHover(true);
    // Turned over from the top, y = 700 becomes 800 - 700 = 100.
    director().queueHover(100, 700);  // window pixels, origin top left
    frames(1);
    // The later handler takes over from "quiet" and gets both the hover and its end. Once it
    // withdraws, "quiet" hovers again.
    layer->acceptHover(true);
    director().queueHoverAt({10, 20});
    director().queueHoverEnd();
    frames(1);
    layer->acceptHover(false);
    director().queueHoverAt({1, 2});
    frames(1);
    EXPECT_EQ(journal, (Journal{"quiet hover 100,100", "layer hover 10,20", "layer hover ended", "quiet hover 1,2"}));
}

TEST_F(TouchTest, ImageButtonWithMissingPicturesIsHarmless) {
    // Neither picture exists, so the button has no size, yet creating and tapping it must still
    // work. The log must name the missing picture exactly once.
    ImageButton* button = ImageButton::create("pic/none.png", "pic/none-pressed.png", [](Node*) {});
    scene->addChild(Menu::withItems({button}));
    tap({0, 0});
    EXPECT_EQ(button->contentSize(), (Size{0, 0}));
    EXPECT_EQ(LogBuffer::shared().countOf("ImageCache: missing picture 'pic/none.png'; drawn as nothing"), 1u);
}

}  // namespace
}  // namespace engine::test
