/*
 * Offers the accounting program's document management services as free functions: filing, opening,
 * choosing, deleting and linking documents. Many of them check GEDAutorisee first and return a
 * neutral value without a message when access is refused. The work then goes to a local TDocora,
 * to a TRecupKELGed link that must connect and receive a dossier code before use, or to the web
 * service in client access. Results come back through the fields of that local object, so they are
 * copied out before it is destroyed. The last part writes document references into accounting
 * tables and converts paths and dates.
 */
#include "platformlink/U_ServicesGED.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "platformlink/U_DonneesIVarko.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/TListeErreurs.h"

namespace kel {

bool GEDAutorisee() {
  return TypeProgrammeGED(false) == 2 && AutoriserFonctionDossier(CodeCollaborateur(), "TGED", CodeDossierEnCours());
}

// Gives 0 without the TPGD right, otherwise 1 when the program type is 2 and 2 for another type.
int32_t DroitPlanClassementGED() {
  if (!AutoriserFonctionDossier(CodeCollaborateur(), "TPGD", CodeDossierEnCours())) return 0;
  return TypeProgrammeGED(false) == 2 ? 1 : 2;
}

// Returns -1 when access is refused, otherwise the result of TDocora, where 0 or more counts as
// success here. It can also throw EAbort, so a caller has to let that exception through or handle
// it.
int32_t ArchiverDocumentsGED(const std::string& CodePlan, const std::vector<std::string>& Documents,
                             TOptionsArchivageGED Options, TExerciceGED ExerciceGED, int32_t ArbogedIDDefaut,
                             TDateTime DateGed, bool AfficherMessage) {
  if (!GEDAutorisee()) return -1;
  std::string chemin;
  int32_t noeud = ArbogedIDDefaut;
  bool automatique = false;
  if (!CodePlan.empty()) {
    // The plan's own node is read into noeud, which starts at ArbogedIDDefaut; without a plan code
    // that default is used as it stands.
    LirePlanClassement(CodePlan, chemin, noeud, automatique);
    chemin = FormaterCheminClassement(chemin);
  }
  // The options override the plan's automatic setting, and ForcerAuto wins when both are set.
  if (Options.ForcerAuto)
    automatique = true;
  else if (Options.ForcerManuel)
    automatique = false;
  // In this web access a plan code without a path stops the operation: the message is shown first,
  // then EAbort leaves the function before TDocora is created.
  if (ConnexionCollaborateur().AccesCollabComptaEntWeb() && !CodePlan.empty() && chemin.empty()) {
    KelMessageDlg::Afficher("le plan de classement doit être défini au niveau de KEL Compta !", mtError, mbOKSeul);
    throw EAbort("Opération abandonnée");
  }
  TDocora docora;
  int32_t resultat = -1;
  // Automatic filing needs a plan code and a node of 0 or more as well as the flag. ForcerAuto
  // with an empty CodePlan therefore still goes to manual filing.
  if (!CodePlan.empty() && noeud >= 0 && automatique)
    resultat = docora.ArchiverDocumentsAuto(noeud, chemin, Documents, ExerciceGED, DateGed, AfficherMessage);
  else
    resultat = docora.ArchiverDocumentsManu(noeud, Documents, ExerciceGED, DateGed, true, Options.DansAutreDossier);
  // Done on the object that has just filed the documents, and after a success, so a failed filing
  // teaches the plan nothing.
  if (resultat >= 0) docora.ApprendrePlanClassement(CodePlan);
  return resultat;
}

// Files in exercise tegN with -1 as default node, so without a plan code the filing is manual.
int32_t ArchiverDocumentGED(const std::string& CodePlan, const std::vector<std::string>& Documents,
                            TOptionsArchivageGED Options, TDateTime DateGed, bool AfficherMessage) {
  return ArchiverDocumentsGED(CodePlan, Documents, Options, tegN, -1, DateGed, AfficherMessage);
}

int32_t ArchiverDocumentsAutoGED(int32_t ArbogedID, const std::string& ArbogedCH, const std::string& Document,
                                 TExerciceGED ExerciceGED, bool AfficherMessage) {
  if (!GEDAutorisee()) return -1;
  TDocora docora;
  const int32_t r = docora.ArchiverDocumentsAuto(ArbogedID, ArbogedCH, {Document}, ExerciceGED, 0, AfficherMessage);
  // A result of 0 is turned into -1 here, unlike in ArchiverDocumentsGED, where 0 counts as
  // success.
  return r == 0 ? -1 : r;
}

// When access is refused, ListeResultat is left as the caller passed it.
void ArchiverListeFichiersGED(TStringList& ListeResultat, const TStringList& ListeInfos, TExerciceGED ExerciceGED,
                              bool AfficherMessage) {
  if (!GEDAutorisee()) return;
  TDocora docora;
  docora.ArchiverListeFichiersDansPlanClasAuto(ListeResultat, ListeInfos, ExerciceGED, AfficherMessage);
}

bool ChoisirPlanClassementGED(std::string& ArbogedCh, int32_t& ArbogedID, bool NiveauDossier) {
  if (!GEDAutorisee()) return false;
  TDocora docora;
  return docora.ChoisirPlanClassement(ArbogedCh, ArbogedID, NiveauDossier);
}

void OuvrirDocumentGED(int32_t DaaId) {
  if (!GEDAutorisee()) return;
  TDocora docora;
  // The document is passed through the DaaID field, so it must be set before OuvrirDocument.
  docora.DaaID = DaaId;
  docora.OuvrirDocument();
}

void OuvrirDossierGED(int32_t ArbogedID) {
  if (!GEDAutorisee()) return;
  TDocora docora;
  docora.OuvrirDossierGED(ArbogedID);
}

bool RecupererDocumentGED(int32_t& DaaId, std::string& DocNom) {
  if (!GEDAutorisee()) return false;
  TDocora docora;
  const bool r = docora.RecupererDocument();
  // Both outputs are overwritten even when the result is false; the caller must test the result
  // before using them.
  DaaId = docora.DaaID;
  DocNom = docora.DocNom;
  return r;
}

bool RecupererMultiDocumentsGED(TStringList& ListeDoc, bool AvecExtention) {
  if (!GEDAutorisee()) return false;
  TDocora docora;
  docora.RecupererMultiDocuments(ListeDoc, AvecExtention);
  // The result says whether the list holds anything after the call, not whether the selection
  // itself succeeded.
  return !ListeDoc.empty();
}

bool CreerDocumentModeleGED(int32_t& DaaId, std::string& DocNom, TExerciceGED ExerciceGED, std::string& ArbogedCH,
                            TValModele Modele) {
  if (!GEDAutorisee()) return false;
  TDocora docora;
  const bool r = docora.CreerDocumentModele(-1, Modele, ExerciceGED);
  DaaId = docora.DaaID;
  DocNom = docora.DocNom;
  ArbogedCH = docora.ArbogedCH;
  return r;
}

void CreerListeDocumentsModeleGED(TStringList& ListeResultat, const TStringList& ListeInfos, TExerciceGED ExerciceGED,
                                  bool AfficherMessage) {
  if (!GEDAutorisee()) return;
  TDocora docora;
  docora.CreerListeDocumentsModeleAuto(ListeResultat, ListeInfos, ExerciceGED, AfficherMessage);
}

// A refused right or a failed connection returns false silently; a deletion the link refuses also
// shows the error list.
bool SupprimerDocumentGED(int32_t DaaId) {
  if (!GEDAutorisee()) return false;
  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  if (!lien || !lien->Connecter() || !lien->DefinirCodeDossier(IdentifiantDossierGED())) return false;
  // A result of 0 is a failure here, as are negative values.
  if (lien->SupprimerDocument(DaaId) > 0) return true;
  TListeErreurs erreurs;
  erreurs.Ajouter("Impossible de supprimer le document de KEL GED.");
  erreurs.Ajouter(lien->MessageErreurComplet());
  AfficherListeErreurs("Contrôles", erreurs);
  return false;
}

// The document management identifier comes first, then the dossier's folder when the firm code is
// forced, and the plain dossier code as the last choice.
std::string CodeDossierSessionGED() {
  const std::string id = IdentifiantDossierGED();
  if (!id.empty()) return id;
  if (ForcerCodeCabinetGED(CodeCabinetEnCours(), CodeDossierEnCours())) return RepertoireDossierEnCours();
  return CodeDossierEnCours();
}

// Client access asks the web service; otherwise the local link is used. In both cases the result
// depends on the name alone, so LibelleArbo may be filled although the function returns false.
bool InfosDocumentGED(int32_t DaaId, std::string& NomDocument, std::string& LibelleArbo, bool AvecExtension) {
  if (DaaId <= 0) return false;
  if (DataModuleBDDCommun().ModeAccesClient()) {
    TWebServiceGED client(URLPlateformeWeb());
    TListeDocument documents;
    client.GetDocumentsGED({DaaId}, documents);
    if (documents.Count() == 0) return false;
    // The name is taken as the service gives it; AvecExtension has no effect on this path.
    NomDocument = documents.Items(0)->Nom();
    LibelleArbo = documents.Items(0)->LibelleArbo();
    return !NomDocument.empty();
  }
  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  if (!lien || !lien->Connecter() || !lien->DefinirCodeDossier(CodeDossierSessionGED())) return false;
  LibelleArbo = lien->RecupererLibelleAvecDAAID(DaaId);
  // The name comes from the located file's path: one ending in "Facture.pdf" gives "Facture.pdf"
  // with the extension and "Facture" without it. If no path is found, the empty name makes the
  // function return false.
  const std::string fichier = dal::ExtraireNomFichier(lien->TrouverDocument(DaaId));
  NomDocument = AvecExtension ? fichier : dal::NomSansRepertoireNiExtension(fichier);
  return !NomDocument.empty();
}

// Chemin receives the filing label that InfosDocumentGED finds, not the path of a file.
bool LireDocumentGED(int32_t DaaId, std::string& Libelle, std::string& Chemin) {
  Libelle.clear();
  Chemin.clear();
  return InfosDocumentGED(DaaId, Libelle, Chemin, false);
}

// An empty path becomes "Racine", "Clients" becomes "Racine", a tab, then "Clients", and a path
// already starting with "Racine" is returned unchanged, so a second call adds nothing.
std::string NormaliserCheminGED(const std::string& Chemin) {
  if (Chemin.empty()) return "Racine";
  if (Chemin.rfind("Racine", 0) == 0) return Chemin;
  return "Racine\t" + Chemin;
}

void PlanClassementCycle(const std::string& CycCode, std::string& ArbogedCH, int32_t& ArbogedID) {
  // These values, an empty path and -1, are what the caller gets when the cycle has no row.
  ArbogedCH.clear();
  ArbogedID = -1;
  // The default row first whatever the engine stores a true Boolean as (-1 on Jet, 1 elsewhere): the
  // ordering on PCC_DEFAUT alone would put it last on the other engines.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT ARBOGED_CH, ARBOGED_ID, PCC_DEFAUT FROM PLAN_CLASSEMENT_CYCLE WHERE CYC_CODE = " +
                         KELValSQLJet::Instance().Texte(CycCode) + " ORDER BY ARBOGED_CH");
  bool trouve = false;
  for (q->First(); !q->Eof(); q->Next()) {
    const bool defaut = q->FieldByName("PCC_DEFAUT").AsBoolean();
    // The first row in path order is kept as a fallback and gives way only to a default row. With
    // rows A and B, B is chosen if it is the default, and A if neither is.
    if (trouve && !defaut) continue;
    ArbogedCH = q->FieldByName("ARBOGED_CH").AsString();
    ArbogedID = q->FieldByName("ARBOGED_ID").AsInteger();
    trouve = true;
    if (defaut) return;
  }
}

