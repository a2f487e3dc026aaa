// The records the client-component links hand to the rest of the program, so that no caller keeps a
// component object longer than one call, and the routines that copy a component object into them.
//
// A field holding a component object (a dossier's company, prescriber, parent company, recipients, current
// exercise) shares it with the component object it came from: it stays alive as long as a record or the
// component dossier holds it, and "freeing" it in a record is letting go of that reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/composant/KELQuibClientCOM.h"

namespace kel {

struct TypeBanque {
  std::string Libelle, Domiciliation, RIB, IBAN, BIC, Ville;
  bool IsDefaut = false;
  bool IsBanqueClient = false;
  std::string Adresse1, Adresse2, Adresse3, CodePostal, RelTypeLibelle, RelTypeCode, RUM, DDateRum, DDateFrst, Pays;
  int64_t RelationId = 0;
};
using TArrayOfKelTypeBanque = std::vector<TypeBanque>;

// A client dossier of the firm-client database. Code is its code there, AdrId its address identifier,
// CodeCompta and CodePaie its codes in the accounting and payroll productions.
struct TypeIDossier {
  std::string Code, AdrId, CodePaie, CodeCompta;
  std::shared_ptr<std::vector<std::string>> OptionIPraxova;
  bool Morale = false;
  std::string CodeGesCom;
  std::shared_ptr<KELQuibClientCOM::Societe> Societe;
  std::string CodeTitre, LibTitre, Nom, Prenom, NomPhonique, CodeGenre, LibGenre, Adresse1, Adresse2, Adresse3, Ville,
      CodePostal, CodePays, CodeA2Pays, LibPays, CodeRegion, LibRegion;
  std::shared_ptr<KELQuibClientCOM::Dossier> Prescripteur;
  std::string Telephone1, Telephone2, Fax, Email, Web, Memo1, Memo2, Memo3, CodeActivite, LibActivite, CodeNAF,
      CodeJuridique, SIRET, NUMRC, NumeroTVA, NumeroCompte, CodeTarif, CodeTVAClient;
  int32_t PeriodeReglement = 0;
  int32_t DelaiReglement = 0;
  bool ReglementFindemois = false;
  std::string JourFindemois;
  int32_t NombreEcheanceReglement = 0;
  bool ReglementDecadaire = false;
  std::string JourFacturationAuto, CodeReglement;
  TArrayOfKelTypeBanque Banques;
  std::string Collectif, DateEntree, DateSortie, MotifSortie, CodeVentilation, CodeGroupe, CodeTitreFact, NomFact,
      Adresse1Fact, Adresse2Fact, Adresse3Fact, VilleFact, CodePostalFact, CodePaysFact, CodeA2PaysFact, LibPaysFact,
      NumeroTVAFact, CollaborateurCreat, CollaborateurModif, DateCreat, DateModif, RegimeImposition, RegimeFiscal,
      TypeRegimeFiscal, FRP, CodeCDI, INSP, TypeIntegrationFiscale;
  std::shared_ptr<KELQuibClientCOM::Dossier> SocieteMere;
  bool SSF = false;
  std::shared_ptr<KELQuibClientCOM::Dossier> SIE, Conseil, OGA;
  std::string NumeroAdherentOGA, AnneeOGA, DateOGA, NumeroAgrementOGA, RegimeTva, Qualite, DateHeureModif, Profession;
  double NombrePart = 0;
  std::string CodeINSEE, NomMarital, DepartementNaissance, CommuneNaissance, CodeINSEENaissance, DateNaissance,
      CodePaysNaissance, CodeA2PaysNaissance, LibPaysNaissance;
  int32_t ArretActivite = 0;
  std::shared_ptr<KELQuibClientCOM::Exercice> ExerciceCourant;
  std::string Tenue, DepenseRecette, IntegrationFiscale;
  bool IsNivo = false;
  std::string JurCodeInsee, Nif, AssujettiUnique, NumTvaIntraAssujettiUnique, RegimeTvaIntraAssujettiUnique;
  bool SortieAssujettiUnique = false;
  int32_t TypeAssujettiUnique = 0;
  std::shared_ptr<KELQuibClientCOM::Dossier> DossierAssujettiUnique;
  std::string formeJuridiqueAssujettiUnique;
};
using TArrayOfIDossier = std::vector<TypeIDossier>;

struct TypeCorrespondant {
  std::string Id, Code, CodeTitre, Nom, Prenom, Tel1, Tel2, Gsm, Fax, Email, Adresse1, Adresse2, Adresse3,
      CodePostal, Ville, CodePays, Memo, DateNaissance, DepartementNaissance, VilleNaissance, CodeInseeNaissance,
      CodePaysNaissance, NomMarital, UrlWeb;
  double Chiffre1 = 0;
  double Chiffre2 = 0;
  std::string Texte1, Texte2, Texte3, Texte4, Liste1, Liste2, Liste3, Liste4, Date1, Date2, Nif;
};
using TArrayOfKelTypeCorrespondant = std::vector<TypeCorrespondant>;

struct TKELSociete {
  std::string Code, CodeTitre, Nom, Adresse1, Adresse2, Adresse3, CodePostal, Ville, Responsable, Telephone1,
      Telephone2, Fax, Email, Web, Memo, CodeNAF, CodeJuridique, Siret, NUMRC, NumeroTVA, CodeProductionCompta;
};
using TArrayOfKELSociete = std::vector<TKELSociete>;

// A deployment environment. Win...: folders on Windows; DOS...: folders of the other platform; Novaxel...:
// settings of that outside document-management product.
struct TKELEnvironnement {
  std::string Numero, Libelle, CodeCabCompta, CodeCabPaie, SrvSQLCommuns, SrvSQLDossiers, JsonConfig, WinProgramme,
      WinCommun, WinLedra, RudIded, WinGestCab, VedOvavo, WinImages, WinTransfert, WinTemporaire, WinTresquin;
  bool WinConfigMaj = false;
  bool WinRecupParamPerso = false;
  std::string DOSProgramme, DOSCommun, DOSCompta, DOSPaie, DOSGestCab, DOSTemporaire, DOSRevUX;
  int32_t ProgrammeGED = 0;
  std::string NovaxelDossier, NovaxelUtilMdp, NovaxelRechercheDossier, NovaxelNovaPilote, NovaxelSQL, DocoraServeur,
      DocoraBase;
  bool DocoraForcerCodeCabinet = false;
  std::string ImageDeFond;
  bool VerifierMiseAJour = false;
  std::string QuibPaieCheminEnv;
  bool EstDeployeDansQuibClient = false;
  std::string SrvSQLCommunsPaie, SrvSQLDossiersPaie, SrvSQLIVolte;
  // The suite's MySQL server ("host:port") and base, kept by the installation's own settings of an environment.
  std::string SrvSQLSuite, BaseSuite;
};
using TArrayOfKELEnvironnement = std::vector<TKELEnvironnement>;

struct TypeActivite {
  std::string Code, Libelle;
};
using TArrayOfActivite = std::vector<TypeActivite>;

// The SQL server's system account.
struct TKELConnexionSysteme {
  std::string Login, Password;
};

struct TKELExercice {
  std::string ExoCode, DateDebut, DateFin;
};

struct TKELRelationCorrespondant {
  std::string ID, NbParts;
};
struct TKELRelationDossier {
  std::string ID, NbParts;
};

// A document type of the deposit basket.
struct TypeIVarko {
  int32_t Id = 0;
  std::string Libelle;
  int32_t Famille = 0;
};
using TArrayOfKelTypeIVarko = std::vector<TypeIVarko>;

// A basket document.
struct TypeInfoDociVarko {
  std::string ID;
  int32_t NumID = 0;
  kel::TypeIVarko TypeIVarko;
  std::string NomFichier;
  bool Reserve = false;
  bool PrisEnCompte = false;
  std::string PrisEnComptePar, Commentaire;
  int32_t Decouper = 0;
  bool FacturX = false;
  int32_t StatutNivo = 0, EtatOCR = 0, ErreurNivo = 0;
  std::string ErreurNivoLib, PicId;
  int32_t StatutErreurKEL = 0, StatutErreurPIC = 0;
  double DateMiseADisposition = 0;
};
using TArrayOfInfoDociVarko = std::vector<TypeInfoDociVarko>;

// A document of the document store.
struct TKELDocument {
  std::string ArbogedId, DocNom, Origine, ExoCode, Sujet, Commentaire, MotsClefs, NiveauArchive, Chiffre;
  bool Diffusable = false;
  int32_t ITypeSignature = 0;
  std::string DaaId, ColCode, DateCreation;
};

struct TKELPosition {
  std::string Text;
  int32_t Left = 0, Right = 0, Top = 0, Bottom = 0, Page = 0;
};
using TListeKELPosition = std::vector<TKELPosition>;

struct TKELPositionMontant {
  Currency Montant;
  Currency Taux;
  int32_t Left = 0, Right = 0, Top = 0, Bottom = 0, Page = 0;
};

struct TInfosEntreprise {
  std::string RaisonSociale, Ville, Adr_Numero, Adr_Type, Adr_Libelle, APE, CodePostal, Nic, Num_Intracom;
};
using TArrayOfInfosEntreprise = std::vector<TInfosEntreprise>;

struct TWSASPOneIdentDest {
  std::string Infent, Destinataire;
};

// A connection description the component deciphers: who logs in where, and which dossier to open.
struct TKELChaineCnxAES128 {
  std::string Login, MotDePasse, Serveur, BDD, CodeDossier;
};

using TArrayOfKELCritere = std::vector<std::shared_ptr<KELQuibClientCOM::KELCritere>>;
using TArrayOfKELArticle = std::vector<std::shared_ptr<KELQuibClientCOM::KELArticle>>;

enum class TTeleProcedureWSAspOne {
  DADS_U, TDFC, TVA, DUCS, DUE, PAIEMENT, AED, DSI, DSN, REQUETE, IR, DRP, DPAE, OGA, PART,
  WEB_TDFC, WEB_TVA, WEB_PAIEMENT, WEB_REQUETE, WEB_PART
};

// The payroll link's failure to read the firm-client database.
KEL_CLASSE_EXCEPTION(EConnexionQuib, Exception);

class TKELIntelligenceTiers : public KELQuibClientCOM::KELIntelligenceTiers {};
class TKELFiltreDossier : public KELQuibClientCOM::KELFiltreDossier {};

// Every field but OptionIPraxova, IsNivo, Nif, AssujettiUnique and formeJuridiqueAssujettiUnique, which keep
// what the record held; the component fields share the dossier's objects.
void ConvertirDossier(const KELQuibClientCOM::Dossier& Dossier, TypeIDossier& Enreg);
void ConvertirBanques(const KELQuibClientCOM::Dossier& Dossier, TArrayOfKelTypeBanque& Banques);
// Every field but CodeProductionCompta, which keeps its value.
void ConvertirSociete(const KELQuibClientCOM::Societe& Societe, TKELSociete& Enreg);
// A null document gives an empty record.
void ConvertirDocument(const KELQuibClientCOM::KELDocument* Document, TKELDocument& Enreg);

}  // namespace kel
