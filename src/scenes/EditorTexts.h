#pragma once
// Every text of the level list and the level editor, in one place.
#include <string>

namespace EditorTexts {
inline const std::string CREATE = "Create";
inline const std::string LIST_TITLE = "My Levels";
inline const std::string NO_LEVELS = "No levels yet: press New to make one";
inline const std::string NEW = "New";
inline const std::string OPEN = "Open";
inline const std::string COPY = "Copy";
inline const std::string DELETE = "Delete";
inline const std::string IMPORT = "Import";
inline const std::string BACK = "Back";
inline const std::string YES = "Yes";
inline const std::string NO = "No";
inline const std::string DELETE_QUESTION = "Delete this level?";
inline const std::string UNDO = "Undo";
inline const std::string REDO = "Redo";
inline const std::string MIRROR = "Mirror";
inline const std::string FILL = "Fill row";
inline const std::string ROWS_MORE = "Rows +";
inline const std::string ROWS_LESS = "Rows -";
inline const std::string SAVE = "Save";
inline const std::string PLAY = "Play";
inline const std::string CHECK = "Check";
inline const std::string EXPORT = "Export";
inline const std::string USE = "Use";
inline const std::string SHOTS = "Shots";
inline const std::string SQUIRRELS = "Squirrels";
inline const std::string STARS = "Stars";
inline const std::string SAVED = "Saved";
inline const std::string NOT_SAVED = "Not saved: ";
inline const std::string EXPORTED = "Exported to ";
inline const std::string IMPORTED = "Imported: ";
inline const std::string DOWNLOADED = "Downloaded ";
inline const std::string NOT_DOWNLOADED = "The browser did not take the download";
inline const std::string IMPORT_FAILED = "The browser could not open its file chooser";
inline const std::string IMPORT_NONE = "Put .level files in the import folder: ";
inline const std::string REFUSED = "Refused ";
inline const std::string CANNOT_OPEN = "Cannot open the level: ";
inline const std::string CHECKING = "Checking...";
inline const std::string CHECK_STALE = "The level changed while it was checked: check it again";
inline const std::string UNWINNABLE = "Unwinnable: the clean player never wins";
inline const std::string READY = "Ready to play";
inline const std::string FILL_ON = "Fill: tap a row";
}  // namespace EditorTexts
