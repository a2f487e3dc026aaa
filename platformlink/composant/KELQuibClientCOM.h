// The suite's client component KELQuibClientCOM as the program sees it: one class per component class the
// links call, with the members they call, and the process-wide maker of the component's service objects.
//
// The component is a .NET library on the original platform; nothing on this machine reaches it. The maker
// is empty by default, so no service object is made, every link constructor fails and the factory answers
// nil (the callers' absent-component paths apply). A program or a test that has a peer installs its own
// maker (DefinirFabriqueComposantQuib), whose objects answer as the component would.
//
// Conventions of the interface:
// - service objects and the objects the component hands back are held by std::shared_ptr; "nil" is null;
// - a member a peer does not override raises EKELException (the component failing that call), except the
//   error texts (empty), the trace file (accepted), disconnections and purges (nothing to do) and the
//   travelling-copy flag (false);
// - value objects the program fills before a call (filters, documents to file, progress values) and the
//   plain records the component returns are simple classes with public properties;
// - arrays are std::vector held by shared_ptr, so that the component may answer nil.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kel::KELQuibClientCOM {

using StringArray = std::vector<std::string>;
using Int32Array = std::vector<int32_t>;
using Int64Array = std::vector<int64_t>;

// Raises the failure of a member the peer does not serve.
[[noreturn]] void MembreAbsent(const char* Classe, const char* Membre);

// ---- Value objects -----------------------------------------------------------------------------------------

struct Societe {
  // These are plain strings that start empty, so a peer that leaves one unfilled hands back "" and
  // the record has no separate mark for "unknown".
  std::string Code, CodeTitre, Nom, Adresse1, Adresse2, Adresse3, CodePostal, Ville, Responsable, Telephone1,
      Telephone2, Fax, Email, Web, Memo, CodeNAF, CodeJuridique, Siret, NUMRC, NumeroTVA, CodeProductionCompta;
};

// Returned by pointer from the dossier, the connection and the collaborator lists, so test the
// pointer before reading the fields. It is also held by the deposit basket's information object,
// where it tells who took a document into account.
struct Collaborateur {
  std::string Code, Nom, Prenom, MotDePasse;
};

// A bank of a dossier. Dates and the mandate reference are kept as text next to the flags and the
// numeric RelationId. The numeric and boolean members have initialisers so that a freshly made
// record reads false and 0 rather than indeterminate values.
struct Banque {
  std::string Libelle, Domiciliation, RIB, IBAN, BIC, Ville;
  bool IsDefaut = false, IsBanqueClient = false;
  std::string Adresse1, Adresse2, Adresse3, CodePostal, RelTypeLibelle, RelTypeCode, RUM, DDateRum, DDateFrst, Pays;
  int64_t RelationId = 0;
};

// The spelling of this type name is part of the interface: the correspondent readers of Dossier
// return it, so a rename has to be made there and in the peers that override them.
struct Correpondant {
  std::string Id, Code, CodeTitre, Nom, Prenom, Tel1, Tel2, Gsm, Fax, Email, Adresse1, Adresse2, Adresse3,
      CodePostal, Ville, CodePays, Memo, DateNaissance, DepartementNaissance, VilleNaissance, CodeInseeNaissance,
      CodePaysNaissance, NomMarital, UrlWeb;
  // The numbers are initialised to 0, so a value of 0 does not tell whether the component gave a
  // figure or left the field alone.
  double Chiffre1 = 0, Chiffre2 = 0;
  std::string Texte1, Texte2, Texte3, Texte4, Liste1, Liste2, Liste3, Liste4, Date1, Date2, Nif;
};

struct Exercice {
  std::string ExoCode, DateDebut, DateFin;
};

// A link to a correspondent, not the correspondent itself: it carries the identifier and the
// number of parts, the latter as text, so convert it before any arithmetic. The identifier is what
// a caller passes on to read the person's record.
struct KELRelationCorrespondant {
  std::string CorId, NbParts;
};
// Same shape as the correspondent link, but keyed by AdrId. Dossier::getdossierRelation takes an
// AdrCode, and since both are strings the compiler does not notice when one is given for the
// other.
struct KELRelationDossier {
  std::string AdrId, NbParts;
};

struct Activite {
  std::string Code, Libelle;
};

// The answer of KELConnexion::getCompteKELSys: a login and its password travel together in one
// object, so a missing account can be told by a null pointer instead of two empty strings.
struct ConnexionSysteme {
  std::string Login, Password;
};

// One record serves both directions: KELProduction reads it by number or by position and takes it
// back through setEnvironnement, while KELConnexion finds it from a firm or a dossier code. A
// field added here therefore concerns the reading and the writing side.
struct KELEnvironnement {
  std::string code, libelle, srvCommun, srvData, codeCabinetCompta, codeCabinetPaie, cheminEnvQuibPaie, jsnSup,
      srvCommunKELPaie, srvDataKELPaie;
};

// A dossier of the firm-client database: its properties, and the readers and marks the dossier link asks.
class Dossier {
public:
  // The virtual destructor lets a peer derive from Dossier, with the readers below overridden, and
  // be destroyed correctly through a base pointer.
  virtual ~Dossier() = default;

  // Code and AdrId are two different keys. KELConnexion looks a dossier up by AdrCode in
  // getDossier and isDossierExiste, but takes AdrId in isDossierAutorise, isDossierJeDeclare and
  // isDossierNetEntreprise; both are plain strings, so a mix-up compiles.
  std::string Code, AdrId, CodePaie, CodeCompta;
  // Two empty cases exist: a null pointer, when no array was given, and an array of size 0. Test
  // the pointer before looping.
  std::shared_ptr<StringArray> optionIpraxova;
  bool Morale = false;
  std::string CodeGesCom;
  // The type is written with its full namespace because the member bears the same name. Inside the
  // class, a bare Societe would change meaning once the member is declared, which compilers may
  // reject.
  std::shared_ptr<kel::KELQuibClientCOM::Societe> Societe;
  std::string CodeTitre, LibTitre, Nom, Prenom, NomPhonique, CodeGenre, LibGenre, Adresse1, Adresse2, Adresse3, Ville,
      CodePostal, CodePays, CodeA2Pays, LibPays, CodeRegion, LibRegion;
  // A dossier may point to another dossier of the same class; shared_ptr allows this while the
  // class is still incomplete. Null means none. Two dossiers that point at each other would keep
  // one another alive, since these are owning pointers, so a peer should not build such a loop.
  std::shared_ptr<Dossier> Prescripteur;
  std::string Telephone1, Telephone2, Fax, Email, Web, Memo1, Memo2, Memo3, CodeActivite, LibActivite, CodeNAF,
      CodeJuridique, SIRET, NUMRC, NumeroTVA, NumeroCompte, CodeTarif, CodeTVAClient;
  // These counts and the ones below start at 0 and the flags at false, so an unfilled settlement
  // rule looks the same as one explicitly set to 0.
  int32_t PeriodeReglement = 0, DelaiReglement = 0;
  bool ReglementFindemois = false;
  std::string JourFindemois;
  int32_t NombreEcheanceReglement = 0;
  bool ReglementDecadaire = false;
  std::string JourFacturationAuto, CodeReglement;
  // The vector is held by value but its elements are pointers: copying a dossier copies the list,
  // while both copies go on sharing the same Banque objects. A change to a bank made through one
  // copy is seen through the other.
  std::vector<std::shared_ptr<Banque>> Banques;
  std::string Collectif, DateEntree, DateSortie, MotifSortie, CodeVentilation, CodeGroupe, CodeTitreFact, NomFact,
      Adresse1Fact, Adresse2Fact, Adresse3Fact, VilleFact, CodePostalFact, CodePaysFact, CodeA2PaysFact, LibPaysFact,
      NumeroTVAFact, CollaborateurCreat, CollaborateurModif, DateCreat, DateModif, RegimeImposition, RegimeFiscal,
      TypeRegimeFiscal, FRP, CodeCDI, INSP, TypeIntegrationFiscale;
  // A further dossier reached by pointer, like Prescripteur; a caller has to test it before
  // reading through it, for an independent company leaves it null.
  std::shared_ptr<Dossier> SocieteMere;
  bool SSF = false;
  std::shared_ptr<Dossier> SIE, Conseil, OGA;
  std::string NumeroAdherentOGA, AnneeOGA, DateOGA, NumeroAgrementOGA, RegimeTva, Qualite, DateHeureModif, Profession;
  double NombrePart = 0;
  std::string CodeINSEE, NomMarital, DepartementNaissance, CommuneNaissance, CodeINSEENaissance, DateNaissance,
      CodePaysNaissance, CodeA2PaysNaissance, LibPaysNaissance;
  int32_t ArretActivite = 0;
  // A null pointer stands for no current financial year, which is not the same as an Exercice
  // whose three strings are empty.
  std::shared_ptr<kel::KELQuibClientCOM::Exercice> ExerciceCourant;
  std::string Tenue, DepenseRecette, IntegrationFiscale;
  bool IsNivo = false;
  std::string JurCodeInsee, Nif, AssujettiUnique, NumTvaIntraAssujettiUnique, RegimeTvaIntraAssujettiUnique;
  bool SortieAssujettiUnique = false;
  int32_t TypeAssujettiUnique = 0;
  std::shared_ptr<Dossier> DossierAssujettiUnique;
  std::string formeJuridiqueAssujettiUnique;

