/*
 * Builds one toast and one dialog box for a scene, shows them on request and fades the toast frame
 * by frame. instantiateForNewScene() has to succeed first: it disposes of the previous pair,
 * instantiates both templates in the scene's canvas and has buildParts() record raw pointers to
 * their parts in the per-Process MessageState. Showing a message then only refills and activates
 * those elements. The toast runs on isShow, stillTime and currentShowTime, set by
 * showToastMessage() and counted down by update(); the dialog runs on click handlers installed
 * when it is shown. The raw pointers are valid only while their toast or box is live, so that is
 * checked before they are used.
 */
#include "MessageControl.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "MessageControlPresenters.h"
#include "ObjectCreateUtil.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/elements/Button.h"
#include "platform/elements/Camera.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Layout.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/input/ElementRef.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

// The panel's alpha while the toast holds; update() scales it down to 0 during the fade.
constexpr float TOAST_PANEL_ALPHA = 0.8F;
// The toast text's largest automatic size, as a share of its area's height.
constexpr float TOAST_FONT_SHARE = 0.35F;

// The names under which instantiateForNewScene() looks up a scene's camera and canvas. The views
// point at string literals, so they stay valid for the whole run.
struct SceneEntry {
    TScenes scene;
    std::string_view camera;
    std::string_view canvas;
};

// A scene without a row here gets no messages: the name getters return an empty view for it and
// instantiateForNewScene() throws.
constexpr SceneEntry SCENES[] = {
    {TScenes::QuestScene, "Quest Camera", "CanvasMiniQuest"},
    {TScenes::ScenarioScene, "Main Camera", "CanvasMain"},
    {TScenes::ShopScene, "ShopCamera", "Shop"},
    {TScenes::RatingScene, "ScoreCamera", "CanvasRating"},
    {TScenes::StartQuestScene, "StartQuestCamera", "StartQuestCanvas"},
};

const SceneEntry* entryOf(TScenes scene) {
    for (const SceneEntry& entry : SCENES) {
        if (entry.scene == scene) {
            return &entry;
        }
    }
    return nullptr;
}

// The parts of a built dialog box. The pointers live as long as the box (they are its
// descendants), so they are read only while `box` is still there.
struct BoxParts {
    Text* title = nullptr;
    Text* body = nullptr;
    ScrollRect* scroll = nullptr;
    Text* yesLabel = nullptr;
    Text* noLabel = nullptr;
    Button* yesButton = nullptr;
    Button* noButton = nullptr;
    Element* yesImageArea = nullptr;
    // This pointer and the three below may stay null, and applyTheme() then skips them. The ones
    // above are all set once buildParts() has succeeded.
    Image* shade = nullptr;
    Image* card = nullptr;
    Image* yesImage = nullptr;
    Image* noImage = nullptr;
};

struct MessageState {
    MessageState() = default;
    // The stored loop pointer may outlive its loop, so it is compared with the current loop first
    // and dereferenced only when the two match.
    ~MessageState() {
        // The loop usually goes first; when it is still there the fade must stop calling in.
        if (loop != nullptr && GameLoop::exists() && &GameLoop::current() == loop) {
            loop->remove(frameCallback);
        }
    }
    // A copy would hold the same callback id, and its destructor would unregister the callback the
    // original still relies on.
    MessageState(const MessageState&) = delete;
    MessageState& operator=(const MessageState&) = delete;

    ElementRef renderCamera;

    ElementRef toast;
    // Points into the toast, like the two pointers below; read it only after liveToast() has
    // returned an element.
    Image* messageImage = nullptr;
    // The opaque plate under the panel (optional in the template), faded with it.
    Image* messageBacking = nullptr;
    Text* messageText = nullptr;
    // True through both the hold and the fade; while it is false update() returns at once.
    bool isShow = false;
    std::string textTipMessage;
    // The full length of the fade, by which update() divides. It is set before isShow turns true,
    // so the divisor is not zero there.
    double showTime = 0.0;
    // What is left of the fade. It does not move while stillTime is still above zero.
    double currentShowTime = 0.0;
    double stillTime = 0.0;