TDateTime FinExerciceGED(TExerciceGED ExerciceGED) {
  // With no exercise chosen, the offset would name the exercise after N+1, which no filter shows.
  if (ExerciceGED == tegNonAffecte) return RevisionApresFinExercice() ? FinExerciceNPlus(1) : FinExercice();
  // The offset is 2 minus the enumeration value, so a value of 2 gives 0 and a value of 1 gives 1.
  // Reordering TExerciceGED would shift the exercise without any error.
  return TPositionDate(true).DateMillesime(2 - static_cast<int32_t>(ExerciceGED)).Fin;
}

// Expects lines of the form "id;name;path;flag", as in "12;Facture.pdf;Clients;TRUE", and adds one
// row for each. Every row gets the same ValeurCle and the same exercise end date.
void AjouterDocumentsDansTable(const TStringList& Liste, TKELTable& Table, TExerciceGED ExerciceGED,
                               const std::string& ChampDate, const std::string& ChampNom, const std::string& ChampCle,
                               const std::string& CodePlan, const std::string& ValeurCle) {
  if (!Table.Active()) Table.Open();
  const TDateTime fin = FinExerciceGED(ExerciceGED);
  for (const std::string& ligne : Liste) {
    const TStringList champs = dal::Decouper(ligne, ";");
    const auto champ = [&](size_t i) { return i < champs.size() ? champs[i] : std::string(); };
    std::string reste;
    size_t pos = 0;
    // Moves just past the third semicolon, so reste is everything that follows it; a line with
    // fewer semicolons leaves it empty.
    for (int n = 0; n < 3 && pos != std::string::npos; ++n) {
      pos = ligne.find(';', pos);
      if (pos != std::string::npos) ++pos;
    }
    if (pos != std::string::npos) reste = ligne.substr(pos);
    std::string chemin = champ(2);
    // A line without a path takes the one of the filing plan; the node and automatic flag read
    // with it are not used.
    if (chemin.empty()) {
      int32_t id = -1;
      bool automatique = false;
      LirePlanClassement(CodePlan, chemin, id, automatique);
      chemin = FormaterCheminClassement(chemin);
    }
    KELBdd::AjouterEnreg(Table);
    Table.FieldByName(ChampCle).SetAsString(ValeurCle);
    Table.FieldByName("DAA_ID").SetAsInteger(StrToInt(champ(0)));
    Table.FieldByName("ARBOGED_CH").SetAsString(PrefixerRacineChemin(chemin));
    Table.FieldByName(ChampNom).SetAsString(champ(1));
    Table.FieldByName(ChampDate).SetAsDateTime(fin);
    // A link table without the inclusion flag stores the row without it.
    const std::string b = UpperCase(Trim(reste));
    // TRUE, VRAI, 1 and -1 count as included, whatever the letter case. Other text, or a line
    // without a fourth field, stores false.
    if (TField* inclus = Table.FindField("DOC_INCLUS_DA"))
      inclus->SetAsBoolean(b == "TRUE" || b == "1" || b == "VRAI" || b == "-1");
    KELBdd::ValiderOuAnnulerEnreg(Table);
  }
}