  // The size is cast to int32_t because callers count with 32-bit signed integers; with an empty
  // list it gives 0, so a loop from 0 to below the count does not run.
  int32_t nbBanques() const { return static_cast<int32_t>(Banques.size()); }
  // Positions run from 0 to nbBanques() - 1. With two banks, 0 and 1 answer and 2 makes at() throw
  // std::out_of_range. A negative index is caught too: -1 cast to size_t becomes the largest
  // size_t value, well past the end. The pointer returned shares the stored bank, so edits through
  // it change the dossier's own bank.
  std::shared_ptr<Banque> banque(int32_t Index) const { return Banques.at(static_cast<size_t>(Index)); }

  virtual bool isSynchroNecessaire(int32_t Production);
  // Goes with isSynchroNecessaire and takes the same production number: ask first, synchronise,
  // then mark. Passing another number to the second call would mark a production other than the
  // one that was asked about.
  virtual void MajSynchro(int32_t Production);
  virtual std::shared_ptr<Collaborateur> getcollaborateur(int32_t Niveau);
  // The count is made for one Casquette, whereas getCorrespondantPosition takes a position alone.
  // Ask the count for the wanted Casquette first, on the same object, and do not slip in another
  // count before the positions have been read.
  virtual int32_t getNbCorrespondant(int32_t Casquette);
  virtual std::shared_ptr<Correpondant> getCorrespondantPosition(int32_t Position);
  // The three single-person readers differ in their key: an identifier here and in the relation
  // variant, a civil identity in the last. A null answer must be expected from each of them, as
  // they return shared pointers.
  virtual std::shared_ptr<Correpondant> getcorrespondant(const std::string& IdCor);
  virtual std::shared_ptr<Correpondant> getcorrespondantRelation(const std::string& IdCor);
  // All four parts of the identity are strings, so swapping the birth date and the married name
  // would compile. Keep the order surname, first name, birth date, married name.
  virtual std::shared_ptr<Correpondant> getcorrespondantCivilite(const std::string& Nom, const std::string& Prenom,
                                                                 const std::string& DateNaiss,
                                                                 const std::string& NomMarital);
  virtual int32_t getNbRelCorrespondant();
  virtual int32_t getNbRelDossier();
  // Reads one link by position, to be used after getNbRelCorrespondant. getRelDossier goes with
  // getNbRelDossier in the same way, and the two counts are independent of each other.
  virtual std::shared_ptr<KELRelationCorrespondant> getRelCorrespondant(int32_t Position);
  virtual std::shared_ptr<KELRelationDossier> getRelDossier(int32_t Position);
  virtual std::shared_ptr<Dossier> getdossierRelation(const std::string& AdrCode);
  virtual std::string GetLibPays(const std::string& CodePays);
  // The two label readers differ in the kind of country code they take, which matches the CodePays
  // and CodeA2Pays properties kept side by side above. The parameter type is string in both, so
  // the choice of method is the only thing that tells which code is given.
  virtual std::string GetLibPays2(const std::string& CodePays2);
  virtual std::string GetCodePays2(const std::string& CodePays2);
  virtual std::shared_ptr<Exercice> RecupererExerciceParCode(const std::string& ExoCode);
  // Gives codes, not financial years: pass a code to RecupererExerciceParCode to get its start and
  // end. The array itself may be null.
  virtual std::shared_ptr<StringArray> RecupererExoCodeDossier(const std::string& Date);
};

// What the filtered dossier list takes, and the third-party intelligence object (no members the links use).
class KELFiltreDossier {
public:
  // The virtual destructor makes the class polymorphic, so a peer may hand out a derived filter
  // and recover its own type with a dynamic cast when GetNbDossierFiltre gives it back.
  virtual ~KELFiltreDossier() = default;
};
class KELIntelligenceTiers {
public:
  virtual ~KELIntelligenceTiers() = default;
  // The model of the third party's next piece number.
  std::string ModeleNumeroPiece;
};

// Documents of the store.
struct KELCritere {
  // The order of these three strings matters: KELDocumentStockage::ajouteCritere fills them by
  // position as {Code, {}, Valeur}. Moving Libelle to the end would still compile but would store
  // the value as the label.
  std::string Code, Libelle, Valeur;
};

// The record read back from the store, and the one ModifierDocument takes. It is distinct from
// KELDocumentStockage, which describes a file to be deposited: here the criteria are shared
// pointers and the document has its DaaId.
struct KELDocument {
  std::string ArbogedId, DocNom, Origine, ExoCode, Sujet, Commentaire, MotsClefs, NiveauArchive, Chiffre;
  bool Diffusable = false;
  int32_t ITypeSignature = 0;
  std::string DaaId, ColCode, DateCreation;
  std::vector<std::shared_ptr<KELCritere>> Criteres;
  int32_t NbCriteres() const { return static_cast<int32_t>(Criteres.size()); }
  // Follows the same indexing as Dossier::banque: 0 to NbCriteres() - 1, and std::out_of_range
  // beyond either end. With a document of three criteria, 2 is the last valid index. The element
  // pointer itself can be null if a peer stored a null.
  std::shared_ptr<KELCritere> Critere(int32_t Index) const { return Criteres.at(static_cast<size_t>(Index)); }
};

// Filled by the caller, then passed to one of the four ajouteDocument members of KELGed. Besides
// the direct properties, the creation time and the criteria have small helper methods that mirror
// the component's calls.
struct KELDocumentStockage {
  std::string Fichier, ArbogedId, DocNom, Origine, ExoCode;
  // The first letter is lower case here and upper case in KELDocument::ITypeSignature. C++ treats
  // them as different names, so code that copies one record to the other must name each one
  // exactly.
  int32_t iTypeSignature = 0;
  std::string DateHeureCreation;
  std::vector<KELCritere> Criteres;
  // The text is year, month, day, hour and minute without separators: 15 March 2024 at 14:30 is
  // "202403151430". It is stored as given, with no check of length or content, and a second call
  // replaces the first value.
  void ajouteDateHeureCreation(const std::string& AAAAMMJJHHMM) { DateHeureCreation = AAAAMMJJHHMM; }
  // Appends without looking for an existing entry, so calling it twice with the same code leaves
  // two criteria, in call order. The middle {} leaves Libelle empty, since only the code and the
  // value are given for a deposit.
  void ajouteCritere(const std::string& Code, const std::string& Valeur) { Criteres.push_back({Code, {}, Valeur}); }
};

