// The link with the suite's mail program and the detection of the workstation's default mail client.
//
// The suite's mail program is never found on this system: its check answers no, TClientMessagerieLumo is
// never installed and every sending through it shows "Le client de messagerie n'est pas installé !" and
// fails, so the callers take the desktop mail client. The default mail client is the desktop's mailto
// association (xdg-mime, in place of the user's choice of the registry), else the default value of
// "SOFTWARE\Clients\Mail" of the current user's settings, then of the machine's (KELRegistre).
//
// Main thread only (the warning is a message box).
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// The name the suite's mail client registers as the default mail client.
inline constexpr const char* NomClientMessagerieLumo = "Client Mel Lumo";

// The error of the availability check.
KEL_CLASSE_EXCEPTION(EGestionErreurClientMessagerieLumo, Exception);

// The name of the workstation's default mail client, possibly empty; traced as "MessagerieParDefaut = ".
std::string ClientMessagerieParDefaut();

class TClientMessagerieLumo {
public:
  TClientMessagerieLumo();

  bool Installe() const { return FInstalle; }
  // Every ";" taken as ","; the recipients are the comma-separated parts.
  void SetDestinataire(const std::string& Valeur);
  void SetSujet(const std::string& Valeur) { FSujet = Valeur; }
  void SetCorps(const std::string& Valeur) { FCorps = Valeur; }
  TStringList& FichierJoint() { return FFichierJoint; }
  const TStringList& LstDestinataire() const { return FLstDestinataire; }

  // False when the mail program is not available (always here), after the warning.
  bool Envoyer();

private:
  TStringList FFichierJoint;
  TStringList FLstDestinataire;
  bool FInstalle = false;
  // The mail program's version, path and login, which only an installed program would fill.
  [[maybe_unused]] bool FVersionSQL = true;
  [[maybe_unused]] std::string FCheminProg, FUser, FPass, FServeur, FBase;
  std::string FSujet, FCorps;
};

// Whether the suite's mail client is the default one (never here); traced with "FALSE".
bool ClientMessagerieLumoParDefaut();
// Whether the suite's mail client is installed (never here); traced with "FALSE".
bool ClientMessagerieLumoInstalle();
// Sends through the suite's mail program: the warning and false here.
bool EnvoyerMailClientMessagerieLumo(const std::string& Destinataires, const std::string& Sujet,
                                     const std::string& Corps, const TStringList& ListeFichiers);

}  // namespace kel
