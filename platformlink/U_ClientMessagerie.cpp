// The suite's mail program link and the default mail client (see the header).
#include "platformlink/U_ClientMessagerie.h"

#include <cstdio>
#include <memory>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// The desktop's handler of mailto addresses ("thunderbird.desktop"), empty when none or no xdg-mime.
std::string AssociationMailtoBureau() {
  // The command's standard error is discarded, so a missing tool yields empty output instead of
  // noise on the console, and the caller then falls back to the registry.
  std::string sortie;
  std::unique_ptr<FILE, int (*)(FILE*)> f(::popen("xdg-mime query default x-scheme-handler/mailto 2>/dev/null", "r"),
                                          ::pclose);
  // popen itself failed; the smart pointer does not call pclose on a null handle.
  if (!f) return sortie;
  char tampon[256];
  size_t lus;
  while ((lus = std::fread(tampon, 1, sizeof tampon, f.get())) > 0) sortie.append(tampon, lus);
  // The tool ends its answer with a newline; without the trim, a blank answer would not count as
  // empty in ClientMessagerieParDefaut.
  return Trim(sortie);
}

// The suite's mail program is not part of this system.
bool EstClientMessagerieLumo(const std::string&) { return false; }

constexpr const char* kCleClientsMail = "SOFTWARE\\Clients\\Mail";

}  // namespace

std::string ClientMessagerieParDefaut() {
  std::string nom = AssociationMailtoBureau();
  if (nom.empty()) {
    nom = KELRegistre::Lire(HKEY_CURRENT_USER, kCleClientsMail, "");
    if (nom.empty()) nom = KELRegistre::Lire(HKEY_LOCAL_MACHINE, kCleClientsMail, "");
  }
  KELLog::Ecrire("MessagerieParDefaut = \"" + nom + "\"");
  return nom;
}

TClientMessagerieLumo::TClientMessagerieLumo() {
  // Each construction repeats the default client lookup, which starts a process and writes a trace
  // line.
  FInstalle = EstClientMessagerieLumo(ClientMessagerieParDefaut());
}

void TClientMessagerieLumo::SetDestinataire(const std::string& Valeur) {
  // A second call replaces the recipients instead of adding to them.
  FLstDestinataire.clear();
  std::string reste = StringReplace(Valeur, ";", ",", rfReplaceAll);
  while (!reste.empty()) {
    // The loop ends because the extraction takes each part off reste. Blank parts are dropped: "a;
    // ;b,c" becomes "a, ,b,c" and leaves a, b and c.
    const std::string adresse = Trim(KELChaine::ExtraireEltSyntaxical(reste, ','));
    if (!adresse.empty()) FLstDestinataire.push_back(adresse);
  }
}

bool TClientMessagerieLumo::Envoyer() {
  try {
    // Thrown and caught within the method, so the caller sees the warning box and a false result,
    // never this exception.
    if (!FInstalle) throw EGestionErreurClientMessagerieLumo("Le client de messagerie n'est pas installé !");
  } catch (const EGestionErreurClientMessagerieLumo& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    return false;
  }
  // An installed mail program would be driven here; none exists on this system.
  return false;
}

bool ClientMessagerieLumoParDefaut() {
  // The check is run for the trace; the returned value does not depend on it.
  const bool r = EstClientMessagerieLumo(ClientMessagerieParDefaut());
  KELLog::Ecrire("ClientMessagerieLumoParDefaut = \"" + KELValSQLJet::Instance().Booleen(r) + "\"");
  return false;
}

bool ClientMessagerieLumoInstalle() {
  const bool r = TClientMessagerieLumo().Installe();
  KELLog::Ecrire("ClientMessagerieLumoInstalle = \"" + KELValSQLJet::Instance().Booleen(r) + "\"");
  return false;
}

bool EnvoyerMailClientMessagerieLumo(const std::string& Destinataires, const std::string& Sujet,
                                     const std::string& Corps, const TStringList& ListeFichiers) {
  // The message lives only for this call: everything is set before Envoyer, and nothing is kept
  // after a failure.
  TClientMessagerieLumo client;
  client.SetDestinataire(Destinataires);
  client.SetSujet(Sujet);
  client.SetCorps(Corps);
  for (const std::string& f : ListeFichiers) client.FichierJoint().push_back(Trim(f));
  return client.Envoyer();
}

}  // namespace kel
