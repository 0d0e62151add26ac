#pragma once
#include <QIcon>
#include <QString>
#include <array>

class QPushButton;

// The eight toolbar pictures: 1-7 for the buttons Back, Forward, Stop,
// Refresh, Home, Search and Print, 8 the Stop picture shown while the
// browser is busy. Each comes from the desktop's icon theme when it has one,
// otherwise from a small picture drawn here; the busy Stop picture is always
// drawn, so the two Stop pictures never look alike.
namespace ToolbarImages {
constexpr int kCount = 8;
// Picture 1 to 8; a null icon for any other number.
QIcon picture(int n);
// The drawn fallback of picture n, at the given size.
QPixmap drawn(int n, int size = 24);
// The icon-theme name tried for picture n (empty for the busy Stop picture).
QString themeName(int n);
// Picture n as a button shows it, enabled or disabled alike.
QIcon buttonIcon(int n);
// The pane's image list: the eight button pictures, made once per pane;
// element n - 1 holds picture n.
using ImageList = std::array<QIcon, kCount>;
ImageList imageList();
// Gives button i picture i + 1, letting pending events run before each.
void populateButtons(const std::array<QPushButton*, 7>& buttons, const ImageList& images);
}