// The criteria filter of the document store.
struct KELFiltreCritere {
  // The criteria are held by value, so the filter owns its own copies and later changes to the
  // caller's KELCritere do not reach it. An empty vector is a valid filter object with no
  // criterion in it.
  std::vector<KELCritere> Criteres;
};

// The deposit basket.
struct KELTypeiVarko {
  std::string id, libelle;
  int32_t famille = 0;
};

// The state of one deposited document, obtained from KELiVarko::getInfoDocument. To save a change,
// modify this object and pass it to sauvegardeDocument; several splitting and status calls also
// take it instead of the bare identifier.
struct KELInfoDociVarko {
  std::string id, nomFichier;
  bool reserve = false, prisEnCompte = false;
  std::shared_ptr<KELTypeiVarko> typeNET;
  // Independent of prisEnCompte as far as this record goes: nothing here ties the flag to the
  // pointer, so test the pointer even when the flag is true.
  std::shared_ptr<Collaborateur> prisEnComptePar;
  int32_t decoupe = 0;
  std::string commentaire;
  bool facturX = false;
  int32_t pdociNivo = 0, etatOCR = 0, codeErreurNivo = 0;
  std::string libelleErreur, picId;
  int32_t statutErreurKEL = 0, statutErreurPIC = 0;
  double dateMiseADisposition = 0;
};

// The flags have two states, so the filter cannot say "either": a filter left untouched carries
// false for both reserve and prisEnCompte. A caller who wants reserved and unreserved documents
// needs two requests.
struct KELFiltreDociVarko {
  std::shared_ptr<KELTypeiVarko> typeNET;
  bool reserve = false, prisEnCompte = false;
};

// The progress table.
struct AvancementCodeFamille {
  std::string Code, Libelle;
  int32_t TypeNET = 0, SousType = 0;
};
// A code belongs to a family through the CodeFamille string, not through a pointer, so nothing
// here ensures that the family exists. Adding the family before its codes keeps the reference
// meaningful.
struct AvancementCode {
  std::string CodeFamille, CodeProd, Libelle, Description;
  bool NicObligatoire = false, JournalObligatoire = false;
};
// Held by value inside AvancementValeur, so it has no life of its own: each value carries its own
// copies of its follow-ups.
struct KELAvancementSuivi {
  std::string idInfent;
  int32_t TypeSuivi = 0, EtatSuivi = 0;
  std::string Destinataire;
};
struct AvancementValeur {
  std::string CodeProd, AAAAMM, Nic, Journal;
  double DatePrevue = 0, DateRealisation = 0;
  // These flags accompany NbRealise and Montant, whose initial 0 is also a legitimate figure. A
  // count of 0 that was really given is NbRealiseDonne = true with NbRealise = 0, while false
  // means the 0 is just the initial value. Set the flag together with the figure.
  bool NbRealiseDonne = false, MontantDonne = false;
  int32_t NbRealise = 0;
  double Montant = 0;
  std::vector<KELAvancementSuivi> Suivis;
  // Stores a copy, so the caller may reuse one KELAvancementSuivi for the next recipient: changing
  // it after the call does not alter the entry already added. Duplicates are kept.
  void AjouteDestinataire(const KELAvancementSuivi& Suivi) { Suivis.push_back(Suivi); }
};
// Same keys as the codes and values, plus a range. It is used for bulk deletion by
// KELAvancement::SupprimerValeurs, so remember that a newly made filter has four empty strings and
// garderValeurForce at false; set the fields before handing it over.
struct KELAvancementFiltre {
  std::string CodeFamille, CodeProd, Debut, Fin;
  bool garderValeurForce = false;
};

// Invoice recognition.
struct KELPosition {
  std::string text;
  // The order is left, right, top, bottom, unlike KELZoneTiers and the _XY methods, which use
  // left, top, right, bottom. For a zone from (10, 20) to (110, 40), the numbers here are 10, 110,
  // 20, 40. Initialising by position in the other order would compile and exchange right and top,
  // so assign the members by name.
  int32_t left = 0, right = 0, top = 0, bottom = 0, idPage = 0;
};
// One rate with the places where its base and its VAT were read. The two pointers are separate, so
// one amount may be present while the other is null.
struct KELMontantHT {
  std::shared_ptr<KELPosition> HT, TVA;
  int32_t taux = 0;
};
// The quantity, the unit price and the amount are text, unlike the numeric discount fields of
// KELFacture; a caller that calculates with them has to convert them and cope with an empty
// string.
struct KELArticle {
  std::string Libelle, Quantite, PrixUnitaire, Montant;
};
struct KELApprentissageTiers {
  std::string Nom;
  // The zones learned on the invoice; absent when the module learned none.
  std::shared_ptr<KELPosition> Date, Piece, TTC;
};
struct KELRoxaFacture {
  std::string Resultat;
};
struct KELFacture {
  // The third party's account, the date, the piece number and the total (in cents) as read on the page;
  // absent when not read. equilibre: the total equals the bases and VAT read; avoir: a credit note.
  std::shared_ptr<KELPosition> NomCompte, Date, Piece, TTC;
  // Both start at false, so a fresh object reads as not balanced and not a credit note until a
  // peer fills it.
  bool equilibre = false, avoir = false;
  std::string dateEcheance, typeFacture, typePaiement, deviseSource, deviseCible;
  double tauxConversion = 0;
  int32_t periodeEscompte = 0;
  double pourcentageEscompte = 0, montantApplicationEscompte = 0, montantEscompte = 0;
  std::string tiersAdressePostal, tiersCodePostal, tiersVille;
  // One element per rate. Elements are pointers, and so are the HT and TVA positions inside them,
  // which makes two levels to test for null before reaching a text.
  std::vector<std::shared_ptr<KELMontantHT>> MontantsHT;
  // Candidates found on the page are kept as lists with their positions, held by value; an empty
  // list means none was found, and no pointer test is needed here.
  std::vector<KELPosition> Emails, Sirens, Sirets, TVAIntracomms, Telephones;
  std::vector<std::shared_ptr<KELArticle>> Articles;
  // Counts the entries of MontantsHT, not those with a base actually read: an entry whose HT
  // pointer is null is counted as well.
  int32_t nbHT() const { return static_cast<int32_t>(MontantsHT.size()); }
};

