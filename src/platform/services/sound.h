#pragma once
// Sound playback by name: a desktop sound event for the known system sound
// names, otherwise a sound file. Playback never waits and never reports.

#include <string>
#include <vector>

constexpr unsigned SND_SYNC = 0, SND_ASYNC = 1, SND_NODEFAULT = 2, SND_FILENAME = 0x20000,
                   SND_ALIAS = 0x10000;
// Ours: a message beep, which sounds beside the sound playing instead of
// cutting it off as a new sound does.
constexpr unsigned SND_MESSAGEBEEP = 0x80000000u;

// The system sound a MessageBeep of this type plays (MB_ICONHAND and the
// others; anything else is the default beep).
const char* MessageBeepSound(unsigned type);

// True if the sound was started. A null name stops the sound playing.
bool PlaySoundA(const char* name, void* module, unsigned flags);

class ISoundService {
 public:
  virtual ~ISoundService() = default;
  // An empty name stops the sound playing.
  virtual bool Play(const std::string& name, unsigned flags) = 0;
};

// nullptr restores the real service; returns the previous override.
ISoundService* SetSoundService(ISoundService* service);

// Test double: records what was asked to play. Installs itself while it lives.
class SoundRecorder : public ISoundService {
 public:
  struct Entry {
    std::string Name;
    unsigned Flags;
    bool operator==(const Entry& o) const { return Name == o.Name && Flags == o.Flags; }
  };

  SoundRecorder();
  ~SoundRecorder() override;
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  bool Play(const std::string& name, unsigned flags) override;
  const std::vector<Entry>& Played() const { return played_; }
  void Clear() { played_.clear(); }
  // What Play returns.
  bool Result = true;

 private:
  ISoundService* previous_ = nullptr;
  std::vector<Entry> played_;
};
