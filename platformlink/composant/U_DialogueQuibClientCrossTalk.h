// The link frame with the client component and its service links: the base TDialogueQuibClient and one
// "...Base" class per service, each owning one component object (KELQuibClientCOM.h) made in its
// constructor. A constructor that cannot make its component object raises, so that the factory
// (U_DialogueQuibClient.h) answers nil. The concrete classes, with the stored-settings connection, the
// factory and the singletons, are in U_DialogueQuibClient.h.
//
// Component failures come back as false, empty texts, 0 or nil (the reason in MessageErreur and
// MessageErreurComplet); where an operation says so, exceptions of the component are absorbed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/composant/U_DialogueQuibClientType.h"

namespace kel {

// ---- Frame --------------------------------------------------------------------------------------------------

class TDialogueQuibClient {
public:
  // AffecterFichierTraces is pure virtual, so this constructor runs only as the first step of
  // building a derived link.
  TDialogueQuibClient() = default;
  // Virtual so that a derived link deleted through a TDialogueQuibClient pointer also releases the
  // component reference it holds.
  virtual ~TDialogueQuibClient() = default;
  // The derived links keep their component in a shared_ptr, so a copied link would drive the same
  // component object: a connection or trace file set through one would change the other. Deleting
  // the copy also keeps the compiler from generating a move, so links are built in place or passed
  // by pointer.
  TDialogueQuibClient(const TDialogueQuibClient&) = delete;
  TDialogueQuibClient& operator=(const TDialogueQuibClient&) = delete;

  // Short and full text of the last error; empty in the base and for a link holding no component object.
  virtual std::string MessageErreur() const { return {}; }
  // Overridden apart from MessageErreur. TLiaisonROXABase, for one, redefines the short text and
  // inherits this empty full text, while TTiersPaniereBase inherits both.
  virtual std::string MessageErreurComplet() const { return {}; }
  // Hands the component its trace file; Reinitialiser empties it first.
  virtual bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) = 0;

  // Shows the error window with this link's two error texts (nothing while a macro runs).
  void AfficherErreurAvance(const std::string& LibErreurBase);

  // Process-wide: the trace file has been assigned once; the factory has raised its communication error.
  static bool TraceInitialisee();
  // Static, so links of every kind share it: an error signalled by one link is seen as already
  // signalled by the others.
  static bool ErreurLiaisonSignalee();
  // Takes no value, so it can only raise the flag; ReinitialiserEtatProcessus is the way back to
  // false.
  static void SignalerErreurLiaison();
  // Both back to false, as at a process start (tests).
  static void ReinitialiserEtatProcessus();

protected:
  // The base constructor's trace assignment: with tracing on, "KELQuibClientCOM.rpt" in the user's
  // temporary folder, emptied by the first link object of the process. A refusal raises EKELException.
  void AffecterTracesCreation(const char* NomClasse);
  // Raises the failure of a constructor that got no component object.
  [[noreturn]] static void ComposantAbsent(const char* NomClasse, const char* Composant);
};

// What shows a link error: the window of a program with windows, else the message box (whose sink writes
// the batch run's report). Installed once at start-up; empty restores the message box.
using TAfficheurErreurQuib = std::function<void(const std::string& MessageBase, const std::string& MessageErreur,
                                                const std::string& MessageErreurComplet)>;
// The callable outlives this call, so whatever it captures by reference must stay alive until
// another display, or an empty one, takes its place.
void DefinirAfficheurErreurQuib(TAfficheurErreurQuib Afficheur);
// Tells whether errors go to an installed display; false also after an empty callable has been
// passed.
bool AfficheurErreurQuibInstalle();

// ---- Connection service ------------------------------------------------------------------------------------

class TIConnexionBase : public TDialogueQuibClient {
public:
  // If this raises, no link object exists and ~TIConnexionBase does not run; the members already
  // built are still released.
  TIConnexionBase();
  // Gives up the link's reference to the component object. The object itself goes when its last
  // holder does, so a copy of the shared_ptr kept elsewhere prolongs it.
  ~TIConnexionBase() override;

  // Speaks of the last error, so read it straight after the call that failed, before another call
  // on the same link replaces it.
  std::string MessageErreur() const override;
  std::string MessageErreurComplet() const override;
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;
  // Returns the stored flag without asking the component; it is false until the link or a class
  // derived from it sets it.
  bool BaseQuibClientNomade() const { return FBaseQuibClientNomade; }

