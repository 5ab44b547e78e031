// Popup frame shared by the menu popups.
#include "menus/screens/popup_frame.h"

#include "menus/screens/widgets.h"

using namespace menu_widgets;

// Builds the shell that the popup builders fill: an inactive panel with a box, a title and a
// message, returned as pointers so that callers can add their own widgets under root.
InfoPopup PopupFrame(engine::GameObject* canvas, const std::string& name, const std::string& title,
                     const std::string& message) {
    InfoPopup p;
    p.root = Panel(canvas, name);
    // Panel has already set a picture derived from the name; this replaces it, so popups with
    // different names share one backdrop.
    p.root->GetComponent<engine::Image>()->sprite = "ui/popup_dim";
    Picture(p.root, "Box", "ui/popup_box", {0, 0}, {760, 460});
    p.title = Label(p.root, "Title", title, {0, 170}, {700, 70}, 40);
    p.message = Label(p.root, "Message", message, {0, 40}, {680, 160}, 28);
    return p;
}
