// The service clients' waits shortened for the life of the object: the time-outs the retry policy steps
// through and the unattended pause of the connection-problem dialog both on the scale Echelle (0.01: the 10 s
// step waits 100 ms, the 5 s pause 50 ms), so that a run spending all its attempts on a server that stops
// answering ends in a second. The real waits come back when it goes.
#pragma once

#include <algorithm>
#include <cmath>

#include "data/remote/web/EchelleDelais.h"
#include "ui/TFormErreurServeur.h"

namespace kel {

class TEchelleDelaisTest {
public:
  explicit TEchelleDelaisTest(double Echelle) {
    EchelleDelais::Definir(Echelle);
    TFormErreurServeur::DefinirDureeTic(std::max(1, static_cast<int>(std::lround(1000 * Echelle))));
  }
  ~TEchelleDelaisTest() {
    EchelleDelais::Definir(1.0);
    TFormErreurServeur::DefinirDureeTic(1000);
  }
  TEchelleDelaisTest(const TEchelleDelaisTest&) = delete;
  TEchelleDelaisTest& operator=(const TEchelleDelaisTest&) = delete;
};

}  // namespace kel
