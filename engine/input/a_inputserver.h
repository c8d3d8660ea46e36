// The input server: DirectInput mouse and keyboard polled once per frame.
#pragma once

class aInputServer {
 public:
  aInputServer();
  ~aInputServer();
  aInputServer(const aInputServer&) = delete;
  aInputServer& operator=(const aInputServer&) = delete;
};
