// The retry policy that both accounting-service clients (gRPC and JSON) follow after a failed exchange, as one
// decision without any I/O, so that the clients only apply it: close the application, retry silently, or show
// the connection-problem dialog and retry after it, and with which time-out.
//
// The steps: an open transaction block, or the dialog's attempt number beyond its maximum (not counted for a
// refused connection while an operator can answer the dialog), closes; a time-out of 10 s becomes 30 s
// silently; otherwise the dialog, the time-out becoming 90 s at the last attempt, and at the third 60 s from
// 30 s (90 s from any other).
//
// Without an operator the retries of one request are bounded: from the end of its first failed attempt, the
// waits (the retries made so far, each next one counted at its longest, the connection's wait and the
// answer's, and the dialog's unattended pauses) never exceed DureeMaximaleSansOperateurMs. The next attempt's
// time-out is cut to what is left, and the cycle closes once less than two minimal time-outs are left. A refused connection costs no
// wait: its attempts then take the dialog's pauses only. With an operator each retry is the operator's choice,
// and the steps are never cut.
#pragma once

#include <cstdint>

namespace kel {

// A failed attempt, as the policy sees it.
struct TEssaiEchoue {
  int Timeout = 0;            // ms, the time-out the attempt was made with
  int NbEssai = 1;            // the dialog's attempt number and limit
  int MaxEssais = 5;
  bool ConnexionRefusee = false;
  bool BlocTransactionnelActif = false;
  bool SansOperateur = true;
  int64_t EcouleMs = 0;       // what the retries took so far (from the end of the first failure), in real waits
};

struct TDecisionEssai {
  enum TAction { Fermer, ReessaiSilencieux, Dialogue };
  TAction Action = Fermer;
  int Timeout = 0;  // the next attempt's time-out (the failed one's when closing)
};

class TPolitiqueEssais {
public:
  static constexpr int TimeoutCourt = 10000;
  static constexpr int TimeoutNormal = 30000;
  static constexpr int TimeoutLong = 60000;
  static constexpr int TimeoutTresLong = 90000;
  static constexpr int TimeoutMinimal = 1000;
  // The unattended dialog's pause before it answers retry (five ticks of a second).
  static constexpr int PauseSansOperateurMs = 5000;
  // Five minutes: the longest a run without operator goes on retrying a request the service does not answer.
  static constexpr int64_t DureeMaximaleSansOperateurMs = 300000;

  static TDecisionEssai Decider(const TEssaiEchoue& Essai);
  // The longest an attempt made with Timeout waits for a peer that never answers: the connection, then the
  // answer.
  static int64_t AttenteMaximale(int Timeout) { return 2LL * Timeout; }
};

}  // namespace kel
