/*
 * Loads the tool's shared-object modules from the program's own folder on demand and looks up
 * their entry points by name. Handles keeps one dlopen handle per module name for the whole run,
 * so a module that loaded is never opened twice, while a failed load leaves a null handle and is
 * tried again on the next call. RunDrawCommand and FinishModules go through the drawing module's
 * handle. ModuleSequencer makes the real sequencer from the synthesiser module on its first Open
 * and passes every later call on to it.
 */
#include "cli/CliModules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <map>

namespace {

std::map<std::string, void*>& Handles() {
    // A function-local static, made on first use; no handle in this file is ever closed, so
    // looked-up addresses stay valid until exit.
    static std::map<std::string, void*> handles;
    return handles;
}

}  // namespace

std::string ProgramFolder() {
    std::string path(4096, '\0');
    // readlink writes no terminating null and stops at the buffer's size; n is the byte count, so
    // the resize trims the padding: "/opt/r/bin/ruvenk-cli" gives "/opt/r/bin/".
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

void* FindModuleEntry(const char* name, const char* entry, std::string& error) {
    // A reference into the map, so a successful dlopen is stored for the next lookup; operator[]
    // puts a null handle in for a name not seen before.
    void*& handle = Handles()[name];
    if (handle == nullptr) {
        const std::string file = ProgramFolder() + name + ".so";
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            error = "cannot load " + file + ": " + (why != nullptr ? why : "unknown error");
            return nullptr;
        }
    }
    void* address = dlsym(handle, entry);
    if (address == nullptr) error = std::string("module ") + name + " has no " + entry;
    return address;
}

int RunDrawCommand(const char* command, const Args& args) {
    std::string error;
    auto* run = reinterpret_cast<DrawEntry*>(FindModuleEntry(DRAW_MODULE, DRAW_ENTRY, error));
    if (run == nullptr) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    return run(command, &args);
}

void FinishModules() {
    auto it = Handles().find(DRAW_MODULE);
    // A module never loaded, or whose load failed, is left alone: finishing must not load it just
    // to end it.
    if (it == Handles().end() || it->second == nullptr) return;
    if (void* finish = dlsym(it->second, DRAW_FINISH)) reinterpret_cast<DrawFinish*>(finish)();
}

SequencerStatus ModuleSequencer::Open(const std::string& path) {
    if (!real_) {
        std::string error;
        auto* make = reinterpret_cast<SynthEntry*>(FindModuleEntry(SYNTH_MODULE, SYNTH_ENTRY, error));
        // A missing module or entry comes back as an ERROR_SYNTH status carrying the loader's
        // message; real_ stays empty, so the next Open tries again.
        if (make == nullptr) return {FluidSequencer::ERROR_SYNTH, error};
        real_.reset(make(&options_));
    }
    return real_->Open(path);
}

SequencerStatus ModuleSequencer::Play() {
    if (!real_) return {FluidSequencer::ERROR_NOT_OPEN, "no file is open"};
    return real_->Play();
}
