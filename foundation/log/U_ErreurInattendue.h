// The unexpected-error report, reduced to what this program can do on its own: the information alert that
// a background check raises. The full report is posted to the suite's web platform, a service this machine
// does not have; until it is reachable, an alert leaves its trace locally only: the message as one line of
// the report file (as the full report's context does) and a trace line saying that nothing was posted.
// Nothing here claims the report was sent.
//
// Guarantees: callable from any thread; a process-wide lock lets one alert be written at a time; never
// raises (a report file that cannot be written loses the line, as a failed post loses the report).
#pragma once

#include <string>

namespace kel {

class TErreurInattendue {
public:
  TErreurInattendue() = delete;

  // An information alert (a message without an exception).
  static void EnvoyerInformation(const std::string& Message);
};

}  // namespace kel
