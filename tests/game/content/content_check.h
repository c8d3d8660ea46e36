// The content check: loads a data folder the way the game does, through the engine's own loaders,
// and lists every problem a player would meet: a file a list names that is missing or does not
// decode, a name of the names table missing from the data or of the wrong kind, a text key used
// but not defined, and every error line the loaders write.
#pragma once

#include <string>
#include <vector>

namespace qp2dtest {
class LogCapture;
}

namespace contentcheck {

// Runs every check on the data folder (ending in "/") and returns the problems, one line each. It
// needs an application with a graphics and an input server; the folder becomes the "data" assign,
// and the image cache makes its targets in it again. The log is cleared first and read at the end.
std::vector<std::string> checkContent(const std::string& dataFolder, qp2dtest::LogCapture& log);

}  // namespace contentcheck