// Other services' value objects.
struct KELFiltreSauvegarde {
  // The backup names a directory as well as a file, whereas the restoration filter below has a
  // file only. When a saved base is restored, the caller therefore has to put the location into
  // that single field.
  std::string nomBase, repertoire, fichier;
};
struct KELFiltreRestauration {
  std::string nomBase, fichier;
};
struct JafoCompteComptable {
  std::string compteComptable, libelle;
};
struct KELInfoEntreprise {
  std::string RaisonSociale, Ville, Adr_Numero, Adr_Type, Adr_Libelle, APE, Num_Intracom;
};
struct KELChaineCnx {
  // The same five parts, in the same order, as the arguments of KELERP::CrypterChaineConnexion, so
  // a decrypted chain can be encrypted again field by field.
  std::string login, motDePasse, serveur, bDD, codeDossier;
};
struct KELPaieParametres {
  std::string AdresseServeurDossiers;
};
// A supplier or customer handed to the recognition module.
// A zone learned on the third party's earlier invoices: its kind ("HT", "TVA", "TTC", "PIECE", "DATE"), the
// rate in hundredths of a percent (bases and VAT) and its place on the page.
struct KELZoneTiers {
  std::string Type;
  // In hundredths of a percent an integer is exact for the usual rates: 20 % is 2000 and 5.5 % is
  // 550. For the TTC, PIECE and DATE kinds the rate has no meaning and stays at 0.
  int32_t Taux = 0;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// Made by the maker's CreerTiers, filled with its identity, zones and rates, then handed to
// KELRoxa::AjouteTier. It is not a ServiceQuib and has no connection, which is why it declares its
// own errmsg, errmsgcomplet and setLog.
class Tiers {
public:
  virtual ~Tiers() = default;
  std::string Nom, Siret, Compte;
  std::string Siren, Telephone, ChampLibre, Email, Intracom;
  // The learned zones, the VAT rates and the piece-number model given; the object keeps them.
  virtual bool ajouteRecoHT(int32_t Taux, double Left, double Top, double Right, double Bottom);
  // Bases and VAT take their rate first because an invoice may hold several of each; the total,
  // the piece number and the date below have a place only. The coordinates follow as left, top,
  // right, bottom.
  virtual bool ajouteRecoTVA(int32_t Taux, double Left, double Top, double Right, double Bottom);
  // The rate is an integer here, but KELRoxa::AjouteTauxTVA takes it as a string with the same two
  // period bounds. The two calls look alike and are not interchangeable.
  virtual bool ajouteTauxTVA(const std::string& Debut, const std::string& Fin, int32_t Taux);
  virtual bool ajouteRecoTTC(double Left, double Top, double Right, double Bottom);
  virtual bool ajouteRecoPiece(double Left, double Top, double Right, double Bottom);
  virtual bool ajouteRecoDate(double Left, double Top, double Right, double Bottom);
  // The parameter has the same name as the member that holds the object. A definition that keeps
  // this name must write this->Intelligence to reach the member, otherwise it assigns the
  // parameter to itself.
  virtual bool configureIntelligence(const std::shared_ptr<KELIntelligenceTiers>& Intelligence);
  std::vector<KELZoneTiers> Zones;
  // Holds bare rates, with no room for the Debut and Fin given to ajouteTauxTVA; a peer that needs
  // the periods must keep them itself.
  std::vector<int32_t> TauxTVA;
  std::shared_ptr<KELIntelligenceTiers> Intelligence;
  virtual std::string errmsg();
  virtual std::string errmsgcomplet();
  virtual bool setLog(const std::string& Fichier, bool Reinitialiser);
};

// ---- Service objects ---------------------------------------------------------------------------------------

// What every service object answers: its last error and its trace file.
class ServiceQuib {
public:
  // Services are held by shared_ptr and derived by peers, so destruction has to go through a
  // virtual destructor.
  virtual ~ServiceQuib() = default;
  // The error is read by a separate call on the same object, so read it right after the call that
  // failed, before another call can change it.
  virtual std::string errmsg();
  virtual std::string errmsgcomplet();
  virtual bool setLog(const std::string& Fichier, bool Reinitialiser);
  // Four strings in the order user, password, server, base. The compiler cannot detect a swap, and
  // other members order theirs differently: QuibKELPaie::Connecter starts with the server and
  // KELSycomore's own Connect with the address.
  virtual bool Connect(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Serveur,
                       const std::string& Base);
  virtual bool ConnectService(const std::string& Utilisateur, const std::string& MotDePasse,
                              const std::string& Serveur, const std::string& Base);
  // Selects the dossier for later calls on this object, many of which have no dossier parameter,
  // such as KELGed::getCodeExerciceFromDate. The choice belongs to the object, so a second service
  // object needs its own call.
  virtual bool SetCodeDossier(const std::string& CodeDossier);
  virtual void Deconnect();
  virtual void SupprimerConnexionsEnAttente();

protected:
  // Pure virtual, so ServiceQuib cannot be instantiated and code written once in the base can
  // still name the concrete service. The overrides below return string literals, which live as
  // long as the program and must not be freed. A peer derived from a service class inherits the
  // name and need not override it.
  virtual const char* NomClasse() const = 0;
};

class KELConnexion : public ServiceQuib {
public:
  virtual bool isConnexionNomade();
  // A maintenance connection names a server but no base, unlike Connect. It has its own closing
  // call, DeconnectMaintenance, separate from the inherited Deconnect.
  virtual bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                                  const std::string& Serveur);
  virtual bool ConnectMaintenanceavecIHM(const std::string& Serveur, const std::string& Titre);
  // No password is passed: compared with Connect, the last argument is a window title and the
  // third is the base. A call copied from Connect still compiles with its four strings, but puts
  // the password in the server's place.
  virtual bool ConnectavecIHM(const std::string& Utilisateur, const std::string& Serveur, const std::string& Base,
                              const std::string& Titre);
  virtual bool creerUtilisateur(const std::string& Utilisateur, const std::string& MotDePasse);
  virtual std::string getServer();
  virtual std::string getDatabase();
  virtual void SupprimerConnexionQuibEnAttente();
  virtual void DeconnectMaintenance();
  virtual void SupprimerConnexionSystemeEnAttente();
  // Dossier lists: a count, then the elements by index.
  virtual int32_t getNbDossiersAutorises();
  // The element readers take just an index, so the list must have been established by its matching
  // count on the same object. Each list has its own reader: do not read the result of one count
  // through the reader of another.
  virtual std::shared_ptr<Dossier> getDossierAutorise(int32_t Index);
  virtual int32_t GetNbDossierFiltre(const std::shared_ptr<KELFiltreDossier>& Filtre);
  // Reads the list established by GetNbDossierFiltre. The filter is not passed again, so a changed
  // filter has no effect here until the count is asked once more.
  virtual std::shared_ptr<Dossier> GetDossierFiltre(int32_t Index);
  virtual int32_t GetNbDossierListeQuib(const std::string& IdListe);
  virtual std::shared_ptr<Dossier> GetDossierListeQuib(int32_t Index);
  virtual int32_t getNbDossierAutorisesProduction(int32_t CodeProduit, const std::string& CodeSociete);
  // Goes with getNbDossierAutorisesProduction, whose product and firm decide the list; neither is
  // repeated here.
  virtual std::shared_ptr<Dossier> DossierAutoriseProduction(int32_t Index);
  virtual int32_t getNbDossiersPortefeuilleProduction(int32_t CodeProduit, const std::string& CodeSociete);
  virtual int32_t getNbDossiersPortefeuilleProductionCollaborateur(const std::string& CodeSocieteGI,
                                                                   const std::string& CodeCollab, int32_t Niveau);
  // The portfolio group has two ways to establish a list, by product and firm or by collaborator
  // and level, but this single reader by index. Finish reading one list before asking for the
  // other count.
  virtual std::shared_ptr<Dossier> getPortefeuilleProductionAvecParcours(int32_t Index);
  virtual int32_t getNbDossierJFE();
  virtual std::shared_ptr<Dossier> getDossierJFE(int32_t Index);
  // Gives the codes in one call where the indexed lists need one call per dossier. Null and an
  // empty array are different answers: test the pointer, then the size.
  virtual std::shared_ptr<StringArray> CodesDossiersAutorises();
  virtual std::shared_ptr<StringArray> CodesDossierAutorisesProduction(int32_t CodeProduit,
                                                                       const std::string& CodeSociete);
  // Single dossiers.
  virtual std::shared_ptr<Dossier> getDossier(const std::string& AdrCode);
  // Three other keys than the dossier code can lead to a dossier: its SIRET, its code in a
  // product, or a firm's code. In getDossierProduction the text code comes first and the product
  // number second, the reverse of the list calls above.
  virtual std::shared_ptr<Dossier> getDossierParSIRET(const std::string& Siret);
  virtual std::shared_ptr<Dossier> getDossierProduction(const std::string& CodeDossierProd, int32_t CodeProduit);
  virtual std::shared_ptr<Dossier> RecupererDossierCabinet(const std::string& CodeSociete);
  virtual bool isDossierExiste(const std::string& AdrCode);
  // Takes the AdrId, not the AdrCode expected by isDossierExiste just above. A Dossier carries
  // both, so use its AdrId property here.
  virtual bool isDossierAutorise(const std::string& AdrId);
  virtual bool isDossierJeDeclare(const std::string& AdrId);
  virtual bool isDossierNetEntreprise(const std::string& AdrId);
  // Firms and collaborators.
  virtual std::shared_ptr<Collaborateur> getCollab();
  virtual std::shared_ptr<Societe> getCabinetParCodeDossier(const std::string& CodeDossier);
  virtual std::string RecupererPhotoCollaborateur();
  virtual std::shared_ptr<ConnexionSysteme> getCompteKELSys(const std::string& Authentification);
  virtual int32_t getNbCabinetsAutorises();
  virtual std::shared_ptr<Societe> getCabinetAutorises(int32_t Index);
  virtual int32_t RecupererListeSocieteAutorisesCollab(const std::string& CodeCollab);
  // Reads by position the list established by RecupererListeSocieteAutorisesCollab. A peer must
  // repeat this name letter for letter and should mark it override: with another spelling and no
  // override, it would compile as a new function and never be called through KELConnexion.
  virtual std::shared_ptr<Societe> RecupererCabinietAurorise(int32_t Index);
  virtual int32_t RecupererListeCollabAvecNiveauCodeProdGI(int32_t Niveau, const std::string& SocieteGI);
  // Goes with RecupererListeCollabAvecNiveauCodeProdGI, where the level and the firm were chosen.
  virtual std::shared_ptr<Collaborateur> RecupererCollabAvecNiveauCodeProdGI(int32_t Index);
  virtual std::string RecupererTerminologie(const std::string& Cle, bool Pluriel);
  virtual int32_t RecupererListeSocietesProduction(int32_t CodeProduit);
  // Its list comes from RecupererListeSocietesProduction, called first with the product number.
  virtual std::shared_ptr<Societe> RecupererSocieteProduction(int32_t Position);
  virtual bool VerifierPresenceCabinet(const std::string& CodeSociete);
  virtual int32_t NbListeActivites();
  virtual std::shared_ptr<Activite> RecupererActivite(int32_t Index);
  // Environments, products, settings.
  virtual std::shared_ptr<KELEnvironnement> RecupererEnvironnementParSociete(const std::string& CodeSociete,
                                                                             bool Rafraichir);
  // The second argument is a refresh flag shared by both environment readers. Because a string
  // literal converts to std::string and a pointer converts to bool, passing a text as the flag
  // would compile and count as true.
  virtual std::shared_ptr<KELEnvironnement> RecupererEnvironnementParDossier(const std::string& CodeDossierProd,
                                                                             bool Rafraichir);
  virtual std::string getVersionProduit(int32_t CodeProduit);
  virtual bool setVersionProduit(int32_t CodeProduit, const std::string& Version);
  virtual bool setParametre(int32_t CodeProduit, const std::string& Entree, const std::string& Valeur);
  // Reads what setParametre writes, under the same product number and entry name. The return type
  // has no place for a failure, so an empty string may be an empty setting or no setting.
  virtual std::string getValeurParametre(int32_t CodeProduit, const std::string& Entree);
  virtual bool ModifierParamMemo(const std::string& Section, const std::string& Cle, const std::string& Memo);
  // Long texts use another key than the settings above: a section and a key, with no product
  // number. Write and read must use the same pair, in that order.
  virtual std::string RecupererParamMemo(const std::string& Section, const std::string& Cle);
  virtual std::string RecupererParametresWeb(const std::string& Section, const std::string& Cle);
  virtual std::string getUrlIPraxova(int32_t Option, const std::string& AdrCode, bool ConnexionCollaborateur);
  // SQL server.
  virtual bool isMySQLAccessible(const std::string& AdresseServeur);
  virtual bool isMariaDb();
  virtual bool isMajNecessaire(const std::string& NomBase, const std::string& FichierDescription);
  // Meant to follow isMajNecessaire with the same base name and description file; creeBDD has
  // exactly the same parameters, so the name of the call is the sole difference between updating a
  // base and creating one.
  virtual bool majBDD(const std::string& NomBase, const std::string& FichierDescription, const std::string& Dump);
  virtual bool creeBDD(const std::string& NomBase, const std::string& FichierDescription, const std::string& Dump);
  // Progress-table dossiers.
  virtual bool IsNivo(const std::string& AdrCode);
  virtual int32_t getNbDossiersNIVO();
  virtual std::shared_ptr<StringArray> RecupererCodesDossiersNIVO();
  // The list of firms is taken by reference and so cannot be null, though it may be empty; the
  // answer is a pointer and can be null.
  virtual std::shared_ptr<StringArray> GetDossiersNIVOparCabinet(const StringArray& Cabinets);
  virtual void SupprimerAncienParamKELNIVO();

protected:
  const char* NomClasse() const override { return "KELConnexion"; }
};