  // Connection (false without a component object where the component is needed).
  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase);
  // Same four parameters as Connecter, in the order user, password, address, base. All are
  // strings, so two arguments in the wrong order still compile and show up only as a failed
  // connection.
  bool ConnecterService(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                        const std::string& NomBase);
  // No base name here, unlike Connecter: the caller gives only the server address and the account.
  bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse);
  // Starts with the server and takes neither user nor password.
  bool ConnectMaintenanceAvecIHM(const std::string& Serveur, const std::string& TitreFenetre);
  // Takes a window title and no password. The user comes before the server here, while
  // ConnectMaintenanceAvecIHM starts with the server.
  bool ConnectAvecIHM(const std::string& Utilisateur, const std::string& Serveur, const std::string& Base,
                      const std::string& TitreFenetre);
  bool CreerUtilisateur(const std::string& Utilisateur, const std::string& MotDePasse);
  std::string GetServeur();
  std::string GetDatabase();
  bool ActiverLog(const std::string& CheminFichier, bool ReinitialiserLog);

  // Dossier lists.
  TArrayOfIDossier DossiersAutorises();
  // The filter is the program's own TKELFiltreDossier, not a component object. An empty array may
  // mean that nothing matched or that the call failed; the error texts tell the two apart.
  TArrayOfIDossier RecupererDossiersFiltre(const std::shared_ptr<TKELFiltreDossier>& Filtre);
  TArrayOfIDossier RecupererDossiersListeQuib(const std::string& IdListe);
  TArrayOfIDossier DossiersAutorisesProduction(int32_t CodeProduit, const std::string& CodeSociete);
  TArrayOfIDossier PortefeuilleProduction(int32_t CodeProduit, const std::string& CodeSociete);
  TArrayOfIDossier PortefeuilleProductionCollaborateur(const std::string& CodeSocieteGI, const std::string& CodeCollab,
                                                       int32_t NiveauCollab);
  TArrayOfIDossier ListeDossiersJFE();
  TArrayOfIDossier CodesDossiersAutorises();
  TArrayOfIDossier CodesDossierAutorisesProduction(int32_t CodeProduit, const std::string& CodeSociete);

  // Single dossiers.
  TypeIDossier GetDossier(const std::string& AdrCode);
  // The record carries component objects and a list of options; LibererTypeIDossier lets go of
  // them once the caller has finished with it.
  TypeIDossier RecupererDossierParSIRET(const std::string& CodeSiret);
  // Returns the component's dossier itself rather than a copied record, and nil on failure, so
  // test it before use. It is the type the constructor of TLiaisonDossierBase takes, which is how
  // a dossier found here gets read in detail.
  std::shared_ptr<KELQuibClientCOM::Dossier> RecupererDossierComplet(const std::string& AdrCode);
  // Looks up by a production code together with a product number, not by the AdrCode that
  // RecupererDossierComplet takes.
  std::shared_ptr<KELQuibClientCOM::Dossier> RecupererDossierProduction(const std::string& CodeDossierProd,
                                                                        int32_t CodeProduit);
  std::shared_ptr<KELQuibClientCOM::Dossier> RecupererDossierCabinet(const std::string& CodeSociete);
  // A component failure also comes back as false, so false alone does not prove that the dossier
  // is absent. Check MessageErreur before acting on it, for instance before creating something.
  bool DossierExiste(const std::string& AdrCode);
  bool CodeDossierAutorise(const std::string& IAdrId);
  bool EstDossierJeDeclare(const std::string& AdrId);
  bool EstDossierNetEntreprise(const std::string& AdrId);
  // Lets go of the record's list of options and of its component objects.
  static void LibererTypeIDossier(TypeIDossier& RecordDossier);

  // Firms and collaborators.
  std::shared_ptr<KELQuibClientCOM::Collaborateur> GetCollab();
  std::shared_ptr<KELQuibClientCOM::Societe> GetCabinetParCodeDossier(const std::string& CodeDossier);
  std::string RecupererPhotoCollaborateur();
  TKELConnexionSysteme GetCompteKELSys(const std::string& Authentification);
  TArrayOfKELSociete ListeCabinetsAutorises();
  // Both lists belong to the caller and are filled in place. Nothing is returned, so an empty list
  // may hide a failure that only the error texts reveal.
  void RecupererListeSocieteAutorisesCollab(const std::string& CodeCollab, TStringList& ListeCodeEtNomARemplir,
                                            TStringList& ListeCodeARemplir);
  void RecupererCabinetsRattacherCollaborateur(const std::string& CodeCollab, TStringList& ListeARemplir);
  void RecupererCollaborateursParSocGIEtNiveau(int32_t NiveauCollab, const std::string& SocieteGI,
                                               TStringList& ListeARemplir);
  void RecupererTerminologieCollaborateur(TStringList& ListeARemplir);
  // Has two possible outputs: ListeDossier by reference, so it must exist, and ListeCptCab by
  // pointer, the one list for which the signature admits nullptr.
  void RecupererListeDossierCollaborateurQuibClientSQL(int32_t TypeCollaborateur, const std::string& CodeCollaborateur,
                                                       const std::string& Cabinet, TStringList& ListeDossier,
                                                       bool CompteComptable, const std::string& CabinetRatt,
                                                       TStringList* ListeCptCab);
  // Returns a number, not the firms; these are then read one by one with
  // RecupererSocieteProduction. A result of 0 covers both an empty list and a failure.
  int32_t RecupererListeSocietesProduction(int32_t CodeProduit);
  // Reads one entry of the list asked for by RecupererListeSocietesProduction, so that call comes
  // first and its result bounds Position.
  TKELSociete RecupererSocieteProduction(int32_t Position);
  bool VerifierPresenceCabinet(const std::string& CodeSociete);

  TArrayOfActivite RecupererListeActivites();

  // Gives the same record type as RecupererEnvironnementParDossier, but looks it up by firm code;
  // the two codes are both strings and are not interchangeable.
  TKELEnvironnement RecupererEnvironnementParSociete(const std::string& CodeSocieteQuib, bool Rafraichir);
  TKELEnvironnement RecupererEnvironnementParDossier(const std::string& CodeDossierProd, bool Rafraichir);

  std::string RecupererVersionProduit(int32_t CodeProduit);
  bool AjouterVersionProduit(int32_t CodeProduit, const std::string& Version);
  // These settings are addressed by product number and entry name. The memo settings below use a
  // section and a key instead, so a value written here is not read back through
  // RecupererParamMemo.
  bool ModifierParametres(int32_t CodeProduit, const std::string& Entree, const std::string& Valeur);
  std::string RecupererParmetres(int32_t CodeProduit, const std::string& Entree);
  // Written and read back under the same pair of section and key; RecupererParamMemo takes the two
  // in the same order.
  bool ModifierParamMemo(const std::string& SectionParam, const std::string& CleParam, const std::string& MemoParam);
  std::string RecupererParamMemo(const std::string& SectionParam, const std::string& CleParam);
  std::string RecupererParametresWeb(const std::string& SectionParam, const std::string& CleParam);
  std::string RecupererURLIPraxova(const std::string& Adrcode);

  bool MySqlAccessible(const std::string& AdresseServeurQuib);
  bool IsMariaDb();
  // Takes the same base name and description file as MettreAJourBaseSQL, so the check is
  // meaningful only with the pair that the update will receive. False may also mean that the check
  // itself failed.
  bool MajNecessaire(const std::string& NomBaseDeDonnees, const std::string& FichierDescription);
  bool MettreAJourBaseSQL(const std::string& NomBaseDeDonnees, const std::string& FichierDescription,
                          const std::string& FichierDumpSQL);
  // Same three arguments as MettreAJourBaseSQL, so only the method name separates creating a base
  // from updating one.
  bool CreerBaseDeDonneesSQL(const std::string& NomBaseDeDonnees, const std::string& FichierDescription,
                             const std::string& FichierDumpSQL);

  bool NivoActif(const std::string& AdrCode);
  // 0 means either no such dossier or a failed call.
  int32_t NbDossiersNIVO();
  // Hands back the component's own array, shared and possibly nil.
  std::shared_ptr<KELQuibClientCOM::StringArray> DossiersNIVO();
  // Unlike DossiersNIVO, gives a list of the program's own type that the caller owns alone; the
  // list of firms passed in is left unchanged.
  std::unique_ptr<TStringList> DossiersNIVOParCabinet(const TStringList& ListeCabinets);
  void SupprimerAncienParamKELNIVO();

  // ERangeError "Code produit incorrect !" outside 1 to 12.
  static void VerifierCodeProduit(int32_t CodeProduit);

protected:
  // The one component object behind this link. It can be null, in which case the operations that
  // need it answer false, an empty text, 0 or nil.
  std::shared_ptr<KELQuibClientCOM::KELConnexion> FConnexion;
  // Initialised here so that BaseQuibClientNomade has a defined answer before any connection.
  bool FBaseQuibClientNomade = false;

private:
  // Common body for lists obtained as a count plus an element per position. Both parameters are
  // template types, so each caller can pass its own lambda around a different pair of component
  // calls without the cost of a std::function.
  template <class FNb, class FElt>
  TArrayOfIDossier ListeDossiers(FNb Nombre, FElt Element, bool AvecNumeroCompte);
};

// ---- Dossier links -----------------------------------------------------------------------------------------

// Reads a dossier the connection link returned; it neither connects nor owns more than a reference to it.
class TLiaisonDossierBase {
public:
  // Takes the pointer by value and so adds a reference: a dossier held once by the caller is held
  // twice while this link exists, and lives on if the caller drops its own. Being explicit, it
  // keeps a dossier pointer from turning silently into a link.
  explicit TLiaisonDossierBase(std::shared_ptr<KELQuibClientCOM::Dossier> KELDossier);
  virtual ~TLiaisonDossierBase() = default;

  // The reference is to the member and dies with the link; copy the shared_ptr to keep the dossier
  // longer.
  const std::shared_ptr<KELQuibClientCOM::Dossier>& KELDossier() const { return FIKELDossier; }

