#pragma once
// The spacing of every screen, in one place: screens lay themselves out with these names and
// never with number literals. Colours and type sizes are in assets/theme.qss.
namespace kit::metrics {

inline constexpr int kScreenMargin = 16;  // between a screen's edge and its content
inline constexpr int kGap = 12;           // between cards and the blocks of a screen
inline constexpr int kRowGap = 10;        // between the rows of a list
inline constexpr int kCardPadding = 14;   // inside a card or a row
inline constexpr int kPopupMargin = 20;   // between the screen's edge and a pop-up
inline constexpr int kPopupPadding = 18;  // inside a pop-up
inline constexpr int kFieldGap = 6;       // between a caption and its field, and field to field
inline constexpr int kInlineGap = 8;      // between controls side by side
inline constexpr int kTightGap = 4;       // between a figure and its unit
inline constexpr int kHeaderPadding = 8;  // inside a header bar

inline constexpr int kTouchTarget = 44;  // the least height and width of anything tapped
inline constexpr int kButtonHeight = 48;
inline constexpr int kIconSide = 24;         // a picture on a button
inline constexpr int kBigIconSide = 30;      // the picker's arrows
inline constexpr int kTypePictureSide = 48;  // a record's picture in its row
inline constexpr int kBarHeight = 10;        // a reminder's progress bar
inline constexpr int kLogoSide = 36;

inline constexpr int kTitleLines = 2;    // a row's title stops here with an ellipsis
inline constexpr int kNoteLines = 3;     // a row's note likewise
inline constexpr int kNameLength = 200;  // the most characters a name input takes

}  // namespace kit::metrics