class KELDossierClient : public ServiceQuib {
public:
  // The trailing underscore keeps the parameter from hiding the type name Dossier inside a
  // definition. KELRoxa::AjouteTier does the same with Tiers_.
  virtual bool creatModifDossier(const std::shared_ptr<Dossier>& Dossier_);

protected:
  const char* NomClasse() const override { return "KELDossierClient"; }
};

class KELiVarko : public ServiceQuib {
public:
  virtual void SupprimerConnexionQuibEnAttente();
  virtual void SupprimerConnexionSystemeEnAttente();
  // An alternative to the inherited SetCodeDossier for a caller that knows the company's SIRET but
  // not the dossier code.
  virtual bool SetCodeDossierFromSiret(const std::string& Siret);
  virtual std::shared_ptr<StringArray> getIDTypes();
  virtual std::shared_ptr<StringArray> getIDTypesFacturesAchats();
  virtual std::shared_ptr<StringArray> getIDTypesFacturesVentes();
  // Turns an identifier from getIDTypes or its purchase and sale variants into the type object
  // that the deposit calls require.
  virtual std::shared_ptr<KELTypeiVarko> getType(const std::string& Id);
  virtual int32_t getFamille(const std::string& IdType);
  virtual bool stockDocument(const std::string& NomFichier, const std::shared_ptr<KELTypeiVarko>& Type);
  virtual bool StockDocumentDecoupeOK(const StringArray& Noms, const std::shared_ptr<KELTypeiVarko>& Type,
                                      const std::string& Repertoire);
  // Unlike stockDocument, which answers true or false, this one answers a 64-bit number; keep it
  // in an int64_t, for an int32_t could truncate it.
  virtual int64_t stockDocumentIVarko(const std::string& CheminFichier, const std::shared_ptr<KELTypeiVarko>& Type);
  virtual bool AnnulerTransfert(const std::shared_ptr<KELInfoDociVarko>& Info, const std::string& Fichier,
                                const std::string& DocID, const std::string& RepertoireOCR);
  virtual std::shared_ptr<KELInfoDociVarko> getInfoDocument(const std::string& DocID);
  virtual bool sauvegardeDocument(const std::shared_ptr<KELInfoDociVarko>& Info);
  // A reservation is undone with libereDocument on the same identifier. A caller that stops
  // half-way through its work must release the document itself, since nothing in this interface
  // ties the reservation to an object's lifetime.
  virtual bool reserveDocument(const std::string& DocID);
  virtual bool libereDocument(const std::string& DocID);
  virtual bool supprimeDocument(const std::string& DocID);
  virtual std::string getDocument(const std::string& DocID, const std::string& Chemin);
  virtual std::string getOCRDocument(const std::string& DocID, const std::string& Chemin);
  // Answers identifiers rather than records; call getInfoDocument for each one needed. The variant
  // with families replaces the filter object by a list of families and two adjacent flags, whose
  // order is reserved, then taken into account.
  virtual std::shared_ptr<StringArray> getIDInfoDocuments(const std::shared_ptr<KELFiltreDociVarko>& Filtre);
  virtual std::shared_ptr<StringArray> getIDInfoDocumentsAvecFamille(const Int32Array& Familles, bool Reserve,
                                                                      bool PrisEnCompte);
  // Moves from basket to document store, hence two identifiers: the basket document first, then
  // the filing place. The date is eight digits, so 15 March 2024 is "20240315".
  virtual std::string transfertDocumentEnGed(const std::string& DocID, const std::string& ArbogedID,
                                             const std::string& Chemin, const std::string& DateAAAAMMJJ,
                                             const std::string& Nom);
  // Splitting and the approved platform's statuses; a document is given by its information object.
  virtual std::string DecouperPdfEn2(const std::shared_ptr<KELInfoDociVarko>& Doc, int32_t NumeroPage,
                                     const std::string& FichierSource, const std::string& Password);
  virtual std::string DecouperEtRemplacerDocumentAvecROXA(const std::shared_ptr<KELInfoDociVarko>& Doc);
  virtual int32_t DecouperPdfAvecIA(const std::shared_ptr<KELInfoDociVarko>& Doc);
  virtual bool SupprimerPageDocument(const std::shared_ptr<KELInfoDociVarko>& Doc, int32_t NumeroPage,
                                     const std::string& Fichier, const std::string& RepRoxa);
  // Two identities are given: the document's identifier on the platform and the basket's
  // information object. They name the same document in two systems, so take both from the same
  // source.
  virtual bool MiseAJourStatutCodeKEL(const std::string& DocPDPId, int32_t CodeErreur,
                                      const std::shared_ptr<KELInfoDociVarko>& Doc);
  virtual bool SupprimerDocumentPanierePDP(const std::string& DocPDPID, const std::shared_ptr<KELInfoDociVarko>& Doc);
  // Takes integers, whereas the other members of this class and KELInfoDociVarko::id use text, so
  // the caller converts first: identifier "42" becomes 42. The order of the vector is the order in
  // which the documents are given.
  virtual std::string ConcatenerDocuments(const Int32Array& DocumentsId, const std::string& RepertoireTemp);

protected:
  const char* NomClasse() const override { return "KELiVarko"; }
};

