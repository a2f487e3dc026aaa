// The clients of the web platform's REST interface (JSON bodies): the common frame (session, address,
// request convention, last answer) and one subclass per service family: the document basket, the document
// store, the bank-account relay, the company search and the invoice statuses.
//
// Each caller makes its own client on the platform's base address and uses it from one thread. The session
// identifier comes from the command line ("/UUID=") or from Authentification; it is never written to the trace.
// Ids given as text and query values are percent-encoded, so a value can never add a path segment or a
// query key of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/remote/web/TWebPostService.h"
#include "foundation/KELTypes.h"
#include "platformlink/U_DonneesIVarko.h"
#include "platformlink/U_KELTypeIPraxova.h"
#include "platformlink/composant/U_DialogueQuibClientType.h"

namespace kel {

class TWebServiceIPraxova {
public:
  explicit TWebServiceIPraxova(const std::string& AdresseUrl);
  virtual ~TWebServiceIPraxova();
  TWebServiceIPraxova(const TWebServiceIPraxova&) = delete;
  TWebServiceIPraxova& operator=(const TWebServiceIPraxova&) = delete;

  // The session identifier, empty on failure; binds the session to the dossier when it is bound elsewhere.
  std::string Authentification(const std::string& Identifiant, const std::string& MotDePasse,
                               const std::string& DossierEnCours);
  // The query text back to "?LOG=1" when the trace is on, else "?LOG=0".
  void ActiverLog();
  void InitialiserUrlParams() { ActiverLog(); }

  const std::string& RetourValeur() const { return FRetourValeur; }
  const std::string& Status() const { return FStatus; }
  const std::string& StatusTexte() const { return FStatusTexte; }
  std::string Server() const { return WebPost->Server(); }
  void SetServer(const std::string& Valeur) { WebPost->SetServer(Valeur); }
  int Port() const { return WebPost->Port(); }
  void SetPort(int Valeur) { WebPost->SetPort(Valeur); }
  bool ModeHttps() const { return WebPost->ModeHttps(); }
  const TWebPostService& HTTP() const { return *WebPost; }

  // A text percent-encoded (RFC 3986 unreserved characters kept), for one path segment or one query value.
  static std::string EncoderPourUrl(const std::string& Texte);

protected:
  // Clears the last answer and sets the method and the action "CNX/api/<version>/<Chemin>".
  void Preparer(TMethode Methode, const std::string& Chemin, const char* Version = "v1");
  // The same with the older form "CNX/iPraxova/<Chemin>".
  void PreparerAncien(TMethode Methode, const std::string& Chemin);
  // The query reset to the trace key, then "&" and the keys given (already encoded).
  void AjouterUrlParams(const std::string& Cles);
  // Status, status text and answer of the HTTP client.
  void CopierReponse();
  // Sends; a failure keeps the HTTP client's status and status text before it goes on to the caller.
  void Executer();
  // The answer is "200", not an empty JSON value and starts like an object or an array of objects.
  bool ReponseAcceptee() const;
  std::string EnteteMultipart() const;
  // A file sent as a form: false when there is no file at Chemin, else the last answer cleared.
  bool DebuterEnvoiFichier(const std::string& Chemin);
  // The form of that file: the multipart header, the file, the action "CNX<Action>", no field yet.
  void PreparerFormulaireFichier(const std::string& Chemin, const std::string& Action);
  // A field of that form, its value in the service's code page.
  void AjouterChampFormulaire(const char* Nom, const std::string& Valeur);
  void Tracer(const std::string& Texte) const;

  std::string FRetourValeur;
  std::string FStatus;
  std::string FStatusTexte;
  std::unique_ptr<TWebPostService> WebPost;
  std::string CNX;
  std::string UUID;
};

enum TFiltreDocumentReserve { fdrTous, fdrReserve, fdrNonReserve };

class TWebServiceIVarko : public TWebServiceIPraxova {
public:
  using TWebServiceIPraxova::TWebServiceIPraxova;