    ElementRef box;
    BoxParts parts;
    // A child of the yes button's picture area, created by setPicture() when the picture has a
    // gold form and the query says yes.
    ElementRef gold;
    // Empty when the canvas has no such element; the toast then stays where its template puts it.
    ElementRef toastArea;
    DialogTheme theme = DialogTheme::houseColors();

    MessageControlPresenters presenters;

    // The loop that frameCallback is registered on, kept so that ensureFrameCallback() can tell
    // whether the current loop is still the same one.
    GameLoop* loop = nullptr;
    GameLoop::CallbackId frameCallback = 0;
};

MessageState& state() {
    return Process::current().state<MessageState>();
}

// Looks the component up again on each call instead of keeping a pointer, so a camera that went
// away with its scene gives null.
Camera* renderCamera() {
    Element* element = state().renderCamera.get();
    return element != nullptr ? element->get<Camera>() : nullptr;
}

// The reference may still yield an element that is already marked destroyed, hence the second
// check.
Element* liveToast() {
    Element* toast = state().toast.get();
    return toast != nullptr && !toast->isDestroyed() ? toast : nullptr;
}

Element* liveBox() {
    Element* box = state().box.get();
    return box != nullptr && !box->isDestroyed() ? box : nullptr;
}

// The guard to pass before touching MessageState::parts. Its callers catch the error and log it,
// so a message without a box is not fatal.
Element& requireBox() {
    Element* box = liveBox();
    if (box == nullptr) {
        throw GameError("No dialog box is built for the open scene");
    }
    return *box;
}

void setAlpha(Color& color, float alpha) {
    color.a = alpha;
}

// Registers update() once per loop. A second registration on the same loop would run the toast's
// times down twice per frame. With no loop nothing is registered, and the next scene build tries
// again.
void ensureFrameCallback() {
    if (!GameLoop::exists()) {
        return;
    }
    MessageState& s = state();
    GameLoop& loop = GameLoop::current();
    if (s.loop == &loop) {
        return;
    }
    s.loop = &loop;
    s.frameCallback = loop.onFrame([] { MessageControl::update(GameLoop::current().deltaTime()); });
}

Element* rootOf(Element& element) {
    Element* root = &element;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return root;
}

// Resolves a path to a component or throws, with separate messages for a missing element and a
// missing component. templatePath serves only the error text; the search starts at `from`.
template <class T>
T& requirePart(Element& from, std::string_view path, std::string_view templatePath) {
    Element* part = from.findPath(path);
    if (part == nullptr) {
        throw GameError("Template " + std::string(templatePath) + " has no element at '" +
                        std::string(path) + "'");
    }
    T* component = part->get<T>();
    if (component == nullptr) {
        throw GameError("Template " + std::string(templatePath) + ": element '" +
                        std::string(path) + "' lacks the component it needs");
    }
    return *component;
}

// The button a label belongs to: the label's own or the nearest one above it.
Button& buttonOf(Element& label, std::string_view path) {
    for (Element* at = &label; at != nullptr; at = at->parent()) {
        if (Button* button = at->get<Button>()) {
            return *button;
        }
    }
    throw GameError("Template " + std::string(MessageControl::DIALOGBOX_PREFAB) +
                    ": no button at or above '" + std::string(path) + "'");
}

void removeGold() {
    MessageState& s = state();
    if (Element* gold = s.gold.get()) {
        gold->destroy();
    }
    s.gold.reset();
}

void hideBox() {
    Element* box = liveBox();
    if (box == nullptr) {
        return;
    }
    // Rewinding on every hide makes the next dialog start at the top of its body, however far this
    // one was scrolled.
    state().parts.scroll->scrollToTop();
    box->setActive(false);
}

// Everything except LEFT is centred.
Alignment bodyAlignment(MessageAlignment alignment) {
    return alignment == MessageAlignment::LEFT ? Alignment::UpperLeft : Alignment::UpperCenter;
}

// An empty goldTemplate means the picture has no gold form, as for TIME and MONEY.
struct Picture {
    std::string_view sprite;
    std::string_view goldTemplate;
};