class KELAvancement : public ServiceQuib {
public:
  virtual bool AjouteCodeFamille(const std::shared_ptr<AvancementCodeFamille>& Famille);
  virtual bool AjouteCode(const std::shared_ptr<AvancementCode>& Code);
  // Answers an integer where the family and code additions answer a bool. Do not treat it as true
  // or false without knowing the value's meaning: a negative number also converts to true.
  virtual int32_t AjouteValeur(const std::shared_ptr<AvancementValeur>& Valeur);
  virtual bool SupprimerValeur(const std::shared_ptr<AvancementValeur>& Valeur);
  virtual int32_t SupprimerCode(const std::shared_ptr<AvancementCode>& Code);
  virtual int32_t SupprimerCodeFamille(const std::shared_ptr<AvancementCodeFamille>& Famille);
  virtual int32_t SupprimerValeurs(const std::shared_ptr<KELAvancementFiltre>& Filtre);
  virtual int32_t setAcs(const std::string& NumInfent, const std::string& Destinataire, int32_t Etat,
                         const std::string& Information);
  // Same parameter list as setAcs, so calling the wrong one of the two compiles silently.
  virtual int32_t setArs(const std::string& NumInfent, const std::string& Destinataire, int32_t Etat,
                         const std::string& Information);
  // Takes no argument, so it has to be called on the same object that received the additions and
  // deletions, after them.
  virtual bool Applique();

protected:
  const char* NomClasse() const override { return "KELAvancement"; }
};

class KELGed : public ServiceQuib {
public:
  virtual std::string getCodeExerciceFromDate(const std::string& AAAAMMJJ);
  // The end of the year comes first and its start second, the reverse of the Debut, Fin order used
  // elsewhere in this interface. For the year 2024, give 31 December and then 1 January; both are
  // strings, so a swap compiles.
  virtual std::string creerExercice(const std::string& Fin, const std::string& Debut);
  virtual std::string ajouteDocumentAuto(const std::shared_ptr<KELDocumentStockage>& Document);
  virtual std::string ajouteDocumentCrypteAuto(const std::shared_ptr<KELDocumentStockage>& Document);
  virtual std::string ajouteDocumentSemiAuto(const std::shared_ptr<KELDocumentStockage>& Document,
                                             bool DansAutreDossier);
  // The semi-automatic and manual deposits share the extra flag for another dossier; the two
  // automatic ones have no such choice.
  virtual std::string ajouteDocumentManuel(const std::shared_ptr<KELDocumentStockage>& Document,
                                           bool DansAutreDossier);
  virtual std::string getDocument(const std::string& DaaId);
  // The counterpart of ajouteDocumentCrypteAuto, as getDocument is for the plain deposits. Keep
  // the pairs together.
  virtual std::string getDocumentCrypte(const std::string& DaaId);
  virtual std::shared_ptr<KELDocument> getEnrDocument(const std::string& DaaId);
  virtual std::shared_ptr<KELDocument> RecupererInfoDocument(const std::string& DaaId);
  virtual bool ModifierDocument(const std::shared_ptr<KELDocument>& Document);
  virtual bool AffecterCritere(const std::string& DaaId, const std::string& Code, const std::string& Valeur);
  // Names the criterion by its code alone; the value is not needed, so criteria sharing a code
  // cannot be told apart by this call.
  virtual bool SupprimerCritere(const std::string& DaaId, const std::string& Code);
  virtual std::string getLibelleFromArbogedid(const std::string& ArbogedId);
  virtual void ViderListeArbo();
  // The tree codes are built up on the service object: empty the list with ViderListeArbo, add
  // each code here, ask RecupererNbListInfoDoc for the count, then read each document with
  // RecupererInfoDocDansListe. Without the first step, codes from an earlier search could still be
  // in the list.
  virtual void AjouterArbo(const std::string& CodeArbo);
  virtual int32_t RecupererNbListInfoDoc();
  virtual std::shared_ptr<KELDocument> RecupererInfoDocDansListe(int32_t Position);
  virtual std::shared_ptr<Int64Array> RecupererPlanDeClassementDossier();
  // The identifiers come back as integers, while getDocument and its neighbours expect a DaaId
  // string, so convert them: 1234 becomes "1234". The same holds for SupprimerDocuments, which
  // takes an array of strings.
  virtual std::shared_ptr<Int32Array> RecupererDaaIdGedNomOuPiece(int32_t ArboGedId, const std::string& Nom,
                                                                  const std::string& Piece, const std::string& ExoCode);
  virtual std::shared_ptr<StringArray> GetDocumentsAvecFiltreCritere(const std::shared_ptr<KELFiltreCritere>& Filtre,
                                                                     const std::string& ArbogedId);
  virtual int32_t SupprimerDocuments(const StringArray& DaaIds);

protected:
  const char* NomClasse() const override { return "KELGed"; }
};

class KELProduction : public ServiceQuib {
public:
  // Same name and signature as in KELConnexion, but not declared in the common base: the two are
  // unrelated functions and a peer must override both.
  virtual bool isConnexionNomade();
  virtual std::shared_ptr<KELEnvironnement> getEnvironnement(const std::string& Numero);
  virtual int32_t getNbEnvironnements();
  // Reads by position after getNbEnvironnements; getEnvironnement, on the contrary, takes the
  // environment's own number as text. Position and number need not coincide.
  virtual std::shared_ptr<KELEnvironnement> getEnvironnementPosition(int32_t Index);
  virtual bool setEnvironnement(const std::shared_ptr<KELEnvironnement>& Environnement);
  virtual bool supprimerEnvironnement(const std::string& Numero);

protected:
  const char* NomClasse() const override { return "KELProduction"; }
};