  // Converts the dossier passed in, not FIKELDossier, so it also serves a related dossier such as
  // one from RecupererDossierRelation. The parameter is a reference: test the pointer for nil
  // before dereferencing it.
  TypeIDossier ConvertirIKELDossierEnTypeIDossier(const KELQuibClientCOM::Dossier& IDossier);
  // The asking half of a pair: MajSynchro is the recording half and takes the same iProduction.
  // Asking changes nothing by itself, so the caller has to make the second call.
  bool NecessiteSynchro(int32_t iProduction);
  void MajSynchro(int32_t iProduction);
  std::shared_ptr<KELQuibClientCOM::Collaborateur> RecupererCollaborateur(int32_t niveau);
  TArrayOfKelTypeCorrespondant RecupererCorrespondantsCasquette(int32_t aCasquette);
  std::string RecupererDirigeant();
  // Three lookups give this same record type: two by identifier, and
  // RecupererCorrespondantCivilite by names and birth date when no identifier is known.
  TypeCorrespondant RecupererCorrespondant(const std::string& IdCor);
  TypeCorrespondant RecupererCorrespondantRelation(const std::string& IdCor);
  TypeCorrespondant RecupererCorrespondantCivilite(const std::string& Nom, const std::string& Prenom,
                                                   const std::string& NomMarital, const std::string& DateNaiss);
  // Bounds the positions for RecupererKELRelationCorrespondant. A failure gives 0, so a loop over
  // the count then simply does nothing.
  int32_t RecupererNbAssoCorr();
  // Bounds the positions for RecupererKELRelationDossier; it is a separate count from
  // RecupererNbAssoCorr and must not be used in its place.
  int32_t RecupererNbAssoDoss();
  TKELRelationCorrespondant RecupererKELRelationCorrespondant(int32_t Position);
  TKELRelationDossier RecupererKELRelationDossier(int32_t Position);
  // The result is a dossier in its own right, possibly nil; wrapping it in another
  // TLiaisonDossierBase gives access to its details.
  std::shared_ptr<KELQuibClientCOM::Dossier> RecupererDossierRelation(const std::string& AdrCode);
  std::string RecupererLibPays(const std::string& codePays);
  // Expects the two-character country code, where RecupererLibPays takes the other form; both
  // parameters are plain strings, so a mix-up compiles.
  std::string RecupererLibPays2(const std::string& codePaysSur2Carac);
  std::string RecupererCodePays2(const std::string& codePaysSur2Carac);
  TKELExercice RecupererExerciceParCode(const std::string& ExoCode);
  // Returns a list because several exercises can match one date. The caller owns it.
  std::unique_ptr<TStringList> RecupererExoCodeDossierParDate(const std::string& Date);
  // Lets go of the options list; the component objects stay with the component dossier.
  static void LibererTypeIDossier(TypeIDossier& RecordDossier);

protected:
  // A shared reference: destroying the link does not destroy a dossier that is still held
  // elsewhere.
  std::shared_ptr<KELQuibClientCOM::Dossier> FIKELDossier;
};

// Carries dossier changes to the component through its own object and connection, whereas
// TLiaisonDossierBase reads a dossier and has no connection at all.
class TDossierClientBase : public TDialogueQuibClient {
public:
  TDossierClientBase();
  ~TDossierClientBase() override;
  std::string MessageErreur() const override;
  std::string MessageErreurComplet() const override;
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;

  // Connects this link's component object only; a connection opened on a TIConnexionBase belongs
  // to another object and does not serve here.
  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase);
  // Takes the component's dossier type, as returned by TIConnexionBase::RecupererDossierComplet;
  // since that lookup can give nil, test its result before passing it on.
  bool CreerModificationDossier(const std::shared_ptr<KELQuibClientCOM::Dossier>& Dossier);

protected:
  std::shared_ptr<KELQuibClientCOM::KELDossierClient> FIKELDossierClient;
};

// ---- Deposit basket ----------------------------------------------------------------------------------------

// TypeFacture (tfTous, tfAchat, tfVente): foundation/KELCodes.h.


class TIVarkoQuibBase : public TDialogueQuibClient {
public:
  TIVarkoQuibBase();
  ~TIVarkoQuibBase() override;
  std::string MessageErreur() const override;
  std::string MessageErreurComplet() const override;
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;

  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase);
  bool ConnecterService(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                        const std::string& NomBase);
  // The deposit methods have no dossier parameter, so the dossier they concern has to be set on
  // the link beforehand, after connecting.
  bool DefinirCodeDossier(const std::string& CodeDossier, const std::string& Siret);
  // Takes only a path; there is no flag to empty an existing log as there is in
  // TIConnexionBase::ActiverLog.
  bool ActiverLogs(const std::string& CheminFichier);

  // TFact narrows the list: tfAchat or tfVente asks for one side, tfTous for both.
  TArrayOfKelTypeIVarko Types(TypeFacture TFact);
  void RenseignerType();
  int32_t RecupereFamilleType(const std::string& IdType);
  // Returns the record kept in the link without asking the component; it is default-built until
  // the link fills it. The reference follows later changes and dies with the link.
  const TypeIVarko& IVarkoFactureAchat() const { return FIVarkoFactureAchat; }
  const TypeIVarko& IVarkoFactureVente() const { return FIVarkoFactureVente; }

  // Reports success only. When the document must be addressed afterwards, use
  // DeposerDocumentDansiVarko, which returns a number.
  bool DeposerDocument(const std::string& NomFichier, const std::string& TypeDepot);
  bool DeposerDocumentDecoupe(const std::string& Nom, const std::string& TypeDepot, const std::string& Directory);
  // The result has the same 64-bit type as the DocID parameters of the methods below; 0 signals
  // failure and must not be passed on to them.
  int64_t DeposerDocumentDansiVarko(const std::string& CheminFichier, const std::string& TypeDepot);
  // The caller supplies the information object and the identifier here, and DocID is a string,
  // unlike the int64_t used by most other methods of this class.
  bool DeposerDocumentDansiVarkoAvecOCR(const std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko>& InfoDocIVarko,
                                        const std::string& Fichier, const std::string& DocID,
                                        const std::string& RepertoireOCR);

  bool IndiquerDecoupageDocument(int64_t DocID);
  // Status and error code are set by separate calls, so one can succeed and the other fail; test
  // both results when the two must agree.
  bool ModifierStatutNIVO(int64_t DocID, int32_t Statut);
  bool AjouterCodeErreurNIVO(int64_t DocID, int32_t CodeErreur);
  bool ModifierTypeDocument(int64_t DocID, const std::string& IdType);
  bool ModifierCommentaireDocument(int64_t DocID, const std::string& commentaire);
  bool ModifierNomDocument(int64_t DocID, const std::string& NouveauNom);

  // Pairs with LibererDocument. No guard object is offered, so the caller has to release the
  // document on each path, including the one taken after an error.
  bool ReserverDocument(int64_t DocID);
  bool LibererDocument(int64_t DocID);
  bool SupprimerDocument(int64_t DocID);
  // The path may be left out. An empty result signals failure, so test it before opening it as a
  // file or using it as text.
  std::string ExtraireDocument(int64_t DocID, const std::string& cheminDocument = std::string());
  std::string RecupererOCRDocument(int64_t DocID, const std::string& CheminDocument = std::string());
  // Gives the component's object, nil on failure, while RecupererInfosDocument gives a plain
  // record by value that has no nil state to test.
  std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko> RecupererInfoDocument(int64_t DocID);
  TypeInfoDociVarko RecupererInfosDocument(int64_t DocID);
  TArrayOfInfoDociVarko RecupererInfosDocuments(const std::shared_ptr<KELQuibClientCOM::KELFiltreDociVarko>& Filtre);
  // The basket documents of a type (no type when none has that id), reserved and taken into account as asked.
  TArrayOfInfoDociVarko RecupererDocuments(int32_t IdId, bool DocumentReserve, bool DocumentPrisEncompte);
  // Asks for several families in one call, where RecupererDocuments selects by a single type id.
  TArrayOfInfoDociVarko RecupererDocumentsAvecFamille(const std::vector<int32_t>& Familles, bool Reserver,
                                                      bool DocumentPrisEnCompte);

  // Splitting and the approved platform's statuses: the component's answer (the document's information
  // object fetched first where an id is given).
  std::string DecouperPdfEn2(int64_t aDocID, int32_t aNumeroPage, const std::string& aFichierSource,
                             const std::string& aPassword);
  std::string DecouperEtRemplacerDocumentAvecROXA(int64_t aDocID);
  // Answers with a number, unlike the two splitting methods above, which answer with text; their
  // results cannot be tested the same way.
  int32_t DecouperPdfAvecIA(int64_t aDocID);
  bool SupprimerPageDocument(int64_t aDoc, int32_t aNumeroPage, const std::string& aFichier,
                             const std::string& aRepRoxa);
  // Two identifiers of the same document travel together: the platform's as text first, the
  // basket's as a 64-bit number last, with the error code between them.
  bool MiseAJourStatutCodeKEL(const std::string& aDocPDPId, int32_t aCodeErreur, int64_t DocId);
  bool SupprimerDocumentPanierePDP(const std::string& DocPDPID, int64_t DocId);
  std::string ConcatenerDocuments(const std::vector<int32_t>& DocumentsId, const std::string& RepertoireTemp);

  // CheminDocument is a pointer so that a caller can give no path at all, which is distinct from
  // an empty one. DocID refers to the basket and ArbogedID to the document store.
  int32_t TransfertDocumentEnGedBase(int64_t DocID, int32_t ArbogedID, double DateDoc, const std::string& Nom,
                                     const std::string* CheminDocument);
  const std::shared_ptr<KELQuibClientCOM::KELiVarko>& Depot() const { return FDepot; }

