// The company-access login (see the header).
#include "dossier/web/AccesEntreprise.h"

#include <nlohmann/json.hpp>

#include "data/remote/web/TWebPostService.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/KELNombres.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"

namespace kel {

namespace {

using json = nlohmann::json;

const char* const MessageLoginIncorrect = "Login ou mot de passe incorrect !";

// Only the ordinary space goes; tabs and other blanks stay. Working byte by byte keeps accented
// letters whole, since in UTF-8 a space byte is never part of a longer character.
std::string SansEspaces(const std::string& Texte) {
  std::string r;
  for (char c : Texte)
    if (c != ' ') r += c;
  return r;
}

// The one slot shared by the installer, the test for an installed window and the connection. Being
// a local static, it is built on first use, so a registration made during program start finds it
// ready.
TFenetreLoginAccesEntreprise& FenetreLogin() {
  static TFenetreLoginAccesEntreprise fenetre;
  return fenetre;
}

// A member of an object as text (a number in its JSON form), empty when absent.
std::string TexteMembreLogin(const json& Objet, const char* Nom) {
  // An answer that failed to parse is not an object either, so it yields an empty text here
  // instead of an exception.
  if (!Objet.is_object()) return {};
  auto it = Objet.find(Nom);
  if (it == Objet.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

// Spaces go before the capitals: "jean dupont" gives "JEANDUPONT".
std::string TAccesEntreprise::SaisieLogin(const std::string& Texte) { return UpperCase(SansEspaces(Texte)); }

std::string TAccesEntreprise::SaisieMotDePasse(const std::string& Texte) {
  // Spaces are removed before the cut, so they use up none of the allowed length.
  return utf8::Milieu(SansEspaces(Texte), 0, LongueurMaxMotDePasse);
}

void TAccesEntreprise::SetLogin(const std::string& Valeur) { FLogin = SaisieLogin(Valeur); }
void TAccesEntreprise::SetMotDePasse(const std::string& Valeur) { FMotDePasse = SaisieMotDePasse(Valeur); }

// Starts a dialog session. The flag makes AuthenticationLogin use the typed fields instead of the
// command line, and the full count of tries lets Echec offer another one.
void TAccesEntreprise::Afficher() {
  FFormAffiche = true;
  FLogin.clear();
  FMotDePasse.clear();
  FNbEssaisRestant = NbEssaisMaximum;
  // The OK button's own result, until the login sets the dialog's.
  FModalResult = mrCancel;
}

// An address that already carries a non-empty UUID comes back unchanged. Otherwise "srv/x" becomes
// "srv/x?UUID=7", and "srv/x?a=1" becomes "srv/x?a=1&UUID=7".
std::string TAccesEntreprise::AdresseAvecUUID(const std::string& Adresse, const std::string& UUID) {
  if (!LireParametreURL(Adresse, "UUID").empty()) return Adresse;
  return Adresse + (Adresse.find('?') != std::string::npos ? "&" : "?") + "UUID=" + UUID;
}

// Posts the credentials and returns the raw answer. A standard exception from the request is
// logged and gives an empty text, which AuthenticationLogin counts as a failed login.
std::string TAccesEntreprise::Envoyer() {
  TWebPostService web(true);
  TParametresServeurWeb parametres;
  // Filled beforehand so that the service's own port stands unless the settings change it.
  parametres.Port = web.Port();
  ParametrerServeurWeb(parametres);
  web.SetHeader(parametres.Header);
  web.SetModeHttps(parametres.ModeHttps);
  web.SetPort(parametres.Port);
  web.SetServer(parametres.Server);
  web.SetAction(Format("%s/api/v1/authentification", KELParametre::Lire("/CNX=")));
  json corps = json::object();
  corps["Identifiant"] = FLogin;
  corps["MotDePasse"] = FMotDePasse;
  // A login or password that is not UTF-8 (as a command line may give it) goes out with its bad bytes
  // replaced: the platform refuses it like any wrong password.
  web.SetBody(corps.dump(-1, ' ', false, json::error_handler_t::replace));
  web.SetMethode(TMethode::POST);
  try {
    web.Execute();
    return web.PostResult();
  } catch (const std::exception& e) {
    std::string raison = !web.KELError().empty() ? web.KELError() : std::string(e.what());
    // A development workstation's local platform may listen without the port the settings give.
    if (KELSysteme::EstEnvironnementDeveloppementActif() && LowerCase(web.Server()) == "localhost" &&
        !web.ModeHttps()) {
      // Kept for the warning below, because the retry overwrites the port.
      const int portInitial = web.Port();
      web.SetPort(0);
      try {
        web.Execute();
        return web.PostResult();
      } catch (const std::exception& e2) {
        raison = !web.KELError().empty() ? web.KELError() : std::string(e2.what());
        if (!KELParametre::Existe("/URLIPRAXOVA"))
          KelMessageDlg::Afficher(
              Format("La connexion n'a pas pu être établie. Cela peut être dû au fait que l'url d'i-Praxova ne "
                     "corresponde pas à %s ! Si c'est le cas, veuillez indiquer le paramètre \"%s\"",
                     web.Server() + ":" + std::to_string(portInitial), std::string("/URLIPRAXOVA")),
              mtWarning, mbOKSeul);
      }
    }
    // After a failed retry, the reason logged is the retry's, not the first attempt's.
    KELLog::Signaler(raison);
    return {};
  }
}

// Turns the answer into session state; nothing is stored unless it holds a UUID.
bool TAccesEntreprise::LireReponse(const std::string& Reponse) {
  // The last argument turns parse exceptions off: bad JSON gives a discarded value, refused by the
  // UUID test.
  const json j = json::parse(Reponse, nullptr, false);
  const std::string uuid = TexteMembreLogin(j, "UUID");
  // An answer without a session is no login: the engine could not open anything with it.
  if (uuid.empty()) {
    KELLog::Signaler("Réponse d'authentification sans identifiant de session");
    return false;
  }
  // Reached only once a UUID was found, hence with an object: value() throws on any other JSON
  // type. Absent variables give empty codes, which replace the previous ones.
  const json variables = j.value("VariablesSession", json::object());
  FCodeDossierIPraxova = TexteMembreLogin(variables, "ADR_CODE");
  ConnexionCollaborateur().SetCodeCabProdDeQuibClient(TexteMembreLogin(variables, "CABCOMPTA"));
  ConnexionCollaborateur().SetCodeDosProdDeQuibClient(TexteMembreLogin(variables, "DOSSCOMPTA"));
  TParametrageCommun& p = ParametrageCommun();
  p.AdrSrvDonnees = AdresseAvecUUID(p.AdrSrvDonnees, uuid);
  KELParametre::AjouterOuRemplacer("/UUID=", uuid);
  // Needs the credentials still in the fields, so AuthenticationLogin clears them only afterwards.
  // Once stored, they let a later ConnecterAccesEntreprise log in without the dialog.
  KELParametre::AjouterOuRemplacer("/LOGIN=", FLogin);
  KELParametre::AjouterOuRemplacer("/MDPC=", FMotDePasse);
  return true;
}

void TAccesEntreprise::Echec() {
  // Without the dialog the count starts at 0: the one failure shows the plain warning.
  --FNbEssaisRestant;
  if (FNbEssaisRestant != 0) {
    KelMessageDlg::Afficher(MessageLoginIncorrect, mtWarning, mbOKSeul);
    // No result yet, so the operator can try again; mrCancel below ends the tries.
    FModalResult = mrNone;
  } else {
    KelMessageDlg::Afficher(Format("%s %d essais maximum !", std::string(MessageLoginIncorrect), NbEssaisMaximum),
                            mtWarning, mbOKSeul);
    FModalResult = mrCancel;
  }
}

// One login attempt, from the dialog's fields or the command line. The outcome is both returned
// and left in FModalResult for the dialog, and the credentials are wiped on every way out.
bool TAccesEntreprise::AuthenticationLogin() {
  if (!FFormAffiche) {
    SetLogin(KELParametre::Lire("/LOGIN="));
    // The password as given: the form's length limit belongs to typing.
    FMotDePasse = KELParametre::Lire("/MDPC=");
  }
  bool reussi = false;
  try {
    const std::string reponse = Envoyer();
    // An empty answer was already logged by Envoyer, so it skips LireReponse and its second log
    // entry.
    reussi = !reponse.empty() && LireReponse(reponse);
  } catch (...) {
    FLogin.clear();
    FMotDePasse.clear();
    throw;
  }
  if (reussi)
    FModalResult = mrOk;
  else
    Echec();
  FLogin.clear();
  FMotDePasse.clear();
  return reussi;
}

// Passing an empty function uninstalls the window, and ConnecterAccesEntreprise then requires the
// command-line parameters.
void DefinirFenetreLoginAccesEntreprise(TFenetreLoginAccesEntreprise Fenetre) { FenetreLogin() = std::move(Fenetre); }
bool FenetreLoginAccesEntrepriseInstallee() { return static_cast<bool>(FenetreLogin()); }

// Returns true or throws, never false. When both parameters exist the dialog is not offered, even
// after a refusal: EFinProcessus is thrown with code 1.
bool ConnecterAccesEntreprise() {
  TAccesEntreprise acces;
  if (KELParametre::Existe("/LOGIN=") && KELParametre::Existe("/MDPC=")) {
    if (!acces.AuthenticationLogin())
      throw EFinProcessus("Connexion à la plateforme web refusée : l'application va se fermer.", 1);
    return true;
  }
  if (!FenetreLogin() || !KELModal::OperateurPresent()) {
    const std::string message =
        "Connexion à la plateforme web impossible sans opérateur : les paramètres \"/LOGIN=\" et \"/MDPC=\" sont "
        "requis.";
    KELLog::Signaler(message);
    throw EFinProcessus(message, 1);
  }
  // Any result but mrOk counts as giving up, including the mrCancel set when the tries run out.
  if (FenetreLogin()(acces) != mrOk)
    throw EFinProcessus("Connexion à la plateforme web abandonnée : l'application va se fermer.", 1);
  return true;
}

void InstallerAccesEntreprise() {
  // The returned value can be dropped because a failed connection leaves by exception.
  DefinirConnexionAccesEntrepriseInitBDD([] { ConnecterAccesEntreprise(); });
}

}  // namespace kel