class KELUtils : public ServiceQuib {
public:
  // A SIREN has nine digits and identifies a company; a SIRET adds five for one establishment, so
  // one SIREN can lead to several answers. For instance 123456789 with 00012 gives 12345678900012.
  // The town, department and postcode narrow the search.
  virtual std::shared_ptr<StringArray> getSiretDossierFromSiren(const std::string& Siren, const std::string& Ville,
                                                                const std::string& Departement,
                                                                const std::string& CodePostal);
  // Expects the full 14-digit SIRET, typically one picked from the array above.
  virtual std::shared_ptr<KELInfoEntreprise> getInfoDossierFromSiret(const std::string& Siret);
  // The text enciphered by the component's own cipher, which the suite's programs decipher with it.
  virtual std::string CrypterChaine(const std::string& Texte);

protected:
  const char* NomClasse() const override { return "KELUtils"; }
};

class KELOutilsSql : public ServiceQuib {
public:
  virtual bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                                  const std::string& Serveur);
  // Closes the connection opened by ConnectMaintenance of this class. The name differs from
  // KELConnexion::DeconnectMaintenance, so the two cannot be exchanged.
  virtual void DeconnectMaintenanceOutils();
  virtual bool isBaseExiste(const std::string& NomBase);
  virtual bool Sauvegarde(const std::shared_ptr<KELFiltreSauvegarde>& Filtre);
  virtual bool Restaure(const std::shared_ptr<KELFiltreRestauration>& Filtre);
  virtual bool supprime(const std::string& NomBase);

protected:
  const char* NomClasse() const override { return "KELOutilsSql"; }
};

class KELJafo : public ServiceQuib {
public:
  virtual int32_t EcrituresComptablesExport(const std::string& Repertoire, const std::string& DateDeb,
                                            const std::string& DateFin, bool AvecPieceJointe);
  // Takes one account at a time; Applique, which has no argument, must follow on the same object.
  virtual int32_t AjouteCompteComptable(const std::shared_ptr<JafoCompteComptable>& Compte);
  virtual bool Applique();
  virtual bool isJafoConfigure();
  virtual bool isJafoDossierExiste();
  virtual std::string getExportDate();
  // Answers an integer although getExportDate, its reading counterpart, answers text.
  virtual int32_t setExportDate(const std::string& DateExport);
  virtual std::string dateHeureLastExport();

protected:
  const char* NomClasse() const override { return "KELJafo"; }
};

class KELPIC : public ServiceQuib {
public:
  // The status date is a double and the document identifier an int32_t, both numeric, so
  // exchanging them would compile through implicit conversion. KELGed gives its identifiers as
  // strings; convert before calling.
  virtual std::string EnvoyerStatutFacture(const std::string& UuidFacturePic, const std::string& Statut,
                                           double DateStatut, int32_t DaaId, const std::string& Commentaire);

protected:
  const char* NomClasse() const override { return "KELPIC"; }
};

class KELQonto : public ServiceQuib {
public:
  virtual bool DossierActif();
  virtual std::string RecupererMouvementsBancaire(const std::string& DateDebut, const std::string& DateFin);
  // Same period as RecupererMouvementsBancaire but a yes or no answer instead of the text.
  virtual bool MouvementsBancaire(const std::string& DateDebut, const std::string& DateFin);

protected:
  const char* NomClasse() const override { return "KELQonto"; }
};

class KELSycomore : public ServiceQuib {
public:
  using ServiceQuib::Connect;
  // Declaring a Connect here would hide the inherited one, which the using line brings back. The
  // number of arguments then chooses: three go to this member, with the address first, and four to
  // ServiceQuib's, with the user first. A peer that overrides one of them should repeat a using
  // line if it is called through its own type.
  virtual bool Connect(const std::string& Adresse, const std::string& Utilisateur, const std::string& MotDePasse);
  virtual int32_t RecupReleve(const std::string& Repertoire, const std::string& RefAbonnement);

protected:
  const char* NomClasse() const override { return "KELSycomore"; }
};

class KELWSAspOne : public ServiceQuib {
public:
  virtual void ParametrerIdentifiants(const std::string& UtilisateurMB, const std::string& MotDePasseMB,
                                      const std::string& UtilisateurCabinet, const std::string& MotDePasseCabinet);
  // The short form leaves out the first pair of credentials. With two arguments the firm's pair
  // comes first; with four it comes last. Overriding just one overload in a peer hides the other
  // for calls made through the peer's type.
  virtual void ParametrerIdentifiants(const std::string& UtilisateurCabinet, const std::string& MotDePasseCabinet);
  virtual bool ParametrerCheminReception(const std::string& Chemin);
  virtual std::string DeposerDocument(const std::string& NomEnvoi, int32_t TeleProcedure,
                                      const std::string& CheminFichier, bool EnvoiReel);
  virtual std::shared_ptr<StringArray> RecupererCR(const std::string& DeclarationId, bool RecupACS, bool EnvoiReel);
  // Links a deposit to its declarations: each identifier obtained here can be given to RecupererCR
  // or RecupererIdentifiantDestinataire. Keep EnvoiReel the same from the deposit to the reports,
  // so that the whole exchange concerns one kind of sending.
  virtual std::shared_ptr<StringArray> RecupererDeclarationsId(const std::string& DepotId, bool EnvoiReel);
  virtual std::shared_ptr<StringArray> RecupererIdentifiantDestinataire(const std::string& DeclarationId);

protected:
  const char* NomClasse() const override { return "KELWSAspOne"; }
};

class KELERP : public ServiceQuib {
public:
  virtual std::shared_ptr<KELChaineCnx> DecrypterChaineConnexion(const std::string& Chaine, const std::string& Cle);
  // For a chain to be read without a key from the caller; the answer has the same form as with
  // one, and may be null.
  virtual std::shared_ptr<KELChaineCnx> DecrypterChaineConnexionSansCle(const std::string& Chaine);
  virtual std::string CrypterChaineConnexion(const std::string& Login, const std::string& MotDePasse,
                                             const std::string& Serveur, const std::string& BDD,
                                             const std::string& CodeDossier);
  virtual std::string CrypterJSON(const std::string& FichierJson);

protected:
  const char* NomClasse() const override { return "KELERP"; }
};

