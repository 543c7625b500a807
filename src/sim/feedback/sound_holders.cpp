/*
 * Registers the three clip holders with the engine, adding nothing more.
 */
#include "feedback/sound_holders.hpp"

KAVOX_REGISTER(SoundHolder) {}
KAVOX_REGISTER(SoundHolderFootstep) {}
KAVOX_REGISTER(SoundHolderVoice) {}
