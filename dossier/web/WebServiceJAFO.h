// The client of the web platform's management service (JAFO): the export of the entries a client company
// recorded in its web management tools (prepare a request, ask for a period, poll its status, fetch the
// entries, save the export date, delete the request), the accounts sent back and the filing of an imported
// entry's document in the document store.
//
// One HTTP client per object, set up for the platform like every platform client (ParametrerServeurWeb), the
// session identifier and the connection key in its headers; each operation changes only the action, the
// method and the body. Answers are JSON objects read member by member; an answer that is not the expected
// object raises EConvertError. One thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/remote/web/TWebPostService.h"

namespace kel {

struct TKELLigneEcriture {
  std::string LibelleCompteComptable;
  std::string CompteComptable;
  std::string CompteComptableAuxiliaire;
  double Montant = 0;
  bool IsDebit = false;
  std::string LibelleEcriture;
  std::string Date;
};

struct TKELEcriture {
  std::string Id;
  std::string Date;
  std::string NumPiece;
  std::string ErrPieces;
  std::vector<TKELLigneEcriture> Lignes;
  // From "piecesJointes": the attached documents when it is an array, the flag when it is a Boolean.
  std::vector<int64_t> FPiecesJointesInt;
  bool FPiecesJointesBool = false;
};

struct TKELJournal {
  std::string CodeJournal;
  std::string LibelleApplication;
  std::vector<TKELEcriture> EcrituresComptables;
};

struct TKELExportComptableJafo {
  std::string ErreurExport;
  std::vector<TKELJournal> Journaux;
};

struct TKELExportsJafo {
  std::vector<TKELExportComptableJafo> KELExports;
};
std::unique_ptr<TKELExportsJafo> ConvertirJsonEnKELExport(const std::string& Json);

struct TKELJsonStatutDemandeJAFO {
  std::string Etat;
  std::string Avancement;
  std::string ErrMsg;
  std::string ErrMsgComplet;
};
TKELJsonStatutDemandeJAFO ConvertirJsonEnKELJsonStatutDemandeJAFO(const std::string& Json);

struct TKELJsonExportComptaJAFO {
  std::string Datedebut;
  std::string DateFin;
  bool Avecpj = false;
  std::string FormaterEnJson() const;
};

struct TKELJsonDateExportJAFO {
  std::string Dateexport;
  std::string FormaterEnJson() const;
};

struct TKELCompteComptable {
  std::string CompteComptable;
  std::string Libelle;
  std::string LeMessage;
};

struct TKELComptesComptables {
  std::vector<TKELCompteComptable> Comptescomptables;
  std::string FormaterEnJson() const;
};
std::unique_ptr<TKELComptesComptables> ConvertirJsonEnKELComptesComptables(const std::string& Json);

struct TKELTransfertEcritureComptaGED {
  std::string IdEcriture;
  int64_t IdPdc = 0;  // the classification plan
  std::string NomEcriture;
  std::string FormaterEnJson() const;
};

enum class TStatutDemande : int32_t {
  Aucune = 0,
  EnCours = 1,
  Terminer = 2,
  Erreur = 3,
  EcrituresRecuperees = 4,
  EnPreparation = 5
};

class TWebServiceJAFO {
public:
  // The client set up for the platform: "UUID: " + "/UUID=", and "CNX: " + "/CNX=" when given; 100 s time-out.
  TWebServiceJAFO();
  ~TWebServiceJAFO();
  TWebServiceJAFO(const TWebServiceJAFO&) = delete;
  TWebServiceJAFO& operator=(const TWebServiceJAFO&) = delete;

  // True only for the answer "true", exactly.
  bool DossierExisteDansJAFO();
  std::string RecupererDateExport();
  void SupprimerDemande();
  void PreparerDemande();
  // Sets StatutDemande, Avancement, ErrMsg and ErrComplet; an empty answer leaves Aucune and no progress.
  void DemanderStatut();
  void DemanderExportsComptable(const TKELJsonExportComptaJAFO& KELJsonExportCompta);
  std::unique_ptr<TKELExportsJafo> RecupererEcritureComptable();
  void SauvegarderDateExport(const TKELJsonDateExportJAFO& KELJsonDateExportJAFO);
  // The answer's accounts, null for an empty answer.
  std::unique_ptr<TKELComptesComptables> AjouteComptesComptables(const TKELComptesComptables& KELComptesComptables);
  // The answer text; a status 400 (no filing plan for the entry function) raises with a text of its own.
  std::string TransfereEcritureComptableGed(const TKELTransfertEcritureComptaGED& KELTransfertEcritureComptaGED);

  TStatutDemande StatutDemande() const { return FStatutDemande; }
  const std::string& Avancement() const { return FAvancement; }
  const std::string& ErrMsg() const { return FErrMsg; }
  const std::string& ErrComplet() const { return FErrComplet; }
  const std::string& LeCnx() const { return FLeCnx; }
  TWebPostService& WebPost() { return *FWebPost; }

private:
  // Action, method and body of one operation, then the exchange.
  void Envoyer(const char* Operation, TMethode Methode, const std::string& Corps);
  // The same, a failure raised again with the server's KELError text when it gave one.
  void EnvoyerAvecErreurServeur(const char* Operation, TMethode Methode, const std::string& Corps);

  std::unique_ptr<TWebPostService> FWebPost;
  std::string FLeCnx;
  TStatutDemande FStatutDemande = TStatutDemande::Aucune;
  std::string FAvancement;
  std::string FErrMsg;
  std::string FErrComplet;
};

}  // namespace kel