// EMPTY ends in the throw on purpose: setPicture() deals with it before calling here, so reaching
// the end means a value with no picture.
Picture pictureOf(DialogBoxImageEnum picture) {
    switch (picture) {
        case DialogBoxImageEnum::INK:
            return {MessageControl::INK_IMAGE, MessageControl::GOLD_INK_PREFAB};
        case DialogBoxImageEnum::TIME:
            return {MessageControl::TIME_IMAGE, {}};
        case DialogBoxImageEnum::MONEY:
            return {MessageControl::MONEY_IMAGE, {}};
        case DialogBoxImageEnum::BOOKMARK:
            return {MessageControl::BOOKMARK_IMAGE, MessageControl::GOLD_BOOKMARK_PREFAB};
        case DialogBoxImageEnum::EYE:
            return {MessageControl::EYE_IMAGE, MessageControl::GOLD_EYE_PREFAB};
        case DialogBoxImageEnum::EMPTY:
            break;
    }
    throw GameError("No picture for the dialog's yes button: " + toString(picture));
}

// The gold template stays only while the dialog that asked for it is shown: every dialog
// starts from a bare picture area, so a later plain or empty picture is never covered.
void setPicture(DialogBoxImageEnum picture) {
    MessageState& s = state();
    removeGold();
    Element& area = *s.parts.yesImageArea;
    Image* image = area.get<Image>();
    if (picture == DialogBoxImageEnum::EMPTY) {
        area.setActive(false);
        return;
    }
    const Picture chosen = pictureOf(picture);
    const MessageControl::GoldQuery* query = MessageControl::GoldQueryBinding::bound();
    // Evaluated left to right: a picture without a gold form never reaches the query, and an
    // unbound query or one with an empty function gives the plain picture.
    const bool gold =
        !chosen.goldTemplate.empty() && query != nullptr && query->isGold && query->isGold(picture);
    if (gold) {
        Element& created =
            ObjectCreateUtil::simplePrefabInstantiate(chosen.goldTemplate, &area, true);
        s.gold.reset(&created);
        if (image != nullptr) {
            // Keeps the plain sprite from being drawn together with the gold element. The plain
            // branch below enables the image again for a later dialog.
            image->setEnabled(false);
        }
    } else if (image != nullptr) {
        image->setEnabled(true);
        image->sprite = std::string(chosen.sprite);
    }
    area.setActive(true);
}

// Clearing first keeps an earlier dialog's action from running again. The hiding handler goes in
// before the action: the other way round, a dialog opened by the action would be hidden at once.
// An empty action leaves a button that just closes the box.
void setHandlers(Button& button, std::function<void()> action) {
    button.removeAllClickHandlers();
    button.addClickHandler([] { hideBox(); });
    if (action) {
        button.addClickHandler(std::move(action));
    }
}

// Dereferences the recorded parts without checking them, so callers go through requireBox() first.
void fillBox(std::string_view title, std::string_view body, MessageAlignment alignment) {
    BoxParts& parts = state().parts;
    parts.title->text = std::string(title);
    parts.body->text = std::string(body);
    parts.body->alignment = bodyAlignment(alignment);
}

// Takes down the built components and returns the theme to the house colours. The frame callback
// and the presenters stay, since they are not tied to one scene.
void dispose() {
    MessageState& s = state();
    s.isShow = false;
    // Has to come before renderCamera is reset below; afterwards the camera could no longer be
    // reached and would keep the layer.
    if (Camera* camera = renderCamera()) {
        camera->removeLayer(MessageControl::MESSAGE_LAYER);
    }
    for (ElementRef* ref : {&s.toast, &s.box}) {
        if (Element* element = ref->get(); element != nullptr && !element->isDestroyed()) {
            element->setActive(false);
            element->destroy();
        }
        ref->reset();
    }
    // Only the reference is dropped: the gold element is a descendant of the box and goes with it.
    s.gold.reset();
    s.toastArea.reset();
    s.theme = DialogTheme::houseColors();
    s.renderCamera.reset();
    s.messageImage = nullptr;
    s.messageBacking = nullptr;
    s.messageText = nullptr;
    s.parts = BoxParts{};
}

