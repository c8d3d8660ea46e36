#include "engine/input/a_inputserver.h"

#include "engine/kernel/a_application.h"

aInputServer::aInputServer() {
  if (aApplication::lpSingleton) aApplication::lpSingleton->setInputServer(this);
}

aInputServer::~aInputServer() {
  if (aApplication::lpSingleton && aApplication::lpSingleton->getInputServer() == this)
    aApplication::lpSingleton->setInputServer(nullptr);
}
