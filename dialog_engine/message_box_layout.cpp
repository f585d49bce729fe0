#include "dialog_engine/message_box_layout.h"

#include <algorithm>

namespace pondlet {

namespace {

// Dialog units (2 pixels each way).
constexpr int kMargin = 10;
constexpr int kGap = 8;         // between the picture and the text
constexpr int kLineHeight = 9;  // a static text of 8 units and a pixel of air each side
constexpr int kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 8;
constexpr int kTextToButtons = 10;
constexpr int kMinTextWidth = 80;

int PixelsToUnitsX(int px) { return (px + 1) / 2; }

// The bytes of the UTF-8 character that starts at i.
size_t CharLength(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(n, s.size() - i);
}

// Static texts show '&' only when it is doubled.
std::string Escaped(const std::string& line) {
    std::string out;
    for (char c : line) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

void WrapParagraph(std::string_view para, int maxWidth, const TextWidth& width,
                   std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        if (para[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = para.find(' ', i);
        if (end == std::string_view::npos) end = para.size();
        std::string word(para.substr(i, end - i));
        i = end;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (width(joined) <= maxWidth) {
            line = joined;
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
        // A word wider than a whole line goes in pieces.
        while (width(word) > maxWidth) {
            size_t cut = 0;
            while (cut < word.size()) {
                const size_t next = cut + CharLength(word, cut);
                if (cut > 0 && width(word.substr(0, next)) > maxWidth) break;
                cut = next;
            }
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    if (!line.empty() || out.empty()) out.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth, const TextWidth& width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        std::vector<std::string> part;
        WrapParagraph(para, maxWidth, width, part);
        lines.insert(lines.end(), part.begin(), part.end());
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

MessageBoxLayout LayOutMessageBox(std::string_view text, std::string_view caption,
                                  MessageBoxButtons buttons, const TextWidth& width, Size client) {
    MessageBoxLayout box;
    DialogTemplate& d = box.Dialog;
    d.Caption = std::string(caption);

    const std::vector<std::string> lines = WrapText(text, kMessageBoxTextWidth, width);
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, width(l));
    // A few pixels to spare, so that the dialog's font check always finds room.
    const int textWidth = std::max(kMinTextWidth, PixelsToUnitsX(widest + 4));
    const int picture = PixelsToUnitsX(kMessageBoxPictureSize);
    const int textLeft = kMargin + picture + kGap;
    const int textHeight = static_cast<int>(lines.size()) * kLineHeight;
    // The text sits level with the picture's middle when it is shorter.
    const int bodyHeight = std::max(picture, textHeight);
    const int textTop = kMargin + (bodyHeight - textHeight) / 2;

    const bool yesNo = buttons != MessageBoxButtons::Ok;
    const bool noFirst = buttons == MessageBoxButtons::YesNoDefaultNo;
    const int buttonCount = yesNo ? 2 : 1;
    const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
    d.Width = std::max(textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin);
    const int buttonsTop = kMargin + bodyHeight + kTextToButtons;
    d.Height = buttonsTop + kButtonHeight + kMargin;

    for (size_t i = 0; i < lines.size(); ++i) {
        DialogControl c;
        c.Kind = ControlKind::Static;
        c.Text = Escaped(lines[i]);
        c.X = textLeft;
        c.Y = textTop + static_cast<int>(i) * kLineHeight;
        c.Width = textWidth;
        c.Height = 8;
        c.Group = true;
        d.Controls.push_back(c);
    }
    // Purla's face beside the text.
    DialogControl face;
    face.Kind = ControlKind::Picture;
    face.X = kMargin;
    face.Y = kMargin + (bodyHeight - picture) / 2;
    face.Width = face.Height = picture;
    d.Controls.push_back(face);
    int x = (d.Width - buttonsWidth) / 2;
    auto addButton = [&](int id, const char* label, bool first, bool focused) {
        DialogControl c;
        c.Kind = ControlKind::PushButton;
        c.Id = id;
        c.Text = label;
        c.X = x;
        c.Y = buttonsTop;
        c.Width = kButtonWidth;
        c.Height = kButtonHeight;
        c.TabStop = true;
        c.Group = first;  // one group: the arrows move between the buttons
        c.DefaultButton = focused;
        c.FirstFocus = focused && !first;
        d.Controls.push_back(c);
        x += kButtonWidth + kButtonGap;
    };
    // Yes and OK close the dialog as its OK, No as its Cancel.
    if (yesNo) {
        addButton(kDialogOk, "&Yes", true, !noFirst);
        addButton(kDialogCancel, "&No", false, noFirst);
    } else {
        addButton(kDialogOk, "OK", true, true);
    }

    box.Picture = PixelRect{DialogUnitsToPixelsX(kMargin),
                            DialogUnitsToPixelsY(kMargin + (bodyHeight - picture) / 2),
                            kMessageBoxPictureSize, kMessageBoxPictureSize};
    // Centred over the client area (the platform keeps it on the screen).
    d.X = (client.Width - DialogUnitsToPixelsX(d.Width)) / 2 / (kDialogBaseUnitX / 4);
    d.Y = (client.Height - DialogUnitsToPixelsY(d.Height)) / 2 / (kDialogBaseUnitY / 8);
    return box;
}

int MessageBoxAnswer(MessageBoxButtons buttons, int dialogResult) {
    if (buttons == MessageBoxButtons::Ok) return kIdOk;
    return dialogResult == kDialogOk ? kIdYes : kIdNo;
}

}  // namespace pondlet
