#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The picture's options as Kelvra's modern block writes them into the picture's style
// (toStyle), and read back: "border:L solid" the border; margin-left and -right of one length the
// horizontal spacing, margin-top and -bottom the vertical; float:left or right the
// alignment LEFT or RIGHT, vertical-align's top, text-top, middle, baseline and bottom
// TOP, TEXTTOP, MIDDLE, BASELINE and BOTTOM (any other value as written);
// "max-width:100%;height:auto" that the map scales with the picture. The rules stand in
// that order, each at most once, split at each ";" that a rule's name follows (a typed
// length may hold a ";" of its own). A length "Npx" of a whole number reads as "N".
//
// A style in any other form, also one that Kelvra would write otherwise (a length "5"
// without its "px", "vertical-align:TOP"), is not Kelvra's, and nothing of it is taken. A style
// that begins with Kelvra's rules and goes on with rules of the page's own (as the modern block
// writes a picture's style of its own after Kelvra's) gives Kelvra's and the rest.
struct PictureStyle
{
    QString border;
    QString hSpace;
    QString vSpace;
    QString align;
    bool scales = false;

    // The style: the border as "border:L solid", each spacing as its two margins, LEFT and
    // RIGHT as a float, the other alignments as vertical-align (ABSMIDDLE as middle,
    // ABSBOTTOM as bottom, TEXTTOP as text-top, any other in lower case), the scaling as
    // "max-width:100%;height:auto"; a whole number counts in pixels, any other length is
    // written as typed.
    QString toStyle() const;
    static std::optional<PictureStyle> fromStyle(QStringView style);

    struct Leading;
    // Kelvra's rules at the style's start and what follows them (after the ";" between);
    // none where the style does not begin with one of Kelvra's rules. Without scales, the
    // scaling rules are not Kelvra's (a modern block whose script does not scale).
    static std::optional<Leading> leading(QStringView style, bool scales = true);
};

struct PictureStyle::Leading
{
    PictureStyle options;
    QString rest;
};
