// The third party proposed from a SIREN when an entry meets a supplier or customer without account: the
// company register asked through the web platform or the client component (TKELInfoApiEntreprise), the
// account code proposed from the company's name, a company of the list taken into the third party, the
// checks of "OK" and the recording of the account in the dossier's chart and of the third party in TIERS of
// the dossier or of the accounting commons. Values reach SQL as quoted literals only. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platformlink/composant/U_DialogueQuibClientType.h"

namespace kel {

class TWebServiceIDossier;
class TKELUtils;

enum TAppelApi { aaCOM, aaWEB };

class TKELInfoApiEntreprise {
public:
  // Web mode on the platform's address (URLPlateformeWeb); component mode on the component's utilities,
  // connected at once.
  explicit TKELInfoApiEntreprise(TAppelApi Mode);
  // Web mode on the address given.
  explicit TKELInfoApiEntreprise(const std::string& AdresseWeb);
  ~TKELInfoApiEntreprise();
  TAppelApi ModeAcces() const { return FModeAcces; }
  const std::string& MessageErreurRecuperation() const { return FMessageErreurRecuperation; }
  // An empty answer keeps the service's error text in MessageErreurRecuperation.
  TArrayOfInfosEntreprise RecupererInfosEntreprise(const std::string& Siren, const std::string& Ville = "",
                                                   const std::string& Departement = "", const std::string& CodePostal = "");

private:
  TAppelApi FModeAcces;
  std::unique_ptr<TKELUtils> FKelUtils;
  std::unique_ptr<TWebServiceIDossier> FWebServiceIDossier;
  std::string FMessageErreurRecuperation;
};

struct TInfosTiers {
  std::string Siren, Ville, CodePostal, Adresse, RaisonSociale, NomCompte, CompteHT, Telephone, Mail, ZoneLibre,
      LibelleCompte, Nic, NumeroVoie, NumIntracom;
};

class TRegleAjoutTiers {
public:
  // The account proposed for the name with the root ("F" purchases, "C" sales): the first candidate that
  // exists in the dossier's COMPTE (its label and associated account taken), else a new code (the label and
  // associated account left as they are). NomCompte is emptied first.
  static void ProposerCompte(TInfosTiers& Tiers, const std::string& Racine);
  // The candidate codes in their order (without the root, before the cut to 12 characters).
  static std::vector<std::string> Candidats(const std::string& Nom);

  // Company i taken into the third party: name and label cut to 30 characters, address to 27; the intra-EU
  // number, when the register has none, is the one read on the document while the SIREN is still the one
  // given, else the one computed from the SIREN.
  static void PrendreEntreprise(TInfosTiers& Tiers, const TInfosEntreprise& Entreprise, const std::string& SirenOrigine,
                                const std::string& NumIntracomDocument);

  // The first characters of a text, counted as characters, not bytes.
  static std::string Couper(const std::string& Texte, size_t Caracteres);

  // The banner of the window: the service failed, or what was found.
  static std::string Bandeau(bool ServiceEchoue, const std::string& Siren, const std::string& NomCompte);
  // A lookup that failed with an error text: written to the error report and sent as an information report.
  static void SignalerEchecRecherche(const std::string& Erreur);
  // A typed account code refused, or nothing (an empty code is no refusal).
  static std::optional<std::string> VerifierCompteSaisi(const std::string& Code);

  // The associated expense or revenue accounts offered: "6", "20", "21", "4886" for a purchase, "7", "4887"
  // for a sale, in the table-filter form ("*" wildcards).
  static std::string ExpressionComptesAssocies(bool Achat);
  // The candidate table's filter, and the same accounts as an SQL condition ("LIKE" and "%").
  static std::string FiltreComptesAssocies(bool Achat);
  static std::string ConditionComptesAssocies(bool Achat);
  // The accounts the account edit's search offers: the supplier codes ("F" to "Fzzzzzzzzzzzz") for a
  // purchase, the customer codes for a sale, as a table filter.
  static std::string FiltreComptesTiers(bool Achat);

  // The third party already recorded under the account, read from TIERS of the dossier or of the accounting
  // commons into the fields it holds; false when there is none.
  static bool LireTiersExistant(TInfosTiers& Tiers, bool Commun);

  // The refusal of "OK", or nothing.
  static std::optional<std::string> Verifier(const TInfosTiers& Tiers);
  // The account in the dossier's chart (added with its category and lettrable when missing), then the third
  // party in TIERS of the dossier or of the accounting commons (an update keeps its NIC and street number).
  // A third party of the dossier goes with the same statement to the dossier's web copy when it is connected
  // and the dossier is not in publication mode, so that the client company sees it too.
  static void Enregistrer(const TInfosTiers& Tiers, bool Commun);
};

}  // namespace kel
