// Where the variants of our own implementation library are built, beside the test program.
#pragma once

#include <string>

namespace qp2dtest {

// "v1", "v2", "v9", "noversion", "nooptional", "noexa", "nomove", "noinitclose", "misbehave".
inline std::string zeqCommonFixture(const std::string& variant) {
  return std::string(QP2D_BINARY_DIR) + "/adsdk_fixtures/" + variant + "/libZeqCommon.so";
}

}  // namespace qp2dtest