protected:
  // Without a component object (company access).
  struct TSansComposant {};
  // The empty tag type serves only to pick this constructor over the default one, which makes the
  // component object. Both tag and constructor are protected, so only a derived class can ask for
  // a link that starts without a component.
  explicit TIVarkoQuibBase(TSansComposant);
  // The base constructor's component object (raises when the component gives none).
  void CreerDepot();
  // The change is given as a callback on a reference, so each caller writes just its edit and
  // never handles a nil information object.
  bool ModifierInfo(int64_t DocID, const std::function<void(KELQuibClientCOM::KELInfoDociVarko&)>& Modifier);

  // Can be null, notably in a link built with TSansComposant, so it needs a test before each use.
  std::shared_ptr<KELQuibClientCOM::KELiVarko> FDepot;
  // These two records back the accessors of the same name and remain default-built until filled.
  TypeIVarko FIVarkoFactureAchat;
  TypeIVarko FIVarkoFactureVente;
};

// ---- Document store ----------------------------------------------------------------------------------------

class TRecupKELGedBase : public TDialogueQuibClient {
public:
  TRecupKELGedBase();
  ~TRecupKELGedBase() override;
  std::string MessageErreur() const override;
  std::string MessageErreurComplet() const override;
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;

  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase);
  bool ConnecterService(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                        const std::string& NomBase);
  bool ActiverLogs(const std::string& CheminFichier);
  // The filing methods have no parameter for the current dossier, so this selection has to precede
  // them.
  bool DefinirCodeDossier(const std::string& CodeDossier);
  std::string RecupererAnneeExercice(const std::string& DateExercice);
  // The end date comes first, then the start: for an exercise running from 1 January to 31
  // December, pass 31 December as the first argument. Both are strings, so the reverse order
  // compiles.
  std::string CreerExercice(const std::string& DateFinExercice, const std::string& DateDebExercice);

  // Criteres holds pairs such as "A=1;B=2", which make two criteria, A with 1 and B with 2. A
  // DateDocument of 0 leaves the creation stamp unset. The text returned is empty on failure.
  std::string AjouterDocumentAuto(const std::string& CheminFichier, const std::string& ArbogedId,
                                  const std::string& DocNom, const std::string& Origine, const std::string& ExoCode,
                                  const std::string& Criteres, int32_t Signature, double DateDocument,
                                  bool Diffusable);
  // Same parameters as AjouterDocumentAuto, in the same order, so the method name alone decides
  // whether the enciphered variant is used.
  std::string AjouterDocumentCrypteAuto(const std::string& CheminFichier, const std::string& ArbogedId,
                                        const std::string& DocNom, const std::string& Origine,
                                        const std::string& ExoCode, const std::string& Criteres, int32_t Signature,
                                        double DateDocument, bool Diffusable);
  // DansAutreDossier is inserted before Diffusable, giving ten arguments instead of the nine of
  // AjouterDocumentAuto. The two are neighbouring booleans, so swapping them compiles.
  std::string AjouterDocumentSemiAuto(const std::string& CheminFichier, const std::string& ArbogedId,
                                      const std::string& DocNom, const std::string& Origine,
                                      const std::string& ExoCode, const std::string& Criteres, int32_t Signature,
                                      double DateDocument, bool DansAutreDossier, bool Diffusable);
  std::string AjouterDocumentManuel(const std::string& CheminFichier, const std::string& ArbogedId,
                                    const std::string& DocNom, const std::string& Origine, const std::string& ExoCode,
                                    const std::string& Criteres, int32_t Signature, double DateDocument,
                                    bool DansAutreDossier, bool Diffusable);
  // Only one value is kept, 0 at first, so read it right after the filing it concerns.
  int32_t DernierArboGedId() const { return FDernierArboGedId; }

  std::string TrouverDocument(int32_t DAA_ID);
  std::string RecupererDocumentCrypte(int32_t DAA_ID);
  // Gives a record copied into the program's own type; ModifierDocument does not accept it, so use
  // RecupererInfoDocument when the document is to be changed.
  TKELDocument RecupererKELDocument(int32_t DAA_ID);
  // First step of an update: fetch the component's object here, test it for nil, change it, then
  // hand it to ModifierDocument.
  std::shared_ptr<KELQuibClientCOM::KELDocument> RecupererInfoDocument(int32_t DAA_ID);
  TArrayOfKELCritere RecupererCriteresDocument(int32_t DAA_ID);
  bool ModifierDocument(const std::shared_ptr<KELQuibClientCOM::KELDocument>& Document);
  bool AffecterCritere(int32_t Daaid, const std::string& Code, const std::string& Valeur);
  // Removes a criterion by its code alone, the same code that AffecterCritere sets.
  bool SupprimerCritere(int32_t aDaaId, const std::string& aCode);
  std::string RecupererLibelleAvecArboId(int32_t ArbogedId);
  std::string RecupererLibelleAvecDAAID(int32_t DAA_ID);
  // Starts a listing, which is a sequence of calls sharing one list: empty it here, add each code
  // with AjouterArbo, ask RecupererNbListInfoDoc for the count, then read by position. Leaving
  // this step out would mix in codes from an earlier listing.
  void ViderListeArbo();
  void AjouterArbo(const std::string& CodeArbo);
  // Call it after the codes have been added and before RecupererInfoDocDansListe, whose positions
  // it bounds; 0 covers an empty result as well as a failure.
  int32_t RecupererNbListInfoDoc();
  TKELDocument RecupererInfoDocDansListe(int32_t Position);
  std::vector<int32_t> RecupererPlanDeClassementDossier();
  std::vector<int32_t> RecupererDaaIdGedNomOuPiece(int32_t ArboGedId, const std::string& NomDocument,
                                                   const std::string& Piece, const std::string& ExoCode);
  // The caller owns the list. ArbogedId narrows the search in addition to the criteria.
  std::unique_ptr<TStringList> GetDocumentsAvecFiltreCritere(
      const std::shared_ptr<KELQuibClientCOM::KELFiltreCritere>& FiltreCritere, const std::string& ArbogedId);
  int32_t SupprimerDocuments(const TStringList& ListeDaaId);
  int32_t SupprimerDocument(int32_t DaaId);
  // Has no ArbogedId parameter, unlike GetDocumentsAvecFiltreCritere. A filter tried out there
  // with an ArbogedId can therefore match more documents here, where the criteria alone decide
  // what is deleted.
  int32_t SupprimerDocumentsAvecFiltreCritere(const std::shared_ptr<KELQuibClientCOM::KELFiltreCritere>& FiltreCritere);

  // The document to file: its properties, the twelve-digit creation stamp when DateDocument is not 0, and
  // the criteria "code=value;code=value".
  static std::shared_ptr<KELQuibClientCOM::KELDocumentStockage> PreparerDocumentStockage(
      const std::string& CheminFichier, const std::string& ArbogedId, const std::string& DocNom,
      const std::string& Origine, const std::string& ExoCode, const std::string& Criteres, int32_t Signature,
      double DateDocument);

