/*
 * Plays sounds by name or by file through a libcanberra context when built with it, and otherwise
 * plays nothing. QtSoundService hands out one shared service. Its Play first cancels the sound on
 * the same id. It then tries a sound-theme event, which SoundThemeEvent finds in kEvents, and
 * after that a file path.
 */
#include "platform/qt/qt_sound.h"

#include <QFileInfo>

#include "platform/core/identity.h"
#include "platform/core/sysutils.h"

#ifdef QUORVEL_HAVE_CANBERRA
#include <canberra.h>
#include <dlfcn.h>
#endif

namespace {

// Pairs a system sound name with the desktop sound-theme event that is played for it.
struct EventName {
  const char* System;
  const char* Theme;
};

// SoundThemeEvent searches this in order, so the first match wins; two names share the bell event.
constexpr EventName kEvents[] = {
    {"Minimize", "window-minimized"},
    {"RestoreUp", "window-unminimized"},
    {"Maximize", "window-maximized"},
    {"RestoreDown", "window-unmaximized"},
    {"Close", "window-close"},
    {"Open", "window-new"},
    {"SystemDefault", "bell"},
    {".Default", "bell"},
    {"SystemAsterisk", "dialog-information"},
    {"SystemExclamation", "dialog-warning"},
    {"SystemHand", "dialog-error"},
    {"SystemQuestion", "dialog-question"},
    {"SystemStart", "desktop-login"},
    {"SystemExit", "desktop-logout"},
};

#ifdef QUORVEL_HAVE_CANBERRA

// Where no sound card exists, ALSA writes its configuration errors to stderr
// from inside libcanberra; a failed sound is not worth a word, so mute them.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Called from Context before the context is created, so the handler is in place before ALSA can
// report anything; without the library or the symbol, nothing changes.
void SilenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;  // stays loaded: the handler must outlive every sound
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(IgnoreAlsaError);
}

class CanberraSound : public ISoundService {
 public:
  ~CanberraSound() override {
    if (context_) ca_context_destroy(context_);
  }

  // An empty name returns true even without a context, since it only cancels. A name with no theme
  // event and no file behind it falls through both branches and returns false.
  bool Play(const std::string& name, unsigned flags) override {
    ca_context* context = Context();
    // Beeps and other sounds use separate ids, so cancelling one leaves the other playing.
    const uint32_t id = (flags & SND_MESSAGEBEEP) ? kBeepId : kSoundId;
    // One sound at a time: a new one cuts the one playing. A beep only cuts
    // the beep before it.
    if (context) ca_context_cancel(context, id);
    if (name.empty()) return true;
    if (!context) return false;

    // Unless SND_FILENAME is set, a known system name plays its theme event; an unknown name falls
    // through to the file check.
    if (!(flags & SND_FILENAME)) {
      std::string event = SoundThemeEvent(name);
      if (!event.empty())
        return ca_context_play(context, id, CA_PROP_EVENT_ID, event.c_str(),
                               CA_PROP_EVENT_DESCRIPTION, name.c_str(), nullptr) == CA_SUCCESS;
    }
    // SND_ALIAS keeps a name from being read as a path; the path is made absolute before it goes
    // to libcanberra.
    if (!(flags & SND_ALIAS) && QFileInfo(QString::fromStdString(name)).isFile()) {
      std::string path = QFileInfo(QString::fromStdString(name)).absoluteFilePath().toStdString();
      return ca_context_play(context, id, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr) ==
             CA_SUCCESS;
    }
    return false;
  }

 private:
  static constexpr uint32_t kSoundId = 1, kBeepId = 2;

  // Made on first use, once; a failure is remembered and never retried.
  ca_context* Context() {
    // After the first attempt this returns the remembered context, or null if that attempt failed.
    if (tried_) return context_;
    tried_ = true;
    SilenceAlsa();
    ca_context* context = nullptr;
    // On a failed create or open, context_ stays null, and tried_ keeps it null for good.
    if (ca_context_create(&context) != CA_SUCCESS) return nullptr;
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, ProgramIdentity().Title.c_str(),
                            nullptr);
    if (ca_context_open(context) != CA_SUCCESS) {
      ca_context_destroy(context);
      return nullptr;
    }
    context_ = context;
    return context_;
  }

  ca_context* context_ = nullptr;
  bool tried_ = false;
};

using RealSound = CanberraSound;

#else

// Only the empty name succeeds, as in CanberraSound, where it does nothing but cancel.
class SilentSound : public ISoundService {
 public:
  bool Play(const std::string& name, unsigned) override { return name.empty(); }
};

using RealSound = SilentSound;

#endif

}  // namespace

// Compares the name with each System entry through SameText and returns an empty string when none
// matches.
std::string SoundThemeEvent(const std::string& name) {
  for (const EventName& e : kEvents)
    if (SameText(name, e.System)) return e.Theme;
  return {};
}

// Created on the first call and shared by every caller after that.
ISoundService& QtSoundService() {
  static RealSound service;
  return service;
}
