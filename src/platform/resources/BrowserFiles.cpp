/*
 * Passes files between the game and the browser page through small JavaScript functions; without
 * Emscripten, stubs answer no. A download is handed over within the call, but a pick is
 * asynchronous. Choose opens the chooser and returns, the change handler later leaves a result in
 * Module.bubblegroveChosen, and TakeChosen asks for its sizes, allocates the strings and has them
 * filled. That slot holds one result, so a later pick replaces one not yet taken.
 */
#include "platform/resources/BrowserFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// A Blob of the bytes and a click on a link that downloads it; the link and the Blob's address
// go away once the browser has taken it.
EM_JS(int, bubblegrove_download, (const char* name, const char* bytes, int size), {
    try {
        // slice() copies the bytes out of the program's memory, so the Blob stays whole after the
        // caller frees or changes `contents`.
        const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {
            type:
                "text/plain"
        });
        const url = URL.createObjectURL(blob);
        const link = document.createElement("a");
        link.href = url;
        link.download = UTF8ToString(name);
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The browser may still be reading from the address after click() returns, so it stays
        // valid for a minute.
        setTimeout(
            function() { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        console.log("Download failed: " + e);
        return 0;
    }
});

// One hidden file input; the file picked is read into Module.bubblegroveChosen, where the game
// takes it on a later frame. A file over the bound is not read at all.
EM_JS(int, bubblegrove_choose, (const char* accept, double maxBytes), {
    try {
        // The input is looked up by id and reused, so repeated calls do not pile up elements in
        // the page.
        let input = document.getElementById("bubblegrove-file-chooser");
        if (!input) {
            input = document.createElement("input");
            input.id = "bubblegrove-file-chooser";
            input.type = "file";
            input.style.display = "none";
            document.body.appendChild(input);
        }
        input.accept = UTF8ToString(accept);
        input.onchange = function() {
            const file = input.files && input.files[0];
            // Cleared after the file was taken from it: the change event would not fire if the
            // same file were picked again.
            input.value = "";
            if (!file) return;
            // Encoded here because the C++ side needs the length in bytes, which differs from the
            // string's length for names beyond ASCII.
            const name = new TextEncoder().encode(String(file.name).slice(0, 200));
            if (file.size > maxBytes) {
                Module["bubblegroveChosen"] = {name : name, error : "the file is too large for a level"};
                return;
            }
            file.arrayBuffer().then(
                function(buffer) {
                    const bytes = new Uint8Array(buffer);
                    Module["bubblegroveChosen"] =
                        bytes.length > maxBytes ? {name : name, error : "the file is too large for a level"}
                                                : {name : name, bytes : bytes};
                },
                function() {
                    Module["bubblegroveChosen"] = {name : name, error : "the file cannot be read"};
                });
        };
        input.click();
        // 1 means the chooser was asked for, not that a file was picked; after a cancel nothing
        // arrives.
        return 1;
    } catch (e) {
        console.log("File chooser failed: " + e);
        return 0;
    }
});

// -1 when nothing was chosen; otherwise the sizes of the name and the bytes, and whether it failed.
EM_JS(int, bubblegrove_chosen_sizes, (int* nameSize, int* byteSize), {
    const c = Module["bubblegroveChosen"];
    if (!c) return -1;
    HEAP32[nameSize >> 2] = c.name.length;
    HEAP32[byteSize >> 2] = c.bytes ? c.bytes.length : 0;
    return c.bytes ? 1 : 0;
});

// Empties the slot and copies the result out. `name` and `bytes` must have the sizes that
// bubblegrove_chosen_sizes just reported, since no length is checked here; the error is cut to
// `errorSize` and gets no terminator.
EM_JS(void, bubblegrove_chosen_take, (char* name, char* bytes, char* error, int errorSize), {
    const c = Module["bubblegroveChosen"];
    Module["bubblegroveChosen"] = null;
    if (!c) return;
    HEAPU8.set(c.name, name);
    if (c.bytes) HEAPU8.set(c.bytes, bytes);
    const e = new TextEncoder().encode(c.error || "").slice(0, errorSize);
    HEAPU8.set(e, error);
});

}  // namespace

bool BrowserFiles::Available() {
    return true;
}

bool BrowserFiles::Download(const std::string& fileName, std::string_view contents) {
    return bubblegrove_download(fileName.c_str(), contents.data(), static_cast<int>(contents.size())) != 0;
}

bool BrowserFiles::Choose(const std::string& accept, std::uintmax_t maxBytes) {
    return bubblegrove_choose(accept.c_str(), static_cast<double>(maxBytes)) != 0;
}

std::optional<BrowserFiles::Chosen> BrowserFiles::TakeChosen() {
    int nameSize = 0, byteSize = 0;
    // Both calls run without returning to the browser, so no change handler can swap the result
    // between measuring and copying. An empty file still counts as read, with 0 bytes.
    const int read = bubblegrove_chosen_sizes(&nameSize, &byteSize);
    if (read < 0) return std::nullopt;
    Chosen chosen;
    chosen.name.assign(static_cast<std::size_t>(nameSize), '\0');
    chosen.contents.assign(static_cast<std::size_t>(byteSize), '\0');
    std::string error(200, '\0');
    bubblegrove_chosen_take(chosen.name.data(), chosen.contents.data(), error.data(),
                            static_cast<int>(error.size()));
    // The buffer began as zeros, so the first one left marks the message's end; a message that
    // fills all 200 bytes has none.
    error.resize(error.find('\0') == std::string::npos ? error.size() : error.find('\0'));
    chosen.error = read ? "" : (error.empty() ? "the file cannot be read" : error);
    return chosen;
}
#else
bool BrowserFiles::Available() {
    return false;
}

bool BrowserFiles::Download(const std::string&, std::string_view) {
    return false;
}

bool BrowserFiles::Choose(const std::string&, std::uintmax_t) {
    return false;
}

std::optional<BrowserFiles::Chosen> BrowserFiles::TakeChosen() {
    return std::nullopt;
}
#endif

}  // namespace engine
