"""The rewarded-video offers: the course scene's prompt at two shots left with its confirmation,
and the store's video button with its confirmation. Each scene gets one Ad_Test; the offer
buttons carry Video_Ad_Button_Blink on their parent, so a hidden button still has a component
that shows it again when a video is ready."""
from ui import WHITE, button, image, label, panel_card, rect

GREEN = (0.18, 0.68, 0.36, 1)
GREY = (0.45, 0.5, 0.56, 1)
GOLD = (0.95, 0.7, 0.15, 1)
HINT = (0.35, 0.4, 0.46, 1)
# The pulse of an offer button: 12 % larger every 0.5 s, eased.
BLINK = {"Max_Scale": 1.12, "Interval": 0.5, "Speed": 5.0}


def _hidden(panel):
    panel.data["active"] = False
    return panel


def _confirmation(canvas, name, title, text, offer, operation):
    panel, card, _ = panel_card(canvas, name, name + " Title", title, size=(600, 380))
    label(card, name + " Text", text, font_size=30, color=HINT, position=(0, 20), size=(540, 70))
    button(card, name + "_OK", "OK", offer, "Ad_Test", operation, color=GREEN, anchor=(0.5, 0), pivot=(0.5, 0),
           position=(0, 36), size=(240, 80))
    return _hidden(panel)


def _no_reward_line(canvas):
    """The short line that says a video closed early, skipped or failed gave nothing: high on the
    screen, above the ball and clear of the controls, taking no touches."""
    line = image(canvas, "No_Reward_Line", sprite="ui_button", color=(0.05, 0.1, 0.14, 0.8), raycast=False,
                 anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -120), size=(760, 64))
    label(line, "T_No_Reward", "The video did not finish: no reward this time.", font_size=28, color=WHITE,
          stretch=True)
    return _hidden(line)


def add_course_offer(scene, canvas):
    """The prompt and its confirmation on the course canvas, and the Ad_Test they belong to. The
    prompt's card sits high on a lightly dimmed screen: the ball rests below the middle of the
    view, where the shot just went, and stays in sight."""
    offer = scene.obj("Video_Ad_Object", tag="Video_Ad_Object")
    prompt, card, _ = panel_card(canvas, "Video_Prompt", "T_Video_Prompt", "Two shots left!", size=(640, 280),
                                 anchor=(0.5, 1), position=(0, -96), dim=0.2)
    label(card, "T_Video_Offer", "Watch a video for 3 extra shots?", font_size=30, color=HINT, position=(0, 4),
          size=(580, 50))
    slot = rect(card.child("Watch Slot"), anchor=(0.5, 0), pivot=(0.5, 0), position=(-140, 30), size=(250, 84))
    watch = button(slot, "Button_Watch_Video", "Watch", offer, "Ad_Test", "Show_Ad_For_Shots", color=GOLD,
                   size=(250, 84))
    slot.add("Video_Ad_Button_Blink", AT=offer, Button_Ad=watch, **BLINK)
    button(card, "Button_Close_Prompt", "No thanks", offer, "Ad_Test", "Hide_Ad_Prompte", color=GREY,
           anchor=(0.5, 0), pivot=(0.5, 0), position=(140, 30), size=(250, 84))
    _hidden(prompt)
    shots = _confirmation(canvas, "Panel_Success_Shots", "3 extra shots!", "Thanks for watching.", offer,
                          "Hide_Shots_Panel")
    offer.add("Ad_Test", Video_Prompt=prompt, Panel_Success_Shots=shots, No_Reward_Line=_no_reward_line(canvas))
    return offer


def add_store_offer(scene, canvas):
    """The store's video button for 200 credits, its confirmation, and their Ad_Test."""
    offer = scene.obj("Video_Ad_Object")
    slot = rect(canvas.child("Video Slot"), anchor=(0, 0), pivot=(0, 0), position=(28, 30), size=(320, 84))
    video = button(slot, "Button_Video_Credits", "Free 200 Credits", offer, "Ad_Test", "Show_Ad_For_Credits",
                   color=GOLD, font_size=30, size=(320, 84))
    slot.add("Video_Ad_Button_Blink", AT=offer, Button_Ad=video, **BLINK)
    credits = _confirmation(canvas, "Panel_Success_Credits", "+200 Credits!", "Thanks for watching.", offer,
                            "Hide_Credits_Panel")
    offer.add("Ad_Test", Panel_Success_Credits=credits, InStore=True, No_Reward_Line=_no_reward_line(canvas))
    return offer