protected:
  // Common path of the filings: Document is the prepared object and Envoyer the actual send.
  // Envoyer takes no argument, so the caller binds the document and its options into it, and its
  // text result has the type the filing methods return.
  std::string Deposer(const std::shared_ptr<KELQuibClientCOM::KELDocumentStockage>& Document,
                      const std::function<std::string()>& Envoyer);

  std::shared_ptr<KELQuibClientCOM::KELGed> FRecupKELGed;
  // Starts at 0, so DernierArboGedId has a defined answer before the first filing.
  int32_t FDernierArboGedId = 0;
};

// ---- Progress table ----------------------------------------------------------------------------------------

class TAvancementQuibClientBase : public TDialogueQuibClient {
public:
  TAvancementQuibClientBase();
  ~TAvancementQuibClientBase() override;
  std::string MessageErreur() const override;
  std::string MessageErreurComplet() const override;
  // The progress table keeps no trace file: accepted without asking the component.
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;

  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase);
  // The methods that add, change or delete entries have no dossier parameter, so select the
  // dossier first.
  bool DefinirCodeDossier(const std::string& CodeDossier);
  // Top level of the table: AjouterCode names its family by code and AjouterValeur names its
  // product code, so entries are added in the order family, code, value.
  bool AjouterFamille(const std::string& Code, const std::string& Libelle, int32_t Type_, int32_t SousType);
  bool AjouterCode(const std::string& CodeFamille, const std::string& CodeProd, const std::string& Libelle,
                   const std::string& Description, bool NicObligatoire, bool JournalObligatoire);
  // The dates are doubles and the amount is a Currency, which keeps the amount out of binary
  // floating point; the period and the other codes are text.
  int32_t AjouterValeur(const std::string& CodeProd, const std::string& AAAAMM, const std::string& Nic,
                        const std::string& Journal, int32_t NbRealise, double DatePrevue, double DateRealisation,
                        const std::string& InfentEnvoi, int32_t EtatEnvoiACS, int32_t EtatEnvoiARS,
                        const std::string& DestinataireEnvoi, Currency Montant);
  // Selects by product code alone; use SupprimerValeurs to restrict the deletion to a family and
  // to a range from Debut to Fin.
  bool SupprimerValeur(const std::string& CodeProd);
  int32_t SupprimerCode(const std::string& CodeFamille, const std::string& CodeProd);
  int32_t SupprimerCodeFamille(const std::string& CodeFamille);
  int32_t SupprimerValeurs(const std::string& CodeFamille, const std::string& CodeProd, const std::string& Debut,
                           const std::string& Fin);
  // ModifierARS has exactly the same parameter types, so only the method name tells which of the
  // two states is changed.
  int32_t ModifierACS(const std::string& NumInfent, const std::string& Destinataire, int32_t EtatACS,
                      const std::string& Information);
  int32_t ModifierARS(const std::string& NumInfent, const std::string& Destinataire, int32_t EtatARS,
                      const std::string& Information);
  // Takes no argument, so it works on what the earlier calls have left in the component and
  // belongs after them.
  bool Applique();
  // One line per failed call.
  const TStringList& ListErreur() const { return FListErreur; }

protected:
  std::shared_ptr<KELQuibClientCOM::KELAvancement> FAvancement;
  // Keeps a trail where MessageErreur knows just the last error: after three failed calls it holds
  // three lines. ListErreur exposes it by reference, so a list read earlier grows with later
  // failures.
  TStringList FListErreur;
};

// ---- Invoice recognition -----------------------------------------------------------------------------------

class TLiaisonROXABase : public TDialogueQuibClient {
public:
  TLiaisonROXABase();
  ~TLiaisonROXABase() override;
  // The base's text followed by the module's, empty when reading it raises.
  std::string MessageErreur() const override;
  // The module keeps no trace file of ours: accepted without asking it.
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;