// Genre 'P' addresses the entry and 'B' an entry line; another letter does nothing. Courant
// chooses between the current tables and the history ones.
void AffecterLienGED(bool Courant, char Genre, int32_t Code, int32_t DaaId) {
  if (Genre != 'P' && Genre != 'B') return;
  // Document 15 is stored as "GED;15"; a negative id stores an empty string, which removes the
  // link.
  const std::string lien = DaaId >= 0 ? Format("GED;%d", DaaId) : std::string();
  const bool entete = Genre == 'P';
  const char* table = entete ? (Courant ? "ECRITURE" : "HISTO_ECRITURE") : (Courant ? "LIGNE_ECRITURE" : "HISTO_LIGNE_ECRITURE");
  const char* colonne = entete ? (Courant ? "ECR_GED" : "HE_GED") : (Courant ? "LE_GED" : "HLE_GED");
  const char* cle = entete ? (Courant ? "ECR_CODE" : "HE_CODE") : (Courant ? "LE_CODE" : "HLE_CODE");
  const KELValSQL& jet = KELValSQLJet::Instance();
  bool fait = false;
  if (Courant) {
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    TKELTable* courante = entete ? compta.TableECRITURE() : compta.TableLIGNE_ECRITURE();
    // When the open table already stands on the row, the change goes through that table, so its
    // current record carries the new link. In the other cases, history included, the UPDATE below
    // does it.
    if (courante && courante->Active() && !courante->IsEmpty() && courante->FieldByName(cle).AsInteger() == Code) {
      KELBdd::EditerEnreg(*courante);
      courante->FieldByName(colonne).SetAsString(lien);
      KELBdd::ValiderOuAnnulerEnreg(*courante);
      fait = true;
    }
  }
  if (!fait)
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE %s SET %s = %s WHERE %s = %d", table, colonne, jet.Texte(lien), cle, Code));
  // The web copy of the dossier has to follow, and its rows are matched on the columns that hold
  // the local codes. History rows are not sent.
  if (Courant && DossierWebConnecte(true))
    KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                        Format("UPDATE %s SET %s = %s WHERE %s = %d", table, colonne, jet.Texte(lien),
                               entete ? "ECR_CODE_MDB" : "LE_CODE_MDB", Code));
}