// Finds the parts of a new toast and box and records them; the toast text's best fit
// follows its area, which the layout pass measures. Fails naming the missing part.
void buildParts(Element& toast, Element& box, Element& canvas) {
    MessageState& s = state();
    Element* panel = toast.findIncludingInactive("MessagePanel");
    Element* text = toast.findIncludingInactive("MessageText");
    if (panel == nullptr || panel->get<Image>() == nullptr || text == nullptr ||
        text->get<Text>() == nullptr) {
        throw GameError("Template " + std::string(MessageControl::MESSAGE_PREFAB) +
                        " needs MessagePanel with an image and MessageText with a text");
    }
    const std::string_view boxPath = MessageControl::DIALOGBOX_PREFAB;
    // Collected in a local and stored at the very end, so a part found missing halfway leaves no
    // partial set in the state.
    BoxParts parts;
    parts.title = &requirePart<Text>(box, MessageControl::TITLE_PATH, boxPath);
    parts.body = &requirePart<Text>(box, MessageControl::BODY_PATH, boxPath);
    parts.scroll = &requirePart<ScrollRect>(box, MessageControl::BODY_SCROLL_PATH, boxPath);
    parts.yesLabel = &requirePart<Text>(box, MessageControl::YES_PATH, boxPath);
    parts.noLabel = &requirePart<Text>(box, MessageControl::NO_PATH, boxPath);
    // The climb starts at the label, so for "ButtonYes/Text" it looks at Text first and then at
    // ButtonYes.
    parts.yesButton = &buttonOf(parts.yesLabel->element(), MessageControl::YES_PATH);
    parts.noButton = &buttonOf(parts.noLabel->element(), MessageControl::NO_PATH);
    // Returns null instead of throwing, because these images are only tinted and a template may do
    // without them.
    const auto imageAt = [&box](std::string_view path) -> Image* {
        Element* part = box.findPath(path);
        return part != nullptr ? part->get<Image>() : nullptr;
    };
    parts.shade = imageAt("Panel");
    parts.card = imageAt("Panel/Panel");
    parts.yesImage = parts.yesButton->element().get<Image>();
    parts.noImage = parts.noButton->element().get<Image>();
    parts.yesImageArea = box.findPath(MessageControl::YES_IMAGE_PATH);
    if (parts.yesImageArea == nullptr) {
        throw GameError("Template " + std::string(boxPath) + " has no element at '" +
                        std::string(MessageControl::YES_IMAGE_PATH) + "'");
    }

    // The toast goes above the box, so a toast raised while a dialog is open is seen.
    toast.setSiblingIndex(canvas.childCount());
    // The text's rect is read just below and has no useful size until a layout pass has covered
    // the new elements. The pass starts at the root, so the canvas is measured within its
    // ancestors.
    Layout::run(*rootOf(canvas));
    Text& label = *text->get<Text>();
    label.bestFit = true;
    // Rounded down to whole units: an area 90 high gives 31.5, so the maximum size is 31.
    label.bestFitMaxSize =
        static_cast<int>(std::floor(text->localRect().height * TOAST_FONT_SHARE));

    // The state is written only from here on, after the last check that can throw for a missing
    // part.
    s.messageImage = panel->get<Image>();
    if (Element* backing = toast.findIncludingInactive("MessageBacking")) {
        s.messageBacking = backing->get<Image>();
    }
    s.messageText = &label;
    s.parts = parts;
    if (Element* area = canvas.findIncludingInactive(MessageControl::TOAST_AREA)) {
        s.toastArea.reset(area);
    }
}

// Keeps the colour's alpha (the toast's fade sets it).
void tintKeepingAlpha(Color& target, const Color& tint) {
    target = Color{tint.r, tint.g, tint.b, target.a};
}

// Each half is skipped when its element is not live, so the call is harmless before anything is
// built. The box's colours are replaced whole, alpha included, while the toast's keep the alpha
// that belongs to the fade.
void applyTheme() {
    MessageState& s = state();
    const DialogTheme& theme = s.theme;
    if (liveBox() != nullptr) {
        BoxParts& parts = s.parts;
        for (const auto& [image, color] :
             {std::pair{parts.shade, theme.shade}, std::pair{parts.card, theme.cardTint},
              std::pair{parts.yesImage, theme.yesTint}, std::pair{parts.noImage, theme.noTint}}) {
            if (image != nullptr) {
                image->color = color;
            }
        }
        parts.title->color = theme.titleColor;
        parts.body->color = theme.bodyColor;
        parts.body->runColors = theme.bodyRunColors;
        parts.yesLabel->color = theme.yesTextColor;
        parts.noLabel->color = theme.noTextColor;
    }
    if (liveToast() != nullptr && s.messageImage != nullptr && s.messageText != nullptr) {
        tintKeepingAlpha(s.messageImage->color, theme.toastTint);
        if (s.messageBacking != nullptr) {
            tintKeepingAlpha(s.messageBacking->color, theme.toastTint);
        }
        tintKeepingAlpha(s.messageText->color, theme.toastTextColor);
    }
}