class KELRoxa : public ServiceQuib {
public:
  virtual void AnalyseMIR(const std::string& CheminMir);
  // An analysis and its reading are separate steps on one object. The getters take no path, so
  // read them before analysing another document: AnalyserDocument goes with getInfoFacture,
  // AnalyseFacturX with getInfoFacturX and AnalyseFactureXML with getInfoFacturXML.
  virtual std::shared_ptr<KELRoxaFacture> AnalyserDocument(const std::string& Chemin, int32_t Nature);
  virtual bool AnalyseFacturX(const std::string& Chemin, int32_t Nature);
  virtual bool AnalyseFactureXML(const std::string& Chemin, int32_t Nature);
  virtual std::shared_ptr<KELFacture> getInfoFacture();
  virtual std::shared_ptr<KELFacture> getInfoFacturX();
  virtual std::shared_ptr<KELFacture> getInfoFacturXML();
  // These calls add to the module's vocabulary, one word per call, and are to be made before the
  // analysis that should use them.
  virtual bool AjouteRecoTTC(const std::string& Mot);
  virtual bool AjouteRecoHT(const std::string& Mot);
  virtual bool AjouteRecoTVA(const std::string& Mot);
  virtual bool AjoutRecoDate(const std::string& Mot);
  virtual bool AjoutRecoPiece(const std::string& Mot);
  virtual bool AjoutRecoAvoir(const std::string& Mot);
  virtual bool AjouteSeparateurFact(const std::string& Mot);
  virtual bool AjouteTauxTVA(const std::string& Debut, const std::string& Fin, const std::string& Taux);
  virtual bool AjouteTier(const std::shared_ptr<Tiers>& Tiers_);
  // Empties the list fed by AjouteTier. Call it before loading another dossier's third parties, so
  // that the earlier ones are no longer candidates.
  virtual bool RazTiers();
  // To be read once the zones or values of the current invoice have been given through the Defini
  // calls; the pointers inside are optional, as is the object itself.
  virtual std::shared_ptr<KELApprentissageTiers> getApprentissageTiers();
  // Whole numbers in the order left, top, right, bottom. When they come from a KELPosition, pass
  // its members by name, because that record stores right before top.
  virtual bool DefiniTTC_XY(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  virtual bool DefiniPiece_XY(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  virtual bool DefiniDate_XY(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  // The rate comes first, as text, so that several bases can be placed on one invoice; DefiniHT
  // and DefiniTVA below use the same key with an amount instead of a place.
  virtual bool DefiniHT_XY(const std::string& Taux, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  virtual bool DefiniTVA_XY(const std::string& Taux, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  virtual bool DefiniPiece(const std::string& Numero);
  virtual bool DefiniDate(const std::string& Date);
  virtual bool DefiniHT(const std::string& Taux, const std::string& Montant);
  virtual bool DefiniTVA(const std::string& Taux, const std::string& Montant);
  virtual bool DefiniTTC(const std::string& Montant);
  // Two neighbouring flags set how eagerly the file is split, and swapping them compiles. The
  // answer may be null, which is not the same as an empty array.
  virtual std::shared_ptr<StringArray> decouperDocument(const std::string& CheminPDF, const std::string& CheminOCR,
                                                        bool Agressif, bool TresAgressif);

protected:
  const char* NomClasse() const override { return "KELRoxa"; }
};

// The payroll services: the current payroll product's (QuibKELPaie) and the former web product's (KELPaie).
class QuibKELPaie : public ServiceQuib {
public:
  // Returns nothing, so the outcome has to be asked with EstConnecte. The order is server, base,
  // user, password, then environment, not that of the inherited Connect.
  virtual void Connecter(const std::string& Serveur, const std::string& Base, const std::string& Utilisateur,
                         const std::string& MotDePasse, const std::string& CodeEnvironnement);
  virtual bool EstConnecte();
  virtual void Deconnecter();
  // C++ distinguishes this from the inherited errmsg, which differs only in letter case. They are
  // two functions: overriding one leaves the other as it was, and the same applies to
  // ErrMsgComplet and errmsgcomplet.
  virtual std::string ErrMsg();
  virtual std::string ErrMsgComplet();
  virtual bool CreeMajBaseKELPaie(const std::string& Periode);
  virtual void DeplacerFichierDsnDansDepot(const std::string& DsnId);
  virtual void DeplacerFichierDsnDansHistoDepot(const std::string& DsnId);
  virtual std::string RecupererFichierStructDalBasePaie(const std::string& Repertoire, const std::string& NomFichier);
  virtual std::string RecupererArbogedidRetoursCRMs();
  virtual std::string RecupererArbogedIdDSNADeposer();
  virtual std::string RecupererArbogedIdDSNHistoDepot();
  virtual std::shared_ptr<KELPaieParametres> RecupererParametres(const std::string& CodeCabinet);
  virtual std::shared_ptr<KELDocument> RecupererModeleCabinet(const std::string& AdrId, const std::string& Modele,
                                                              const std::string& Genre);
  // The contract identifier is the second argument here but the third in SauverModeleContrat,
  // where the file takes the second place. All are strings, so check the position when turning a
  // read into a save.
  virtual std::shared_ptr<KELDocument> RecupererModeleContrat(const std::string& Modele, const std::string& IdContrat,
                                                              const std::string& Genre);
  virtual std::shared_ptr<KELDocument> RecupererModeleDossier(const std::string& Modele, const std::string& Genre);
  // The three save calls return nothing, so a refusal can be known just from an exception or from
  // the error text. The AdrId comes first, as in RecupererModeleCabinet.
  virtual void SauverModeleCabinet(const std::string& AdrId, const std::string& Modele, const std::string& Fichier,
                                   const std::string& Genre);
  virtual void SauverModeleContrat(const std::string& Modele, const std::string& Fichier,
                                   const std::string& IdContrat, const std::string& Genre);
  virtual void SauverModeleDossier(const std::string& Modele, const std::string& Fichier, const std::string& Genre);
  virtual std::shared_ptr<StringArray> GetDocumentsCritereCTTKELPAIE(const std::shared_ptr<KELFiltreCritere>& Filtre);
  // Same filter as the call above, restricted to one contract.
  virtual std::shared_ptr<StringArray> GetDocumentDaaIdAvecCritereCTTKELPAIE(
      const std::shared_ptr<KELFiltreCritere>& Filtre, const std::string& IdContrat);
  virtual std::string TelechargerDocumentsEtabOppus(const std::string& IdEtab, const std::string& PlanClass);
  // Despite the suffix, the result is a plain bool and not a future: the caller has its answer
  // when the call returns and must not wait for anything further.
  virtual bool ValiderTokenAsync(const std::string& Token);

protected:
  const char* NomClasse() const override { return "QuibKELPaie"; }
};

class KELPaie : public ServiceQuib {
public:
  virtual bool isWebUser(const std::string& CodeSal);

protected:
  const char* NomClasse() const override { return "KELPaie"; }
};

// ---- The maker ---------------------------------------------------------------------------------------------

// Makes the component's service objects (and the recognition module's third party). Each returns null by
// default: the component is not there. A creation failure of the bridge may raise instead.
class TFabriqueComposantQuib {
public:
  // A peer derives from this class and overrides just the makers it can serve; the others go on
  // returning null, so part of the component can be present without the rest.
  virtual ~TFabriqueComposantQuib() = default;
  // Shows the pattern of the whole list: the result is a shared_ptr to the base service, so a peer
  // returns its own derived object, for example one made with std::make_shared. The caller tests
  // for null before connecting. Since dossier and connection are set on the object itself,
  // returning the same one twice would make two links share that state.
  virtual std::shared_ptr<KELConnexion> CreerKELConnexion() { return nullptr; }
  virtual std::shared_ptr<KELDossierClient> CreerKELDossierClient() { return nullptr; }
  virtual std::shared_ptr<KELiVarko> CreerKELiVarko() { return nullptr; }
  virtual std::shared_ptr<KELAvancement> CreerKELAvancement() { return nullptr; }
  virtual std::shared_ptr<KELGed> CreerKELGed() { return nullptr; }
  virtual std::shared_ptr<KELProduction> CreerKELProduction() { return nullptr; }
  virtual std::shared_ptr<KELUtils> CreerKELUtils() { return nullptr; }
  virtual std::shared_ptr<KELOutilsSql> CreerKELOutilsSql() { return nullptr; }
  virtual std::shared_ptr<KELJafo> CreerKELJafo() { return nullptr; }
  virtual std::shared_ptr<KELPIC> CreerKELPIC() { return nullptr; }
  virtual std::shared_ptr<KELQonto> CreerKELQonto() { return nullptr; }
  virtual std::shared_ptr<KELSycomore> CreerKELSycomore() { return nullptr; }
  virtual std::shared_ptr<KELWSAspOne> CreerKELWSAspOne() { return nullptr; }
  virtual std::shared_ptr<KELERP> CreerKELERP() { return nullptr; }
  virtual std::shared_ptr<KELRoxa> CreerKELRoxa() { return nullptr; }
  // The one maker here that does not produce a ServiceQuib: a third party needs no connection and
  // is filled directly.
  virtual std::shared_ptr<Tiers> CreerTiers() { return nullptr; }
  virtual std::shared_ptr<QuibKELPaie> CreerQuibKELPaie() { return nullptr; }
  // Separate from CreerQuibKELPaie: the two payroll classes have no common type beyond
  // ServiceQuib, so one cannot stand in for the other.
  virtual std::shared_ptr<KELPaie> CreerKELPaie() { return nullptr; }
};

// Installs the maker (null: the component is absent again). Process-wide; install it before any link is made.
void DefinirFabriqueComposantQuib(std::shared_ptr<TFabriqueComposantQuib> Fabrique);
// The installed maker (never null: an empty one when none is installed).
std::shared_ptr<TFabriqueComposantQuib> FabriqueComposantQuib();

}  // namespace kel::KELQuibClientCOM
