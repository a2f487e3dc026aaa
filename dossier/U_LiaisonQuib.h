// What start-up and the database initialisation ask of the suite's client component beyond the link
// objects of platformlink/U_DialogueQuibClient.h: the ERP link that deciphers a parent program's connection
// text, and the firm-client database services of the connection object (login, dossier record, the
// dossier's environment, schema catch-up, a dossier's object with its synchronisation marks) and of the
// dossier-client service that sends a dossier's changes back.
//
// The component does not exist on Linux: no link object is made, and every caller takes its
// absent-component path. The connection object is the one CreerDialogueQuibClient(TIConnexion) makes; it
// serves these callers when it also implements TIConnexionDossier. The ERP link has a maker of its own
// (DefinirFabriqueLiaisonERP), empty by default. Makers are process-wide, installed at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platformlink/U_DialogueQuibClient.h"

namespace kel {

// A deciphered connection text: who logs in where, and which dossier to open.
struct TKELChaineCnxAES128 {
  std::string Login;
  std::string MotDePasse;
  std::string Serveur;
  std::string BDD;
  std::string CodeDossier;
};

// The ERP link: deciphers a connection text; false on failure, the reason in the error texts.
class TKELERPBase : public TDialogueQuibClient {
public:
  virtual bool DecrypterChaineConnexion(const std::string& Valeur, const std::string& Cle,
                                        TKELChaineCnxAES128& Enreg) = 0;
  virtual bool DecrypterChaineConnexionSansCle(const std::string& Valeur, TKELChaineCnxAES128& Enreg) = 0;
  // The enciphered connection text handed to sibling programs (password given in the scrambled form);
  // empty from a link that cannot encipher.
  virtual std::string CrypterChaineConnexion(const std::string& Login, const std::string& MotDePasse,
                                             const std::string& Serveur, const std::string& BDD,
                                             const std::string& CodeDossier) {
    (void)Login, (void)MotDePasse, (void)Serveur, (void)BDD, (void)CodeDossier;
    return {};
  }
};

// A bank of a firm-client dossier. Dates are texts beginning with yyyymmdd (empty when not given).
struct TypeBanque {
  std::string Libelle, Domiciliation, RIB, IBAN, BIC, Ville, CodePostal;
  std::string Adresse1, Adresse2, Adresse3;
  bool IsDefaut = false;
  std::string RUM, DDateRum, DDateFrst;
};

// A recipient of a firm-client dossier (tax office, adviser, approved management centre); no Code: none.
struct TypeIDestinataire {
  std::string Code, Nom, Adresse1, Adresse2, Adresse3, CodePostal, Ville, Telephone, Fax, Email, SIRET;
  std::string NumeroAgrementOGA;
  bool SynchroNecessaire = false;  // the firm-client side asks for a synchronisation (kind 1)
};

// A company linked to a firm-client dossier (its own company, a parent company).
struct TypeISociete {
  std::string Code, CodeCompta;
};

// A dossier record of the firm-client database; an unknown dossier has an empty Code. Dates are texts
// beginning with yyyymmdd; the record's flags and kinds are the firm-client side's texts ("1", "0", ...).
struct TypeIDossier {
  std::string Code;
  std::string CodeCompta;
  std::string CodePaie;
  bool Morale = false;
  std::string LibTitre, Nom, Prenom;
  std::string Adresse1, Adresse2, Adresse3, Ville, CodePostal, CodeA2Pays;
  std::string Telephone1, Telephone2, Fax, Email, CodeNAF, SIRET, NumeroTVA, NumeroCompte, CodeReglement;
  std::vector<TypeBanque> Banques;
  std::string DateSortie;
  std::string RegimeImposition, RegimeFiscal, TypeRegimeFiscal, FRP, CodeCDI, INSP;
  std::string TypeIntegrationFiscale;
  bool HasSocieteMere = false;
  TypeISociete SocieteMere;
  bool SSF = false;
  TypeIDestinataire SIE, Conseil, OGA;
  std::string NumeroAdherentOGA, AnneeOGA, DateOGA;
  std::string RegimeTva;
  double NombrePart = 0;
  std::string CodeINSEE;
  int32_t ArretActivite = 0;
  std::string ExerciceDateDebut, ExerciceDateFin;  // the current exercise (ExerciceCourant)
  std::string Tenue, DepenseRecette, IntegrationFiscale;
  std::string JurCodeInsee;
  std::string NumTvaIntraAssujettiUnique, RegimeTvaIntraAssujettiUnique;
  bool SortieAssujettiUnique = false;
  int32_t TypeAssujettiUnique = 0;
  std::string DossierAssujettiUnique;  // code of the single VAT taxpayer's dossier, empty when none
  std::string LibActivite;
  TypeISociete Societe;
};

// The component's dossier object behind a dossier link (TLiaisonDossierBase): read as a record, values sent
// back through it, and its synchronisation marks.
class TIKELDossier {
public:
  virtual ~TIKELDossier() = default;
  // ConvertirIKELDossierEnTypeIDossier.
  virtual TypeIDossier ConvertirEnTypeIDossier() const = 0;
  // A value sent back: "typeRegimeFiscal", "regimeFiscal", "regimeTva", "regimeImposition", "tenue",
  // "integrationFiscale" or "depenseRecette".
  virtual void EcrireValeur(const std::string& Propriete, const std::string& Valeur) = 0;
  // NecessiteSynchro and MajSynchro of the link, kind 1 (accounting) or 2 (payroll).
  virtual bool NecessiteSynchro(int32_t Type) const = 0;
  virtual void MajSynchro(int32_t Type) = 0;
  // Marks a recipient ("OGA", "SIE" or "CEC") synchronised, kind 1.
  virtual void MajSynchroDestinataire(const std::string& Genre, int32_t Type) = 0;
};

// The dossier-client service (TDossierClient): sends a dossier object's changes; false on failure, the
// reasons in the error texts.
class TDossierClientBase : public TDialogueQuibClient {
public:
  virtual bool Connecter() = 0;
  virtual bool CreerModificationDossier(TIKELDossier& Dossier) = 0;
};

// The environment a dossier belongs to.
struct TypeIEnvironnementDossier {
  std::string CodeCabinetCompta;
  std::string CodeCabinetPaie;
  std::string NumeroEnvironnement;
};

// The connection object's services to the firm-client database.
class TIConnexionDossier : public TIConnexionBase {
public:
  virtual bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Base,
                         const std::string& Serveur) = 0;
  virtual TypeIDossier GetDossier(const std::string& CodeDossier) = 0;
  virtual TypeIEnvironnementDossier RecupererEnvironnementParDossier(const std::string& CodeDossier, int Option) = 0;
  // Schema catch-up of a MySQL server (after ConnectMaintenance).
  virtual bool MajNecessaire(const std::string& Schema, const std::string& FichierDescription) = 0;
  virtual bool MettreAJourBaseSQL(const std::string& Schema, const std::string& FichierDescription) = 0;
  // The dossier object of a dossier code in a production (1 accounting, 2 payroll); null when the firm-client
  // database has none (and from a connection that cannot give one).
  virtual std::unique_ptr<TIKELDossier> RecupererDossierProduction(const std::string& CodeDossier, int32_t Production) {
    (void)CodeDossier, (void)Production;
    return nullptr;
  }
};

// A new connection object with these services, null when the component is absent. The caller owns it.
std::unique_ptr<TIConnexionDossier> CreerConnexionDossier();

// A new dossier-client service, null when the component is absent. The caller owns it.
std::unique_ptr<TDossierClientBase> CreerDossierClient();

// A new ERP link, null when the component is absent. The caller owns it.
std::unique_ptr<TKELERPBase> CreerLiaisonERP();
// Installs the maker of ERP links (an empty maker: none is made).
void DefinirFabriqueLiaisonERP(std::function<std::unique_ptr<TKELERPBase>()> Fabrique);

}  // namespace kel
