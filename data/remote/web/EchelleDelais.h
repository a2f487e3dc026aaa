// The scale of the time the accounting service's clients actually wait on a server: the time-outs their
// retry policy steps through (10, 30, 60 and 90 s) and the engine's opening time-out reach the transports
// through it (gRPC connection waits and deadlines, HTTP connection and read time-outs). The policy itself
// keeps reasoning in those values; only the waits are scaled.
//
// 1 (the real waits) in every program. Tests of a server that stops answering shorten it so that a run
// spending all its attempts ends in milliseconds; it is no setting: only code sets it. Any thread.
#pragma once

namespace kel {

class EchelleDelais {
public:
  // Ms on the scale, at least 1 ms when Ms is positive; Ms itself (0 or negative: no time-out) otherwise.
  static int Appliquer(int Ms);
  static double Valeur();
  // Values of 0 or below, and above 1, restore the real waits.
  static void Definir(double Echelle);
};

}  // namespace kel