bool EstLienGEDDocument(const std::string& Lien) { return EstLienGED(Lien); }
// Returns the nodes in the order received and without repeats, so 3, 5, 3 gives 3, 5. A failed
// connection gives an empty list, which a caller cannot tell from a plan without nodes.
std::vector<int32_t> NoeudsPlanClassementDossier() {
  std::vector<int32_t> r;
  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  if (!lien || !lien->Connecter() || !lien->DefinirCodeDossier(CodeDossierEnCours())) return r;
  for (int32_t n : lien->RecupererPlanDeClassementDossier())
    if (std::find(r.begin(), r.end(), n) == r.end()) r.push_back(n);
  return r;
}

int32_t IdDocumentLienGED(const std::string& Lien) { return NumeroDocumentGED(Lien); }

std::string FormaterCriteresGED(const std::string& Origine, const std::string& Valeur) {
  return "Appli=Comptabilité;Origine=" + Origine + ";Valeur=" + Valeur;
}

// Reads the first eight characters as year, month and day and ignores the rest: "20240315" is 15
// March 2024. Text that is too short or not numeric, and an impossible date such as "20240230",
// give 0.
TDateTime DateGEDEnDate(const std::string& Texte) {
  int32_t a = 0, m = 0, j = 0;
  if (Texte.size() < 8 || !TryStrToInt(Texte.substr(0, 4), a) || !TryStrToInt(Texte.substr(4, 2), m) ||
      !TryStrToInt(Texte.substr(6, 2), j))
    return 0;
  TDateTime d = 0;
  return TryEncodeDate(a, m, j, d) ? d : 0;
}

}  // namespace kel
