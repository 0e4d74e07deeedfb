#pragma once
// Every text of the level list and the level editor, in one place. They are marked for the
// catalogues here and translated where they are shown (Tr), so a change of language shows.
#include <string_view>

#include "platform/resources/Translation.h"

namespace EditorTexts {
using engine::TrNoop;
inline constexpr std::string_view CREATE = TrNoop("Create");
inline constexpr std::string_view LIST_TITLE = TrNoop("My Levels");
inline constexpr std::string_view NO_LEVELS = TrNoop("No levels yet: press New to make one");
inline constexpr std::string_view NEW = TrNoop("New");
inline constexpr std::string_view OPEN = TrNoop("Open");
inline constexpr std::string_view COPY = TrNoop("Copy");
inline constexpr std::string_view DELETE = TrNoop("Delete");
inline constexpr std::string_view IMPORT = TrNoop("Import");
inline constexpr std::string_view BACK = TrNoop("Back");
inline constexpr std::string_view YES = TrNoop("Yes");
inline constexpr std::string_view NO = TrNoop("No");
inline constexpr std::string_view DELETE_QUESTION = TrNoop("Delete this level?");
inline constexpr std::string_view UNDO = TrNoop("Undo");
inline constexpr std::string_view REDO = TrNoop("Redo");
inline constexpr std::string_view MIRROR = TrNoop("Mirror");
inline constexpr std::string_view FILL = TrNoop("Fill row");
inline constexpr std::string_view ROWS_MORE = TrNoop("Rows +");
inline constexpr std::string_view ROWS_LESS = TrNoop("Rows -");
inline constexpr std::string_view SAVE = TrNoop("Save");
inline constexpr std::string_view PLAY = TrNoop("Play");
inline constexpr std::string_view CHECK = TrNoop("Check");
inline constexpr std::string_view EXPORT = TrNoop("Export");
inline constexpr std::string_view USE = TrNoop("Use");
inline constexpr std::string_view SHOTS = TrNoop("Shots");
inline constexpr std::string_view SQUIRRELS = TrNoop("Squirrels");
/// The label under a star score's buttons; %s is the star's number.
inline constexpr std::string_view STAR_N = TrNoop("Star %s");
/// The table line: shots, squirrels to free and the three star scores.
inline constexpr std::string_view TABLE = TrNoop("Shots %s    Squirrels %s    Stars %s / %s / %s");
inline constexpr std::string_view SAVED = TrNoop("Saved");
inline constexpr std::string_view NOT_SAVED = TrNoop("Not saved: %s");
inline constexpr std::string_view EXPORTED = TrNoop("Exported to %s");
inline constexpr std::string_view IMPORTED = TrNoop("Imported: %s");
inline constexpr std::string_view DOWNLOADED = TrNoop("Downloaded %s");
inline constexpr std::string_view NOT_DOWNLOADED = TrNoop("The browser did not take the download");
inline constexpr std::string_view IMPORT_FAILED = TrNoop("The browser could not open its file chooser");
inline constexpr std::string_view IMPORT_NONE = TrNoop("Put .level files in the import folder: %s");
inline constexpr std::string_view REFUSED = TrNoop("Refused %s");
inline constexpr std::string_view CANNOT_OPEN = TrNoop("Cannot open the level: %s");
inline constexpr std::string_view CHECKING = TrNoop("Checking...");
inline constexpr std::string_view CHECK_STALE =
    TrNoop("The level changed while it was checked: check it again");
inline constexpr std::string_view UNWINNABLE = TrNoop("Unwinnable: the clean player never wins");
inline constexpr std::string_view READY = TrNoop("Ready to play");
inline constexpr std::string_view FILL_ON = TrNoop("Fill: tap a row - %s");
/// The check's players: the one who never misses, then the two who aim a little off.
inline constexpr std::string_view CLEAN_PLAYER = TrNoop("clean");
}  // namespace EditorTexts
