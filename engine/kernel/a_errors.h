// Engine error codes: 32-bit values in the form of Windows result codes, the engine's own in the
// 0x8A76xxxx range. The graphics server throws them (as long) when its construction fails.
#pragma once

#include <cstdint>

const uint32_t AERR_NO_DIRECT3D = 0x8A760001u;
const uint32_t AERR_LOG_OPEN = 0x8A760002u;
const uint32_t AERR_DEVICE_CREATE = 0x8A760003u;
const uint32_t AERR_LOADING_FAILED = 0x8A76000Bu;
const uint32_t AERR_DRIVER_INTERNAL = 0x88760827u;  // D3DERR_DRIVERINTERNALERROR
const uint32_t AERR_FILE_NOT_FOUND = 0x80070002u;   // the system's file-not-found result
const uint32_t AERR_CRASH = 0x20EFu;
