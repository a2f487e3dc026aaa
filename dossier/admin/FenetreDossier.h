// The rules of the dossier window that need no window: which fiscal controls the dossier's type, imposition
// and regime of taxation show; the check of the intra-community VAT number with the European Commission's
// VIES service (its address a setting); and the answer, kept per firm and dossier, of whether the dossier's
// accounting schema exists on the dossier server; what the client platform's component says of the dossiers
// the collaborator may open and of a nomad client base. Main thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KelMessageDlg.h"

namespace kel {

// What the fiscal page shows for a reference chart ("BIC", "NOT", "SCI"...), an imposition ("S" société,
// "R" revenus) and a regime of taxation ("RN", "RS", "SS").
struct TDispositionFiscale {
  bool GroupeVisible = false;        // "Membre d'un groupe"
  bool TypeGroupeVisible = false;
  bool NonIntegreVisible = false;    // "Pas d'intégration fiscale"
  bool NonIntegreActif = false;
  bool NonIntegreForce = false;      // ticked and locked (SCI)
  bool SortieGroupeVisible = false;  // "Sortie/Scission/Fusion"
  bool SocieteOfferte = true;        // the choice "Société" of "Imposition"
  bool ImpositionVisible = true;
  bool RegimeFiscalVisible = true;
  bool SuccursaleVisible = false;    // the two foreign-branch boxes
  bool Decl2258Visible = false;
  bool Decl2258Garde = false;        // the 2258 box keeps its tick
  std::vector<std::string> ChoixRegimeFiscal;  // empty for SCI (values RN and RS)
};
TDispositionFiscale DispositionFiscale(const std::string& Plan, const std::string& Imposition, const std::string& RegimeFiscal,
                                       bool TravailCompta);

// ---- VAT number check ---------------------------------------------------------------------------------------

// The VIES service's address: a setting of the installation, the European Commission's public service unless
// changed; HTTPS.
struct TAdresseVIES {
  std::string Serveur = "ec.europa.eu";
  int Port = 443;
};
TAdresseVIES& AdresseVIES();

// The request's path for the key (2 characters) and the SIREN, each percent-encoded so that nothing typed can
// change which resource is asked.
std::string CheminVIES(const std::string& Cle, const std::string& Siren);

struct TResultatVIES {
  std::string Message;
  TMsgDlgType Type = mtInformation;
  std::string Controle;  // the column whose edit takes the focus, or empty
};
// The checks of the fields first, then one GET to the service: not 200, the connection message; "userError"
// "VALID", valid; anything else, invalid.
TResultatVIES VerifierNumeroTVA(const std::string& Cle, const std::string& Siren);

// ---- Dossier on the SQL server ------------------------------------------------------------------------------

// The answer of the server asked once per firm and dossier for the life of the window ("cab-dos-0/1").
class TCacheDossiersSQL {
public:
  using TExiste = std::function<bool(const std::string& CodeCab, const std::string& CodeDos)>;
  // Existe: the dossier server's answer (the dossier layer's by default).
  explicit TCacheDossiersSQL(TExiste Existe = {});
  bool Existe(const std::string& CodeCab, const std::string& CodeDos);
  void Vider() { FReponses.clear(); }

private:
  TExiste FExiste;
  std::map<std::string, bool> FReponses;
};

// ---- Observations ---------------------------------------------------------------------------------------

// The observations' rich text adapted to the theme, so that text written black on a light window stays
// readable on a dark one and back: with the dark theme a text holding "\red0\green0\blue0" has every
// "red0\green0\blue0" made white, with a light one every "red255\green255\blue255" made black. Nothing
// when the text has nothing to change.
std::optional<std::string> AdapterObservationsTheme(const std::string& Texte, bool Sombre);

// ---- Client platform ------------------------------------------------------------------------------------

// The program the platform is asked for: the accounting program alone (product 1), the payroll program alone
// (product 2), or both (the collaborator's whole list).
enum class TProduitPlateforme { Compta = 1, Paie = 2, Tous = 0 };
// The platform codes (ADR_CODE) of the dossiers the collaborator may open, when the platform's connection
// service is reachable and connects; nothing when it is not (the window then filters on nothing of it).
std::optional<std::set<std::string>> DossiersAutorisesPlateforme(TProduitPlateforme Produit, const std::string& CodeCabinet);
// The platform's production service connects and reports a nomad client base (no dossier is created there).
bool BaseClientNomadePlateforme();

}  // namespace kel