// Lays the toast's panel over the scene's toast area.
void placeToast(Element& toast) {
    MessageState& s = state();
    Element* area = s.toastArea.get();
    if (area == nullptr || area->isDestroyed()) {
        return;
    }
    // The toast covers its canvas; the rects are the last layout's, which at most lag a
    // frame behind a moving area.
    if (toast.parent() == nullptr) {
        return;
    }
    const Rect& within = toast.parent()->rect();
    const Rect& target = area->rect();
    // Both sizes are divisors below, and a canvas that has not been laid out may still measure
    // zero.
    if (within.width <= 0.0F || within.height <= 0.0F) {
        return;
    }
    // The backing and the panel get the same placement so that they stay on top of each other; a
    // template without a backing just skips it.
    for (const std::string_view part : {"MessageBacking", "MessagePanel"}) {
        Element* placed = toast.findIncludingInactive(part);
        if (placed == nullptr) {
            continue;
        }
        RectTransform& t = placed->editRectTransform();
        // Anchors are shares of the parent's size. With a canvas from x 0, 1000 wide, and an area
        // from 100 to 900, the horizontal anchors are 0.1 and 0.9. The zero offsets that follow
        // make the edges sit exactly on the anchors, dropping the template's own margins.
        t.setAnchors({(target.x - within.x) / within.width, (target.y - within.y) / within.height},
                     {(target.xMax() - within.x) / within.width,
                      (target.yMax() - within.y) / within.height});
        t.setOffsetMin({0.0F, 0.0F});
        t.setOffsetMax({0.0F, 0.0F});
    }
}

}  // namespace

std::string_view MessageControl::cameraName(TScenes scene) {
    const SceneEntry* entry = entryOf(scene);
    return entry != nullptr ? entry->camera : std::string_view();
}

std::string_view MessageControl::mainCanvasName(TScenes scene) {
    const SceneEntry* entry = entryOf(scene);
    return entry != nullptr ? entry->canvas : std::string_view();
}

// --- Toast ------------------------------------------------------------------------------

void MessageControl::showToastMessage(std::string_view text) {
    try {
        MessageState& s = state();
        // Toast and camera are both checked before anything changes, so a failure leaves the state
        // as it was.
        Element* toast = liveToast();
        if (toast == nullptr) {
            throw GameError("No toast is built for the open scene");
        }
        Camera* camera = renderCamera();
        if (camera == nullptr) {
            throw GameError("The toast's camera is gone");
        }
        toast->setActive(true);
        // Placed now and not left to the next update(), so the toast does not first appear at an
        // outdated spot.
        placeToast(*toast);
        // The camera has this layer only while a toast shows. Each way of ending one, in update(),
        // hideToastMessage() and dispose(), takes it off again.
        camera->addLayer(std::string(MESSAGE_LAYER));
        s.textTipMessage = std::string(text);
        s.messageText->text = s.textTipMessage;
        // The alphas are set anew each time because an earlier fade may have left them at 0.
        setAlpha(s.messageImage->color, TOAST_PANEL_ALPHA);
        if (s.messageBacking != nullptr) {
            setAlpha(s.messageBacking->color, 1.0F);
        }
        setAlpha(s.messageText->color, 1.0F);
        s.showTime = DURATION;
        s.currentShowTime = DURATION;
        // 25 characters hold for 0.5 + 25 * 0.04 = 1.5 seconds, and with the fade the toast lasts
        // 3 seconds. Characters are counted, not bytes, so Cyrillic text does not hold twice as
        // long.
        s.stillTime = STILL_MINIMAL_DURATION +
                      STILL_PER_CHARACTER * static_cast<double>(TextUtil::characterCount(text));
        s.isShow = true;
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure.what());
    }
}