  void AnalyserROXA(const std::string& CheminMir);
  // Returns the module's answer object, nil on failure; the invoice fields are read separately
  // through RecupererInfosFacture.
  std::shared_ptr<KELQuibClientCOM::KELRoxaFacture> AnalyserDocument(const std::string& CheminFacture,
                                                                     int32_t NatureDocument);
  // Returns only success or failure. The values are then read with RecupererInfosFactureX;
  // AnalyserFactureXML goes with RecupererInfosFactureXML in the same way.
  bool AnalyserFacturX(const std::string& CheminXML, int32_t NatureDocument);
  bool AnalyserFactureXML(const std::string& CheminXML, int32_t NatureDocument);
  // Three readers match the three kinds of analysis. Call the one that belongs to the analysis
  // just made, and test the result for nil before passing it to the static readers below, which
  // take a reference.
  std::shared_ptr<KELQuibClientCOM::KELFacture> RecupererInfosFacture();
  std::shared_ptr<KELQuibClientCOM::KELFacture> RecupererInfosFactureX();
  std::shared_ptr<KELQuibClientCOM::KELFacture> RecupererInfosFactureXML();
  // This and the similar methods below each teach the module one word per call, so they come
  // before the analysis that should use them; RazReconnaisance is the matching reset.
  bool AjouterRecoTTC(const std::string& mot);
  bool AjouterRecoHT(const std::string& mot);
  bool AjouterRecoTVA(const std::string& mot);
  bool AjouterRecoDate(const std::string& mot);
  bool AjouterRecoPiece(const std::string& mot);
  bool AjouterRecoAvoir(const std::string& mot);
  bool AjouterSeparateurFact(const std::string& mot);
  bool AjouterTauxTVA(const std::string& Taux);
  // Takes the component's Tiers object, the type that TTiersPaniereBase creates and exposes
  // through Tiers().
  bool AjouterTiers(const std::shared_ptr<KELQuibClientCOM::Tiers>& Tiers);
  // Resets the third parties only; the recognition words have their own reset in RazReconnaisance.
  bool RazTiers();
  bool RazReconnaisance();
  std::shared_ptr<KELQuibClientCOM::KELApprentissageTiers> RecupererInfosTiers();
  // The area is given by its edges, not by a corner and a size: 100, 40, 180, 60 describes a zone
  // 80 wide and 20 high.
  bool DefinirTTC(int32_t left, int32_t top, int32_t right, int32_t bottom);
  bool DefinirPiece(int32_t left, int32_t top, int32_t right, int32_t bottom);
  bool DefinirDate(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The rate comes first because an invoice can carry several, each with its own amount; it says
  // which one the area belongs to.
  bool DefinirHT(const std::string& taux, int32_t left, int32_t top, int32_t right, int32_t bottom);
  bool DefinirTVA(const std::string& taux, int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The methods ending in Saisie take the value as text, where their counterparts above take the
  // area in which it stands.
  bool DefinirPieceSaisie(const std::string& NumeroPiece);
  bool DefinirDateSaisie(const std::string& Date);
  bool DefinirHTSaisie(const std::string& Taux, const std::string& Montant);
  bool DefinirTVASaisie(const std::string& Taux, const std::string& Montant);
  // DefiniTTC on a worker, given 5000 ms (polled every 50 ms); false with a trace line past the limit.
  bool DefinirTTCSaisie(const std::string& Montant);
  // The caller owns the list of results; test the pointer before reading it.
  std::unique_ptr<TStringList> DecouperDocument(const std::string& CheminPDF, const std::string& CheminOCR);

  // Gives the number of positions for RecupererHT. The class has no separate count for
  // RecupererTVA, which takes a Position in the same way.
  static int32_t NombreHT(const KELQuibClientCOM::KELFacture& Facture);
  static TKELPositionMontant RecupererHT(const KELQuibClientCOM::KELFacture& Facture, int32_t Position);
  static TKELPositionMontant RecupererTVA(const KELQuibClientCOM::KELFacture& Facture, int32_t Position);
  // Static like the other readers of this group: it works on an invoice object already obtained
  // and needs neither a link nor a new call to the analysis.
  static TListeKELPosition RecupererEmails(const KELQuibClientCOM::KELFacture& Facture);
  static TListeKELPosition RecupererSIRENS(const KELQuibClientCOM::KELFacture& Facture);
  static TListeKELPosition RecupererSIRETS(const KELQuibClientCOM::KELFacture& Facture);
  static TListeKELPosition RecupererIntracom(const KELQuibClientCOM::KELFacture& Facture);
  static TListeKELPosition RecupererTelephones(const KELQuibClientCOM::KELFacture& Facture);
  // Takes ownership of the element.
  static TKELPosition RecupererKELPosition(std::shared_ptr<KELQuibClientCOM::KELPosition> Element);
  static TArrayOfKELArticle RecupererArticles(const KELQuibClientCOM::KELFacture& Facture);
  static double RecupererDateEcheance(const KELQuibClientCOM::KELFacture& Facture);
  static int32_t RecupererTypeFacture(const KELQuibClientCOM::KELFacture& Facture);
  static std::string RecupererTypePaiement(const KELQuibClientCOM::KELFacture& Facture);
  static std::string RecupererDeviseSource(const KELQuibClientCOM::KELFacture& Facture);
  static std::string RecupererDeviseCible(const KELQuibClientCOM::KELFacture& Facture);
  static std::string RecupererTiersAdressePostal(const KELQuibClientCOM::KELFacture& Facture);
  static std::string RecupererTiersCodePostal(const KELQuibClientCOM::KELFacture& Facture);
  static std::string RecupererTiersVille(const KELQuibClientCOM::KELFacture& Facture);
  static Currency RecupererTauxConversion(const KELQuibClientCOM::KELFacture& Facture);
  static Currency RecupererPourcentageEscompte(const KELQuibClientCOM::KELFacture& Facture);
  static Currency RecupererMontantApplicationEscompte(const KELQuibClientCOM::KELFacture& Facture);
  static Currency RecupererMontantEscompte(const KELQuibClientCOM::KELFacture& Facture);
  static int32_t RecupererPeriodeEscompte(const KELQuibClientCOM::KELFacture& Facture);

  // The limit of DefinirTTCSaisie in ms (tests shorten it); 5000 by default.
  static void DefinirDelaiDefinirTTC(int32_t DelaiMs);

protected:
  // Takes a result and gives back a bool, so that a component call can be wrapped and traced
  // within a single return statement.
  bool Tracer(bool Resultat, const char* Ligne);
  std::shared_ptr<KELQuibClientCOM::KELRoxa> FIKELROXA;
};

// Holds one component Tiers object and hands it out to be filled in and given to
// TLiaisonROXABase::AjouterTiers. It has no Connecter and overrides neither error text, so both
// stay empty at this level.
class TTiersPaniereBase : public TDialogueQuibClient {
public:
  TTiersPaniereBase();
  ~TTiersPaniereBase() override;
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;
  // Returns a reference to the member; copy the shared_ptr if the object must outlive this link.
  const std::shared_ptr<KELQuibClientCOM::Tiers>& Tiers() const { return FTiers; }

protected:
  std::shared_ptr<KELQuibClientCOM::Tiers> FTiers;
};

// ---- Service links -----------------------------------------------------------------------------------------

// What the nine thin service links share: the component object, its error texts after the base's, its
// trace file and its connection.
template <class TComposant> class TServiceQuibBase : public TDialogueQuibClient {
public:
  // Without a component the text is empty instead of a null pointer being followed. The text is
  // the component's alone, since the base contributes nothing.
  std::string MessageErreur() const override { return FComposant ? FComposant->errmsg() : std::string(); }
  std::string MessageErreurComplet() const override {
    return FComposant ? FComposant->errmsgcomplet() : std::string();
  }
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override {
    // The test on the left stops the evaluation when there is no component, so setLog is never
    // reached through a null pointer.
    return FComposant && FComposant->setLog(Fichier, Reinitialiser);
  }
  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase) {
    // False covers both a missing component and a refused connection. Connecter is not virtual: a
    // derived class that declares its own hides this one, and a call through a TServiceQuibBase
    // reference still comes here.
    return FComposant && FComposant->Connect(Utilisateur, MotDePasse, Adresse, NomBase);
  }

protected:
  // Null when this template part is built; making the object is left to the constructor of each
  // derived link.
  std::shared_ptr<TComposant> FComposant;
};

class TKELUtilsBase : public TServiceQuibBase<KELQuibClientCOM::KELUtils> {
public:
  TKELUtilsBase();
  TArrayOfInfosEntreprise RecupererInfosEntreprise(const std::string& Siren, const std::string& Ville,
                                                   const std::string& Departement, const std::string& CodePostal);
  // The text enciphered by the component; its failure passes on.
  std::string CrypterChaine(const std::string& Texte);
};

class TKELOutilsBase : public TServiceQuibBase<KELQuibClientCOM::KELOutilsSql> {
public:
  TKELOutilsBase();
  ~TKELOutilsBase() override;
  // Needs no base name because the operations below each name the base they act on.
  bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse);
  // False is also what a component failure gives, so look at MessageErreur before treating the
  // name as free.
  bool BaseExiste(const std::string& NomBase);
  // The base name comes first here, but RestaurerBase takes the file first and the base second.
  // Both are strings, so following the wrong order compiles.
  bool SauvegarderBase(const std::string& NomBase, const std::string& Repertoire, const std::string& NomFichier);
  bool RestaurerBase(const std::string& Nomfichier, const std::string& NomBase);
  bool SupprimerBase(const std::string& NomBase);
};

