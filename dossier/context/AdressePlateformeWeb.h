// The address of the suite's web platform, served from the host of the remote accounting service: taken
// from the "/URLIPRAXOVA" parameter when given, else from the accounting-service address the commons are
// configured with (an "http://" or "https://" address with a "/comptabilite/" path); and whether a firm
// works with the client-file component.
//
// An address outside the accounting pool (no "/comptabilite/") raises EGestion "L'url indiqué n'appartient
// pas au pool d'application de la Comptabilite."; without "/URLIPRAXOVA", commons that are not served by
// the accounting service raise EKELException. Main thread (CabinetAvecClientQuib reads the commons).
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// The connection settings of a web-platform HTTP client.
struct TParametresServeurWeb {
  std::string Header;
  bool ModeHttps = false;
  int32_t Port = 0;  // the client's default until set
  std::string Server;
};

// The host (with its port) of a scheme-less address of the accounting pool.
std::string PoolApplicationComptabilite(const std::string& URL);
// The platform address without scheme (host + "/iPraxova/", or the parameter's value with a final "/").
std::string AdressePlateformeWeb();
// The same with its scheme.
std::string URLPlateformeWeb();
// Header, HTTPS mode, port (443 for https without port; an http address without port keeps the client's)
// and server of a client.
void ParametrerServeurWeb(TParametresServeurWeb& Client);
// The firm (the open one when CodeCab is empty or its own code) has CAB_QUIB_CLIENT "O" and the
// client-component server is configured; always false in company-access mode.
bool CabinetAvecClientQuib(const std::string& CodeCab);

}  // namespace kel