// Can be called when no toast is showing or built, since each element is looked up first. The
// alphas are left alone; the next showToastMessage() sets them.
void MessageControl::hideToastMessage() {
    MessageState& s = state();
    s.stillTime = 0.0;
    s.currentShowTime = 0.0;
    s.isShow = false;
    if (Element* toast = liveToast()) {
        toast->setActive(false);
    }
    if (Camera* camera = renderCamera()) {
        camera->removeLayer(MESSAGE_LAYER);
    }
}

void MessageControl::hideMessageBox() {
    try {
        hideToastMessage();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during hiding message box.", failure);
    }
}

// Runs the toast through two phases, first the hold and then the fade, and keeps it over its area
// in both.
void MessageControl::update(double deltaSeconds) {
    MessageState& s = state();
    if (!s.isShow) {
        return;
    }
    Element* toast = liveToast();
    if (toast == nullptr) {
        // Its scene went away with it.
        s.isShow = false;
        return;
    }
    // The area may move while the toast shows (the reader's items panel slides).
    placeToast(*toast);
    // The frame that ends the hold returns too, and its surplus is not taken from the fade: with
    // 0.01 left and a frame of 0.03, stillTime becomes -0.02 and the fade starts in full on the
    // next frame.
    if (s.stillTime > 0.0) {
        s.stillTime -= deltaSeconds;
        return;
    }
    s.currentShowTime -= deltaSeconds;
    // Clamped so that the alphas below come out as 0 and not negative. There is no return here:
    // the last frame still writes them.
    if (s.currentShowTime < 0.0) {
        s.currentShowTime = 0.0;
        s.isShow = false;
        toast->setActive(false);
        if (Camera* camera = renderCamera()) {
            camera->removeLayer(MESSAGE_LAYER);
        }
    }
    // Halfway, with 0.75 of 1.5 seconds left, the panel and the text get 0.8 * 0.5 = 0.4. The
    // backing divides the panel's factor out again and gets 0.5, so it runs from 1 to 0.
    const auto alpha = static_cast<float>(TOAST_PANEL_ALPHA * s.currentShowTime / s.showTime);
    setAlpha(s.messageImage->color, alpha);
    if (s.messageBacking != nullptr) {
        setAlpha(s.messageBacking->color, alpha / TOAST_PANEL_ALPHA);
    }
    setAlpha(s.messageText->color, alpha);
}

// --- Dialog box -------------------------------------------------------------------------

void MessageControl::showDialog(std::string_view title, std::string_view body,
                                std::function<void()> yesAction, DialogBoxImageEnum picture,
                                MessageAlignment alignment) {
    showDialog(title, body, YES_LABEL, NO_LABEL, std::move(yesAction), {}, picture, alignment);
}

void MessageControl::showDialog(std::string_view title, std::string_view body,
                                std::string_view yesLabel, std::string_view noLabel,
                                std::function<void()> yesAction, std::function<void()> noAction,
                                DialogBoxImageEnum picture, MessageAlignment alignment) {
    try {
        Element& box = requireBox();
        BoxParts& parts = state().parts;
        fillBox(title, body, alignment);
        parts.yesLabel->text = std::string(yesLabel);
        setHandlers(*parts.yesButton, std::move(yesAction));
        setPicture(picture);
        // showMessageBox() switches this button off, and the box is reused, so it must be switched
        // on again here.
        parts.noButton->element().setActive(true);
        parts.noLabel->text = std::string(noLabel);
        setHandlers(*parts.noButton, std::move(noAction));
        // Comes last, so a failure while filling the box does not open a hidden one half filled.
        box.setActive(true);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure.what());
    }
}

void MessageControl::showMessageBox(std::string_view title, std::string_view body,
                                    std::function<void()> yesAction, MessageAlignment alignment) {
    try {
        Element& box = requireBox();
        BoxParts& parts = state().parts;
        fillBox(title, body, alignment);
        parts.yesLabel->text = std::string(OK_LABEL);
        parts.yesButton->removeAllClickHandlers();
        // The action first, then the hiding: a dialog the action opens goes with this box.
        // One handler, because an action that shows a dialog replaces the button's handlers
        // and a separate hiding handler would be skipped.
        parts.yesButton->addClickHandler([action = std::move(yesAction)] {
            // Calling an empty std::function throws, which would skip the hiding below and leave
            // the box open.
            if (action) {
                action();
            }
            hideBox();
        });
        setPicture(DialogBoxImageEnum::EMPTY);
        // The button's label and handlers stay as they were; showDialog() replaces them when it
        // brings the button back.
        parts.noButton->element().setActive(false);
        box.setActive(true);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure.what());
    }
}

