// stub
#include "sounds.h"
namespace snd {
bool MakeSpeech(const std::string&, std::string*) { return true; }
void MakeEffects(const std::string&) {}
void MakeMusic(const std::string&) {}
}
