/*
 * Loads a file into a sound-system sample shared through a counted Shared record; each record also
 * registers one sound-system user for as long as it lives.
 */
#include "engine/sound/a_soundsample.h"

#include "engine/file/a_filebuffer.h"
#include "engine/sound/a_soundsystem.h"
#include "engine/util/a_log.h"
#include "platform/fmod3.h"

aSoundSample::aSoundSample(const std::string& fileName) : m_shared(new Shared) {
  // Registered before the extension check, so even a record with no sample balances the removal in
  // its destructor.
  sound_addFmodUser();
  if (!sound_isKnownFile(fileName)) {
    writeLog("aSound. Unknown sound extension: %s", fileName.c_str());
    return;
  }
  // The sound system decodes its own copy, so the file image goes once loading is done.
  aFileBuffer file;
  file.load(fileName);
  m_shared->handle = FSOUND_Sample_Load(FSOUND_FREE, file.getData(), FSOUND_LOADMEMORY | FSOUND_HW2D, 0, file.getSize());
  if (!m_shared->handle) writeLog("aSound. Error loading sound: %s", fileName.c_str());
}

aSoundSample::aSoundSample(const aSoundSample& other) : m_shared(other.m_shared) {
  ++m_shared->users;
  sound_addFmodUser();
}

aSoundSample::~aSoundSample() {
  if (--m_shared->users == 0) {
    if (m_shared->handle) FSOUND_Sample_Free(m_shared->handle);
    delete m_shared;
  }
  // Removed only after the sample is freed, since removing the last user closes the sound system.
  sound_removeFmodUser();
}