void MessageControl::showMessageBox(std::string_view title, std::string_view body) {
    showMessageBox(title, body, {}, MessageAlignment::CENTER);
}

void MessageControl::setTitle(std::string_view text) {
    try {
        // Called for its check alone: without a live box the title pointer must not be used.
        requireBox();
        state().parts.title->text = std::string(text);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure.what());
    }
}

// --- Scenes -----------------------------------------------------------------------------

void MessageControl::instantiateForNewScene(TScenes scene) {
    // Looked up before dispose(), so an unknown scene throws with the present components
    // untouched. A missing camera or canvas is noticed only after dispose(), when the old ones are
    // already gone.
    const SceneEntry* entry = entryOf(scene);
    if (entry == nullptr) {
        throw GameError("Undefined scene name: " + toString(scene));
    }
    dispose();
    SceneManager& scenes = SceneManager::current();
    Element* cameraElement = scenes.find(entry->camera);
    if (cameraElement == nullptr || cameraElement->get<Camera>() == nullptr) {
        throw GameError("Not found camera with name: " + std::string(entry->camera));
    }
    Element* canvas = scenes.find(entry->canvas);
    if (canvas == nullptr) {
        throw GameError("Not found canvas with name: " + std::string(entry->canvas));
    }
    MessageState& s = state();
    Element& toast = ObjectCreateUtil::simplePrefabInstantiate(MESSAGE_PREFAB, canvas, true);
    // Stays null if instantiating the box throws, which tells the handler below that only the
    // toast needs destroying.
    Element* box = nullptr;
    try {
        box = &ObjectCreateUtil::simplePrefabInstantiate(DIALOGBOX_PREFAB, canvas, true);
        buildParts(toast, *box, *canvas);
    } catch (...) {
        // Half-built components would be found by the next message: none are kept.
        toast.destroy();
        if (box != nullptr) {
            box->destroy();
        }
        dispose();
        throw;
    }
    // From here on the live checks find the new components. hideBox() and applyTheme() depend on
    // these references and on the recorded parts, so they have to follow.
    s.renderCamera.reset(cameraElement);
    s.toast.reset(&toast);
    s.box.reset(box);
    toast.setActive(false);
    hideBox();
    applyTheme();
    ensureFrameCallback();
}

// With nothing built the theme is merely stored, and the next scene build resets it, so call this
// after instantiateForNewScene().
void MessageControl::setTheme(const DialogTheme& theme) {
    state().theme = theme;
    applyTheme();
}

// Refers to the stored theme itself, so a later setTheme() or scene build shows through it.
const DialogTheme& MessageControl::theme() {
    return state().theme;
}

// Errors from the scene build are not caught here; the caller has to handle a GameError.
void MessageControl::startMainScene() {
    state().isShow = false;
    instantiateForNewScene(TScenes::ScenarioScene);
}

MessageControlPresenters& MessageControl::presenters() {
    return state().presenters;
}

bool MessageControl::isToastShowing() {
    return state().isShow;
}

// Not clamped: after the hold it can be slightly below zero, by what the last frame overshot.
double MessageControl::toastStillTime() {
    return state().stillTime;
}

// Stays at DURATION during the hold and reaches 0 when the fade ends or the toast is hidden.
double MessageControl::toastFadeTimeLeft() {
    return state().currentShowTime;
}

Element* MessageControl::toastElement() {
    return liveToast();
}

// A result means the box is built, not that it is visible: a closed box is only inactive.
Element* MessageControl::dialogBoxElement() {
    return liveBox();
}

// Closing the dialog does not remove the gold element; the next setPicture() or dispose() does, so
// a result here does not prove that a dialog is open.
Element* MessageControl::goldPictureElement() {
    Element* gold = state().gold.get();
    return gold != nullptr && !gold->isDestroyed() ? gold : nullptr;
}

}  // namespace inkvale
