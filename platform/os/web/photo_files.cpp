// The browser form: a page has no pictures folder of its own, so a photo is handed to the
// page, which offers it to the player as a download of NAME_N.png. The running number is
// counted per page (one per album and name), as the files of a session land side by side in
// the browser's downloads.
#include "platform/os/photo_files.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <map>
#include <mutex>

// A Blob of the bytes, an object URL for it and a click on a hidden link that downloads it;
// the URL is let go once the browser has taken the download. 0 when the page refused.
// The page's document is there on its own thread only: the photo is encoded on another one
// and offered through this one (offerDownload).
EM_JS(int, plimbo_offer_download, (const char* name, const char* type, const unsigned char* bytes, int size), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(type)});
        var url = URL.createObjectURL(blob);
        var a = document.createElement("a");
        a.href = url;
        a.download = UTF8ToString(name);
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 1500);
        return 1;
    } catch (e) {
        Module.printErr("error: engine: the page did not take the download of " + UTF8ToString(name) + ": " + e);
        return 0;
    }
});

namespace PhotoFiles {

namespace {
std::mutex g_offering;

int offerDownload(const char* name, const char* type, const unsigned char* bytes, int size) {
    if (emscripten_is_main_runtime_thread()) return plimbo_offer_download(name, type, bytes, size);
    return emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_IIIII, plimbo_offer_download, name, type, bytes, size);
}
std::map<std::string, int> g_numbers;  // album folder and name -> the last number offered

const char* typeOf(const std::string& ext) {
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    return "application/octet-stream";
}
}  // namespace

// Only a name for the albums: nothing is written under it.
std::string picturesFolder() { return "/photos"; }

Written writeNew(const std::string& folder, const std::string& name, const std::string& ext,
                 const std::vector<unsigned char>& bytes) {
    std::lock_guard<std::mutex> lock(g_offering);
    Written w;
    int n = g_numbers[folder + "/" + name] + 1;
    std::string file = name + "_" + std::to_string(n) + "." + ext;
    w.path = file;
    if (bytes.empty()) {
        w.error = "nothing to offer";
        return w;
    }
    if (!offerDownload(file.c_str(), typeOf(ext), bytes.data(), int(bytes.size()))) {
        w.error = "the page did not take the download";
        return w;
    }
    g_numbers[folder + "/" + name] = n;
    w.ok = true;
    return w;
}

void removeLeftovers(const std::string&) {}  // downloads leave no files behind

}  // namespace PhotoFiles