class TLiaisonJAFOBase : public TServiceQuibBase<KELQuibClientCOM::KELJafo> {
public:
  TLiaisonJAFOBase();
  ~TLiaisonJAFOBase() override;
  // The export methods below take no dossier, so it has to be chosen here first.
  bool DefinirCodeDossier(const std::string& CodeDossier);
  int32_t CreerFichierJSON(const std::string& Repertoire, const std::string& DateDeb, const std::string& DateFin,
                           bool AvecPieceJointe);
  // Accounts are added one per call; Appliquer takes no argument and therefore comes after the
  // last of them.
  int32_t AjouterCompteJafo(const std::string& Code, const std::string& Libelle);
  bool Appliquer();
  bool VerifierJafoActif();
  bool VerifierDossierDansJafo();
  std::string RecupererExportDate();
  int32_t EnvoyerExportDate(const std::string& DateExport);
  std::string RecupererDateDernierExport();
};

class TPICBase : public TServiceQuibBase<KELQuibClientCOM::KELPIC> {
public:
  TPICBase();
  bool DefinirCodeDossier(const std::string& AdrCode);
  // The statuses concern the dossier set through DefinirCodeDossier, since no dossier is passed
  // here. DateStatut is a double, while the other links often pass dates as text.
  std::string EnvoyerStatutFacture(const std::string& UuidFacturePic, const std::string& Statut, double DateStatut,
                                   int32_t DaaId, const std::string& Commentaire);
};

class TQontoBase : public TServiceQuibBase<KELQuibClientCOM::KELQonto> {
public:
  TQontoBase();
  bool DefinirCodeDossier(const std::string& AdrCode);
  bool DossierActif();
  std::string RecupererMouvementsBancaire(const std::string& DateDebut, const std::string& DateFin);
  // Takes the same two dates as RecupererMouvementsBancaire, so it can be asked first for the same
  // period. False may also be a failure.
  bool MouvementBancaireARecuperer(const std::string& DateDebut, const std::string& DateFin);
};

class TLiaisonSycomoreBase : public TServiceQuibBase<KELQuibClientCOM::KELSycomore> {
public:
  TLiaisonSycomoreBase();
  // Three arguments with the address first, whereas the inherited Connecter takes user, password,
  // address and base. This declaration hides the inherited one, so a four-argument call on this
  // class does not compile.
  bool Connecter(const std::string& Adresse, const std::string& Utilisateur, const std::string& Motdepasse);
  int32_t RecupererReleve(const std::string& Repertoire, const std::string& RefAbonnement);
};

class TKELProductionBase : public TServiceQuibBase<KELQuibClientCOM::KELProduction> {
public:
  TKELProductionBase();
  ~TKELProductionBase() override;
  // Same signature as the inherited Connecter, which it hides without overriding, since neither is
  // virtual. Call it on a TKELProductionBase: through a reference to the template base, the
  // inherited version would run instead.
  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase);
  bool ConnecterService(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                        const std::string& NomBase);
  TKELEnvironnement getEnvironnement(const std::string& Numero);
  // Seven strings in a row, number and label first, then four server names with the shared one
  // before the dossier one in each pair; the compiler cannot detect a swap.
  bool setEnvironnement(const std::string& Numero, const std::string& Lib, const std::string& SrvSQLCommuns,
                        const std::string& SrvSQLDossiers, const std::string& SrvSQLCommunsPaie,
                        const std::string& SrvSQLDossiersPaie, const std::string& JSonConfig);
  TArrayOfKELEnvironnement RecupererEnvironnements();
  bool SupprimerEnvironnement(const std::string& Numero);
  bool BaseQuibClientNomade() const { return FBaseQuibClientNomade; }

protected:
  // False until the link sets it, as with the flag of the same name in TIConnexionBase.
  bool FBaseQuibClientNomade = false;
};

class TKELWSASPOneBase : public TServiceQuibBase<KELQuibClientCOM::KELWSAspOne> {
public:
  TKELWSASPOneBase();
  // The firm's own account is the second pair here and the only pair in the two-argument overload,
  // so the number of arguments changes what the first string means.
  void ParametrerIdentifiants(const std::string& UtilisateurMarqueBlanche, const std::string& MotDePasseMarqueBlanche,
                              const std::string& UtilisateurCabinet, const std::string& MotDePasseCabinet);
  void ParametrerIdentifiants(const std::string& aUtilisateurCabinet, const std::string& aMotDePasseCabinet);
  bool ParametrerCheminReception(const std::string& CheminReception);
  // The text returned is empty on failure. Otherwise the follow-up goes through
  // RecupererDeclarationsID with the deposit's identifier, then RecupererCR with a declaration's.
  // EnvoiReel is a parameter of all three and should keep the same value along one deposit.
  std::string DeposerDocument(const std::string& NomEnvoi, int32_t TeleProcedure, const std::string& CheminFichier,
                              bool EnvoiReel);
  std::unique_ptr<TStringList> RecupererCR(const std::string& DeclarationID, bool RecupACS, bool EnvoiReel);
  std::unique_ptr<TStringList> RecupererDeclarationsID(const std::string& DepotId, bool EnvoiReel);
  TWSASPOneIdentDest RecupererIdentifiantDestinataire(const std::string& DeclarationId);
};

class TKELERPBase : public TServiceQuibBase<KELQuibClientCOM::KELERP> {
public:
  TKELERPBase();
  // The caller gives the key as the second string; DecrypterChaineConnexionSansCle takes the
  // enciphered text alone. Both return the same record.
  TKELChaineCnxAES128 DecrypterChaineConnexion(const std::string& ChaineCryptee, const std::string& CleCryptage);
  TKELChaineCnxAES128 DecrypterChaineConnexionSansCle(const std::string& ChaineCryptee);
  // The password comes in the program's scrambled storage form.
  std::string CrypterChaineConnexion(const std::string& Login, const std::string& MotDePasse,
                                     const std::string& Serveur, const std::string& BDD,
                                     const std::string& CodeDossier);
  // Takes the name of a JSON file, not the JSON text.
  std::string CrypterJSON(const std::string& FichierJson);
};

// ---- Payroll -----------------------------------------------------------------------------------------------