  void GetTypesDocuments(TListeTypeDocument& ListeTypeDocument);
  void GetDocuments(int32_t IdId, TFiltreDocumentReserve FiltreDocumentReserve, TListeDocument& ListeDocument);
  void GetToutLesDocuments(TListeDocument& ListeDocument);
  std::unique_ptr<TDocument> GetDocument(int32_t DocId);
  std::unique_ptr<TInfosDocPic> GetInfosDocumentPIC(int32_t DocId);
  bool DeleteInfosDocumentPIC(const std::string& DocId);
  void OuvrirIVarko();
  bool EnvoyerDocument(const std::string& CheminDocument, int32_t TypeIVarko, const std::string& Commentaire);
  bool EnvoyerDocumentIVarkoDansGed(const std::string& IdIVarko, int32_t ArboGEDID, TDateTime DateEcriture,
                                    const std::string& NomDocument);
  int32_t TransfertDocumentEnGed(int32_t DocID, int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom);
  bool SupprimerDocumentIVarko(int32_t DocId);
  // The bytes go into Flux; the result is the file name the platform gives.
  std::string DownloadDocument(int64_t DocID, TMemoryStream& Flux);
  bool ReserverDocument(int64_t DocID);
  bool LibererDocument(int64_t DocID);
  bool OCRDocumentDisponible(int32_t DocId);
  std::string RecupererInfosLAD(int32_t DocId, int32_t Famille);
  std::unique_ptr<TKELIPraxovaRoxaFacture> RecupererInfosFacture(int32_t DocId, int32_t Famille);
  int32_t NombreDocumentParFamille(TTypeFamilleIVarko Famille);
  void MiseAJourCodeErreurKEL(const std::string& IdDoc, int32_t CodeErreur);

  // The JSON transfer object of a filing into the document store.
  static std::string ObjetTransfert(int32_t ArbogedID, TDateTime DateEcriture, const std::string& Nom);
  // The query value of a filter: "Tous", "Reserves", "NonReserves".
  static std::string ValeurFiltre(TFiltreDocumentReserve Filtre);

private:
  int32_t TransfertEnGed(const std::string& Id, int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom);
};

class TWebServiceGED : public TWebServiceIPraxova {
public:
  using TWebServiceIPraxova::TWebServiceIPraxova;
  void GetDocumentsGED(const std::vector<int32_t>& ListeDaaId, TListeDocument& ListeDocument);
  std::string GetNomDocumentGED(int32_t DocId);
  std::string DownloadDocumentGED(int64_t DocID, TMemoryStream& Flux);
  bool EnvoyerDocumentGED(const std::string& CheminDocument, int32_t ArboGEDID);
};

class TWebServiceQonto : public TWebServiceIPraxova {
public:
  using TWebServiceIPraxova::TWebServiceIPraxova;
  std::string RecupererMouvBancaire(const std::string& DateDebut, const std::string& DateFin);
  bool MouvementsBancaireExistant(const std::string& DateDebut, const std::string& DateFin);
  bool DossierQontoActif();

private:
  bool LireBooleen(const char* NomOperation);
};

class TWebServiceIDossier : public TWebServiceIPraxova {
public:
  using TWebServiceIPraxova::TWebServiceIPraxova;
  TArrayOfInfosEntreprise RecupererInfosEntreprise(const std::string& Siren, const std::string& Ville,
                                                   const std::string& Departement, const std::string& CodePostal);
  const std::string& MessageErreur() const { return RMessageErreur; }

private:
  std::string RMessageErreur;
};

class TWebServicePic : public TWebServiceIPraxova {
public:
  using TWebServiceIPraxova::TWebServiceIPraxova;
  // The platform's answer (its refusal too), or null for a success that is not a JSON object.
  std::unique_ptr<KELIPraxovaResultatEnvoiStatutFacture> EnvoyerStatutFacture(const std::string& UuidFacturePic,
                                                                              int32_t CodeEcriture, int32_t Statut,
                                                                              const std::string& Commentaire);
};

}  // namespace kel
