#pragma once

namespace realtime {

// Result codes of the service's answers (0 is success).
namespace ErrorCode {
constexpr int OK = 0;
constexpr int OPERATION_FAILED = -1;
constexpr int GAME_DOES_NOT_EXIST = 32758;
constexpr int NO_MATCH_FOUND = 32760;
constexpr int GAME_CLOSED = 32764;
constexpr int GAME_FULL = 32765;
constexpr int GAME_ID_ALREADY_EXISTS = 32766;
// Codes of connection errors.
constexpr int CONNECTION_LOST = 1040;
constexpr int SERVER_UNREACHABLE = 1041;
}  // namespace ErrorCode

// Levels of the debug output: a client reports the lines at or below its level.
namespace DebugLevel {
constexpr int OFF = 0;
constexpr int ERRORS = 1;
constexpr int WARNINGS = 2;
constexpr int INFO = 3;
constexpr int ALL = 4;
}  // namespace DebugLevel

}  // namespace realtime
