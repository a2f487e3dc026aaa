// The status-bar panel in which the remote engine shows that a service request is running, and the bar
// that owns it: one pair per process, set by the main window (a program without windows sets none). The
// engine writes "1" in the panel before a request and clears it afterwards, on the main thread only, and
// has the bar repainted after each change so that the mark shows while the thread waits for the service.
#pragma once

#include <string>

namespace kel {

class IPanneauStatutServeur {
public:
  virtual ~IPanneauStatutServeur() = default;
  virtual void EcrireTexte(const std::string& Texte) = 0;
};

class IBarreStatutServeur {
public:
  virtual ~IBarreStatutServeur() = default;
  virtual void Repeindre() = 0;
};

// Null for either removes the pair's use: the engine writes only when both are set.
void DefinirStatutServeur(IPanneauStatutServeur* Panneau, IBarreStatutServeur* Barre);
IPanneauStatutServeur* PanneauStatutServeur();
IBarreStatutServeur* BarreStatutServeur();

// While an object lives, the panel shows "1" (main thread, both set); it is cleared when the object goes. The
// engine makes one around each request it sends to the service.
class TActiviteServeur {
public:
  TActiviteServeur();
  ~TActiviteServeur();
  TActiviteServeur(const TActiviteServeur&) = delete;
  TActiviteServeur& operator=(const TActiviteServeur&) = delete;

private:
  bool FPrincipal = false;
  bool FAffiche = false;
};

}  // namespace kel