// What the two payroll links share: the connection state, the selected dossier, and the five stored
// settings their concrete classes answer.
class TQuibClientBasePaie : public TDialogueQuibClient {
public:
  // This and the four methods below are answered by the concrete class, so they must not be called
  // from the constructor or destructor of a base: the derived part does not exist then, and a pure
  // virtual call is undefined.
  virtual std::string ObtenirUtilisateur() = 0;
  virtual std::string ObtenirMotDePasse() = 0;
  virtual std::string ObtenirServeur() = 0;
  virtual std::string ObtenirBase() = 0;
  virtual std::string ObtenirIdentifiantDossier() = 0;

  // Reads the link's own flag without asking the component, so a connection lost on the server
  // side does not change it by itself.
  bool EstConnecte() const { return FEstConnecte; }
  const std::string& CodeAdresse() const { return FCodeAdresse; }
  virtual bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                         const std::string& NomBase) = 0;
  // The overload without arguments, for a link whose concrete class supplies the stored settings.
  // Overriding the four-argument form hides it, which is why both payroll classes carry a using
  // declaration.
  bool Connecter();
  virtual void Deconnecter() = 0;
  // The common entry for selecting a dossier: the two shorter overloads end here with Optimise set
  // to true, so pass false explicitly to do without it.
  bool SelectionnerDossier(const std::string& PCodeAdresse, bool Optimise);
  bool SelectionnerDossier(const std::string& PCodeAdresse) { return SelectionnerDossier(PCodeAdresse, true); }
  // Asks the concrete class for the stored identifier at each call, so a changed setting is taken
  // into account the next time.
  bool SelectionnerDossier() { return SelectionnerDossier(ObtenirIdentifiantDossier(), true); }

protected:
  // The step that differs between the two payroll links, each of which sends the code to its own
  // component object.
  virtual bool EnvoyerCodeDossier(const std::string& Code) = 0;
  virtual const char* PrefixeTrace() const = 0;
  bool FEstConnecte = false;
  std::string FCodeAdresse;
};

// Does not override AffecterFichierTraces, so it stays abstract for that method as well as for the
// stored settings; the concrete class has to supply both.
class TQuibClientBaseKELPaie : public TQuibClientBasePaie {
public:
  TQuibClientBaseKELPaie();
  ~TQuibClientBaseKELPaie() override;
  std::string MessageErreur() const override;
  std::string MessageErreurComplet() const override;
  using TQuibClientBasePaie::Connecter;
  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase) override;
  void Deconnecter() override;

  // The three convenience forms below all end here. A single string argument is taken as the
  // dossier code, never as a period.
  bool CreerOuMajBasePaie(const std::string& PCodeAdresse, const std::string& PeriodeSurCreation);
  bool CreerOuMajBasePaie(const std::string& PCodeAdresse) { return CreerOuMajBasePaie(PCodeAdresse, ""); }
  bool CreerOuMajBasePaie() { return CreerOuMajBasePaie(ObtenirIdentifiantDossier(), ""); }
  // Has its own name because an overload with one string already exists:
  // CreerOuMajBasePaie(Periode) would use the period as a dossier code.
  bool CreerOuMajBasePaieSurPeriode(const std::string& Periode) {
    return CreerOuMajBasePaie(ObtenirIdentifiantDossier(), Periode);
  }
  // Returns nothing, so the error texts are where a component failure can be read.
  void DeplacerFichierDsnDansDepot(const std::string& DsnId);
  void DeplacerFichierDsnDansHistoDepot(const std::string& DsnId);
  std::string RecupererFichierStructDalBasePaie(const std::string& Repertoire, const std::string& NomFichier);
  // The value comes back through Arbogedid and the result says whether it was obtained; use the
  // text only when the result is true.
  bool RecupererArbogedidCRMs(std::string& Arbogedid);
  bool RecupererArbogedIdDSNADeposer(std::string& Arbogedid);
  bool RecupererArbogedIdDSNHistoDepot(std::string& Arbogedid);
  std::shared_ptr<KELQuibClientCOM::KELPaieParametres> RecupererParametres(const std::string& codeCabinet);
  TKELDocument RecupererModeleCabinet(const std::string& AdrIdDossierLieCabinet, const std::string& IdentifiantModele);
  TKELDocument RecupererModeleContrat(const std::string& IdentifiantModele, const std::string& idContrat);
  TKELDocument RecupererModeleDossier(const std::string& IdentifiantModele);
  void SauverModeleCabinet(const std::string& AdrIdDossierLieCabinet, const std::string& IdentifiantModele,
                           const std::string& Fichier);
  // The file comes before the contract identifier, while SauverModeleCabinet takes the file last;
  // all are strings, so check the order when adapting a call.
  void SauverModeleContrat(const std::string& IdentifiantModele, const std::string& Fichier,
                           const std::string& IdContrat);
  void SauverModeleDossier(const std::string& IdentifiantModele, const std::string& Fichier);
  std::unique_ptr<TStringList> GetDocumentsCritereCTTKELPAIE(
      const std::shared_ptr<KELQuibClientCOM::KELFiltreCritere>& FiltreCritere);
  // Adds a contract identifier to the filter that GetDocumentsCritereCTTKELPAIE takes alone. In
  // both cases the caller owns the list.
  std::unique_ptr<TStringList> GetDocumentDaaIdAvecCritereCTTKELPAIE(
      const std::shared_ptr<KELQuibClientCOM::KELFiltreCritere>& FiltreCritere, const std::string& IdContrat);
  std::string TelechargerDocumentsEtabOppus(const std::string& idEtab, const std::string& planClass);
  // Despite its name it returns a plain bool, so the answer is known when the call returns.
  bool ValiderTokenAsync(const std::string& token);

protected:
  bool EnvoyerCodeDossier(const std::string& Code) override;
  const char* PrefixeTrace() const override { return "FIQuibKELPaie"; }
  bool ConnecteOuConnecter();
  // Shared by the three methods that fetch an Arbogedid: Demander makes the particular component
  // request, Arbogedid receives the text, and Membre names the request.
  bool RecupererArboged(std::string& Arbogedid, const char* Membre,
                        const std::function<std::string()>& Demander);
  std::shared_ptr<KELQuibClientCOM::QuibKELPaie> FIQuibKELPaie;
};

// The other payroll link, on a KELPaie object. It shares connection state and dossier selection
// with TQuibClientBaseKELPaie through their base, but supplies its own AffecterFichierTraces.
class TQuibClientBaseAncienISolda : public TQuibClientBasePaie {
public:
  TQuibClientBaseAncienISolda();
  ~TQuibClientBaseAncienISolda() override;
  std::string MessageErreur() const override;
  std::string MessageErreurComplet() const override;
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;
  using TQuibClientBasePaie::Connecter;
  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase) override;
  void Deconnecter() override;
  bool EstUtilisateurWeb(const std::string& CodeSal, const std::string& PCodeAdresse);
  // Uses the stored dossier identifier, not CodeAdresse(), so it may ask about a dossier other
  // than the one last selected; use the two-argument form to name it.
  bool EstUtilisateurWeb(const std::string& CodeSal) { return EstUtilisateurWeb(CodeSal, ObtenirIdentifiantDossier()); }

protected:
  bool EnvoyerCodeDossier(const std::string& Code) override;
  const char* PrefixeTrace() const override { return "FIKELPaie"; }
  std::shared_ptr<KELQuibClientCOM::KELPaie> FIKELPaie;
};

}  // namespace kel
