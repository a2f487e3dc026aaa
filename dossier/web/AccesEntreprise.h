// The company-access login to the web platform: the client company running the program against its hosted
// dossier gets a session identifier before the web-service engine is used.
//
// TAccesEntreprise is the "Login" dialog's logic without its window: the two edits' texts, the attempts left
// and the dialog's result. The login posts {"Identifiant":..,"MotDePasse":..} (a JSON document, so any
// character of the password stays inside its string) to "<CNX>/api/v1/authentification"; its answer gives
// the session identifier, added to the commons server address and the parameter line with the login and the
// password ("/MDPC=", which the masked parameter line hides), and the company's dossier codes. The password
// is never written to the trace or the report.
//
// ConnecterAccesEntreprise is what the database initialisation runs in company-access mode without "/UUID=":
// the silent login with "/LOGIN=" and "/MDPC=", else the window installed by the program with windows. A
// failure ends the program (EFinProcessus, exit code 1); without an operator and without the two parameters
// no window is shown: one report line and the same end.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kel {

class TAccesEntreprise {
public:
  static constexpr int NbEssaisMaximum = 3;
  static constexpr size_t LongueurMaxMotDePasse = 20;

  // What showing the dialog does: shown, both edits emptied, three attempts, OK's result set to cancel.
  void Afficher();
  // One login attempt with the edits' texts (the parameter line's when the dialog was not shown); sets
  // ModalResult (mrOk, mrNone with attempts left, mrCancel after the last) and empties both edits.
  bool AuthenticationLogin();

  // The edits: spaces dropped, the login upper case, the password cut at 20 characters.
  void SetLogin(const std::string& Valeur);
  void SetMotDePasse(const std::string& Valeur);
  const std::string& Login() const { return FLogin; }
  const std::string& MotDePasse() const { return FMotDePasse; }
  static std::string SaisieLogin(const std::string& Texte);
  static std::string SaisieMotDePasse(const std::string& Texte);

  bool FormAffiche() const { return FFormAffiche; }
  int NbEssaisRestant() const { return FNbEssaisRestant; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Valeur) { FModalResult = Valeur; }
  const std::string& CodeDossierIPraxova() const { return FCodeDossierIPraxova; }

  // The commons server address with "UUID=" + the session identifier, after "&" when it holds a "?", else
  // after "?"; unchanged when it already carries a UUID parameter.
  static std::string AdresseAvecUUID(const std::string& Adresse, const std::string& UUID);

private:
  // The exchange; the answer text, empty after a failure (its reason reported).
  std::string Envoyer();
  bool LireReponse(const std::string& Reponse);
  void Echec();

  bool FFormAffiche = false;
  int FNbEssaisRestant = 0;
  int FModalResult = 0;
  std::string FLogin;
  std::string FMotDePasse;
  std::string FCodeDossierIPraxova;
};

// The "Login" window: runs the dialog modally over the logic; its modal result.
using TFenetreLoginAccesEntreprise = std::function<int(TAccesEntreprise&)>;
// Installed by the program with windows (empty to remove it).
void DefinirFenetreLoginAccesEntreprise(TFenetreLoginAccesEntreprise Fenetre);
bool FenetreLoginAccesEntrepriseInstallee();

// The login of the database initialisation (see the file comment); true once logged in.
bool ConnecterAccesEntreprise();
// Hands ConnecterAccesEntreprise to the database initialisation.
void InstallerAccesEntreprise();

}  // namespace kel
