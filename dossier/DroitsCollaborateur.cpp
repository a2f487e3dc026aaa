// Collaborator rights (see the header). The profile of a collaborator is looked up in the memory copy of
// DOSSIER_COLLABORATEUR_SECURITE from the most precise row to the widest: (collaborator, firm, dossier),
// (collaborator, firm, no dossier), (collaborator, "*", no dossier). "No dossier" is an empty DOS_CODE,
// which a store may hold as an empty text or as NULL: both are looked for.
#include "dossier/DroitsCollaborateur.h"
#include "dossier/FonctionsAccesClient.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using outils_dossier::AliasCommun;

// The function codes of the year-end assistants' catalogue (64 assistants, several sharing a code).
constexpr std::array<std::string_view, 54> CodesAssistantsORI = {
    "CXLS", "RCRQ", "RABO", "ISAI", "RFAR", "RSDF", "RCHP", "RCCA", "RCAP", "RCHM", "CRBQ", "RAGI", "RVMP",
    "RCOMPTAVMP", "RICC", "REMP", "RCTC", "RCBC", "RCRB", "RLOF", "RDA2", "RFAE", "RSDC", "RCDO", "RPRP",
    "RPAR", "RPCA", "RAMA", "RSTK", "RGCP", "RRAP", "RRTT", "RRDA", "RPMR", "RCCS", "RTVA", "RCSS", "RPEC",
    "RFCP", "RTEC", "RTVT", "RFRF", "RTXA", "RTXF", "RTSA", "RTXP", "RTAP", "RGIS", "RDPI", "RTVV", "RTIC",
    "RKSO", "RAFR", "RSUB"};

// A function-local static is built on first use, so services can be installed or asked for at any
// point of the start-up. An empty member means the caller must fall back on its own default.
TServicesDroits& ServicesDroits() {
  static TServicesDroits services;
  return services;
}

// Key search on the index; an empty text value is also looked for as NULL.
bool Chercher(TMemTable& Table, const std::string& Index, std::vector<Variant> Valeurs) {
  // The values go first as given. Valeurs is a copy because the retry below rewrites it.
  if (ChercherCleSurIndex(Table, Index, Valeurs)) return true;
  bool vide = false;
  // Every empty text becomes NULL in the same pass, so there is one retry and not one per
  // combination. {"X1", "CAB", ""} is sought again as {"X1", "CAB", NULL}.
  for (Variant& v : Valeurs) {
    if (v.Est<std::string>() && v.Lire<std::string>().empty()) {
      v = Variant::Null();
      vide = true;
    }
  }
  // With no empty value the retry would repeat the same search, so it is skipped.
  return vide && ChercherCleSurIndex(Table, Index, Valeurs);
}

// The table loaded from the statement with its unique index made current.
void Charger(TMemTable& Table, const std::string& Requete, const std::string& Index, const std::string& Champs) {
  Table.Close();
  ChargerTableMemoire(Table, AliasCommun, Requete, false);
  // The index definition can outlive a reload, so it is added just once. Later calls find it by
  // name and only rebuild it.
  if (Table.IndexDefs().IndexOf(Index) < 0) Table.AddIndex(Index, Champs, ixUnique);
  Table.UpdateIndexes();
  Table.SetIndexName(Index);
}

// The profile of the collaborator (dossier row, firm row, "*" row), changed by the dossier's profile
// evolution; MessageSansProfil (one "%s": the collaborator) when he has none.
std::string ProfilCollaborateur(const std::string& ColCode, const std::string& CabCode, const std::string& DosCode,
                                const char* MessageSansProfil) {
  TSecuritesCommun& s = SecuritesCommun();
  TMemTable& table = s.kbmMemTableDOSSIER_COLLABORATEUR_SECURITE;
  // The order of the three searches is the precedence, and the first hit stops them with the table
  // on the row found, which the SECU_CODE read below relies on. With a firm row "P1" and a "*" row
  // "ADMI", the answer is "P1". An empty DosCode skips the first search, which would be the same
  // as the second.
  const bool trouve = (!DosCode.empty() && Chercher(table, "COL_DOS", {ColCode, CabCode, DosCode})) ||
                      Chercher(table, "COL_DOS", {ColCode, CabCode, std::string()}) ||
                      Chercher(table, "COL_DOS", {ColCode, std::string("*"), std::string()});
  if (!trouve) throw EGestion(Format(MessageSansProfil, ColCode));
  std::string profil = table.FieldByName("SECU_CODE").AsString();
  // The key holds the profile just found, so one dossier may change one profile and leave the
  // others. The replacement is not looked up again: one step, never a chain. CabCode is the firm
  // asked about, even when the profile came from the "*" row.
  if (!DosCode.empty() && Chercher(s.KbmMemTableDOSSIER_SECU_EVOLUTION, "SECU_EVO_DOS", {CabCode, DosCode, profil}))
    profil = s.KbmMemTableDOSSIER_SECU_EVOLUTION.FieldByName("DSE_SECU_EVO").AsString();
  return profil;
}

bool RegleProfil(const std::string& ColCode, const std::string& FoncCode, const std::string& DosCode,
                 const std::string& CabCode) {
  // A missing profile leaves here as EGestion, not as false, so callers cannot treat it as a plain
  // refusal.
  return ProfilAutoriseFonction(
      ProfilCollaborateur(ColCode, CabCode, DosCode,
                          "Erreur: collaborateur \"%s\" ne comporte pas de sécurité par défaut !"),
      FoncCode);
}

bool RegleAccesDossier(const std::string& ColCode, const std::string& DosCode) {
  // This test has to come before the lookup: in a firm without collaborators there may be no
  // profile row, and ProfilCollaborateur would raise instead of letting the dossier open.
  if (ColCode.empty() || DataModuleBDDCommun().NbCollaborateurs() == 0) return true;
  // The comparison is made on the profile after the dossier's evolution. An evolution to "RIEN"
  // therefore closes one dossier to a collaborator who can open the others.
  return ProfilCollaborateur(ColCode, CodeCabinetEnCours(), DosCode,
                             "Erreur: collaborateur %s ne comporte pas de sécurité par défaut !") != "RIEN";
}

// A table of the commons data module that is open and holds the function on its primary key.
bool TableCommunContient(TKELTable* Table, const std::string& FoncCode) {
  // A null or closed table answers false, with opposite effects for the two callers: with
  // INST_FONCTION every function is refused, with FONCTION_DESACTIVER none is switched off.
  return Table != nullptr && Table->Active() && Chercher(*Table, "PrimaryKey", {FoncCode});
}

// The rule of company access. A function absent from INST_FONCTION is refused. A firm collaborator
// in the company's web accounting is then judged on his profile, and a web user on the
// FONC_ACCESCLIENT flag and his list of granted functions.
bool AutoriserAccesClient(const std::string& ColCode, const std::string& FoncCode, const std::string& DosCode,
                          const std::string& CabCode) {
  TKELTable* inst = DataModuleBDDCommun().TableINST_FONCTION();
  if (!TableCommunContient(inst, FoncCode)) return false;
  const bool collabCabinet = ConnexionCollaborateur().AccesCollabComptaEntWeb();
  const bool zir = KELParametre::Existe("/ACCES_COLLAB_ZIR");
  // For a firm collaborator the assistants skip the FONC_ACCESCLIENT flag, and the profile alone
  // decides. "RCRQ" is in the catalogue too but is kept out here, so it goes through the flag like
  // an ordinary function.
  if (collabCabinet && FoncCode != "RCRQ" && EstFonctionAssistantORI(FoncCode))
    return zir || RegleProfil(ColCode, FoncCode, DosCode, CabCode);
  // The search in TableCommunContient left the table on this function's row. A search on the same
  // table placed between the two would make this read another function's flag.
  if (!inst->FieldByName("FONC_ACCESCLIENT").AsBoolean()) return false;
  bool resultat = !((FoncCode == "TRST" || FoncCode == "TSVG") && KELParametre::Existe("/UUID="));
  // The profile can only take a right away here: it is not read once the function is refused. With
  // "/ACCES_COLLAB_ZIR" it is not read at all.
  if (resultat && collabCabinet && !zir) resultat = RegleProfil(ColCode, FoncCode, DosCode, CabCode);
  const bool webConnecte =
      ServicesDroits().DossierWebConnecte ? ServicesDroits().DossierWebConnecte() : kel::DossierWebConnecte(false);
  if (resultat && !collabCabinet && !CodeDossierEnCours().empty() && webConnecte) {
    TMemTable* liste = ServicesDroits().TableFonctionAccesClient ? ServicesDroits().TableFonctionAccesClient()
                                                           : &DataModuleBDDCompta().kbmMemTableFonctionAccesClient();
    // A list that is missing, closed or empty leaves the answer as it stands. A loaded one has the
    // last word: with only "TSVG" in it, every other function that came this far is refused.
    if (liste != nullptr && liste->Active() && !liste->IsEmpty()) resultat = liste->Locate("FONC_CODE", {FoncCode}, 0);
  }
  return resultat;
}

}  // namespace

bool EstFonctionAssistantORI(const std::string& FoncCode) {
  // The comparison is exact, case included: "rtva" is not found.
  return std::find(CodesAssistantsORI.begin(), CodesAssistantsORI.end(), FoncCode) != CodesAssistantsORI.end();
}

TSecuritesCommun::TSecuritesCommun() {
  kbmMemTableFONCTION.SetName("kbmMemTableFONCTION");
  kbmMemTableSECURITE_FONCTION.SetName("kbmMemTableSECURITE_FONCTION");
  kbmMemTableDOSSIER_COLLABORATEUR_SECURITE.SetName("kbmMemTableDOSSIER_COLLABORATEUR_SECURITE");
  KbmMemTableDOSSIER_SECU_EVOLUTION.SetName("KbmMemTableDOSSIER_SECU_EVOLUTION");
}

TSecuritesCommun& SecuritesCommun() {
  static TSecuritesCommun securites;
  return securites;
}

// The whole set is replaced, so a member left empty also removes a service installed earlier.
void DefinirServicesDroits(TServicesDroits Valeur) { ServicesDroits() = std::move(Valeur); }

// The four copies are loaded one after the other with nothing undone on failure. If the third load
// raises, the first two are already new and the fourth is untouched.
void ChargerSecuritesEnMemoire() {
  TSecuritesCommun& s = SecuritesCommun();
  Charger(s.kbmMemTableFONCTION, "SELECT * FROM FONCTION", "PrimaryKey", "FONC_CODE");
  Charger(s.kbmMemTableSECURITE_FONCTION, "SELECT * FROM SECURITE_FONCTION", "PrimaryKey", "SECU_CODE;FONC_CODE");
  // COL_CODE is trimmed because the key search compares whole values, and a code stored with
  // trailing blanks would never match. DOS_CODE is left as stored, empty or NULL, which Chercher
  // copes with.
  Charger(
      s.kbmMemTableDOSSIER_COLLABORATEUR_SECURITE,
      "SELECT DCS_AUTO, TRIM(COL_CODE) AS COL_CODE, SECU_CODE, CAB_CODE, DOS_CODE FROM DOSSIER_COLLABORATEUR_SECURITE",
      "COL_DOS", "COL_CODE;CAB_CODE;DOS_CODE");
  Charger(s.KbmMemTableDOSSIER_SECU_EVOLUTION, "SELECT * FROM DOSSIER_SECU_EVOLUTION", "SECU_EVO_DOS",
          "CAB_CODE;DOS_CODE;SECU_CODE");
}

TAppli ApplisInstallees() {
  auto requete = KELBdd::CreerRequete(
      AliasCommun, "SELECT FONC_CODE FROM FONCTION WHERE FONC_CODE IN (\"CSAI\", \"ISAI\", \"PCBU\", \"RGUI\", \"RTVA\")");
  TAppli applis;
  for (requete->First(); !requete->Eof(); requete->Next()) {
    // The statement returns just the five codes it names, so the last branch stands for "RGUI" and
    // "RTVA", and the set keeps aORI once when both are there. A code added to the IN list needs
    // its own branch, or it would count as aORI.
    const std::string code = UpperCase(Trim(requete->Fields()[0]->AsString()));
    if (code == "CSAI") applis.insert({aCompta, aPlaq});
    else if (code == "ISAI") applis.insert(aImmo);
    else if (code == "PCBU") applis.insert(aPaie);
    else applis.insert(aORI);
  }
  return applis;
}

bool ProfilAutoriseFonction(const std::string& Profil, const std::string& FoncCode) {
  if (Profil == "ADMI") return true;
  // "RIEN" is tested before the search, so it is refused even if SECURITE_FONCTION held rows for
  // it.
  return Profil != "RIEN" && Chercher(SecuritesCommun().kbmMemTableSECURITE_FONCTION, "PrimaryKey", {Profil, FoncCode});
}

// The refusals that apply to everybody come first, which is why an unknown or switched-off
// function is denied before "ADMI" is ever looked at. Company access then takes over the whole
// decision, and the profile rule serves the ordinary mode.
bool AutoriserFonctionCabinet(const std::string& ColCode, const std::string& FoncCode, const std::string& DosCode,
                              const std::string& CabCode) {
  TSecuritesCommun& s = SecuritesCommun();
  if (!Chercher(s.kbmMemTableFONCTION, "PrimaryKey", {FoncCode})) return false;
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  if (TableCommunContient(commun.TableFONCTION_DESACTIVER(), FoncCode)) return false;
  if (commun.ModeAccesClient()) return AutoriserAccesClient(ColCode, FoncCode, DosCode, CabCode);
  // An empty collaborator code or a firm without collaborators falls through to the grant below,
  // with no profile lookup and so no exception.
  if (!ColCode.empty() && commun.NbCollaborateurs() > 0) return RegleProfil(ColCode, FoncCode, DosCode, CabCode);
  return true;
}

bool AutoriserFonctionDossier(const std::string& ColCode, const std::string& FoncCode, const std::string& DosCode) {
  return AutoriserFonctionCabinet(ColCode, FoncCode, DosCode, CodeCabinetEnCours());
}

bool AutoriserFonction(const std::string& FoncCode) {
  // "TOUV" concerns the list, not the open dossier: asked through here, a dossier row or an
  // evolution could change the answer. AutoriserVoirListeDossiers goes through
  // AutoriserFonctionSansDossier and does not meet this test.
  if (FoncCode == "TOUV" && KELSysteme::EstEnvironnementDeveloppementActif())
    throw EGestion(
        "Appel de cette méthode non autorisé pour la fonction \"TOUV\", veuillez utilisez la méthode "
        "\"AutoriserVoirListeDossiers()\" !");
  return AutoriserFonctionDossier(CodeCollaborateur(), FoncCode, CodeDossierEnCours());
}

bool AutoriserFonctionSansDossier(const std::string& FoncCode) {
  // The empty dossier code leaves out both the dossier row and the profile evolution, so the
  // answer is the one at firm level.
  return AutoriserFonctionDossier(CodeCollaborateur(), FoncCode, std::string());
}

bool AutoriserVoirListeDossiers() { return AutoriserFonctionSansDossier("TOUV"); }

bool AutoriserAccesDossier(const std::string& ColCode, const std::string& DosCode) {
  if (!DataModuleBDDCommun().ModeAccesClient()) return RegleAccesDossier(ColCode, DosCode);
  // The dossier is compared before any profile, so even "ADMI" opens no other dossier in company
  // access.
  if (DosCode != ConnexionCollaborateur().CodeDossierAccesClient()) return false;
  if (ConnexionCollaborateur().AccesCollabComptaEntWeb() && !KELParametre::Existe("/ACCES_COLLAB_ZIR"))
    return RegleAccesDossier(ColCode, DosCode);
  return true;
}

// Unlike ProfilCollaborateur, this gives the stored profile without any dossier evolution, and a
// collaborator without a row gives an empty text instead of an exception.
std::string LireSecuriteCollaborateur(const std::string& CabCode, const std::string& ColCode) {
  // Only a single blank stands for the open firm. An empty CabCode is searched as it is.
  const std::string cabinet = CabCode == " " ? CodeCabinetEnCours() : CabCode;
  const std::string collaborateur = ColCode.empty() ? CodeCollaborateur() : ColCode;
  TMemTable& table = SecuritesCommun().kbmMemTableDOSSIER_COLLABORATEUR_SECURITE;
  // The memory copy serves once it is loaded, and its answer is final even when empty. The query
  // below is for calls made before ChargerSecuritesEnMemoire.
  if (table.Active()) {
    if (Chercher(table, "COL_DOS", {collaborateur, cabinet, std::string()}) ||
        Chercher(table, "COL_DOS", {collaborateur, std::string("*"), std::string()}))
      return table.FieldByName("SECU_CODE").AsString();
    return {};
  }
  // The firm row before the "*" row, as in memory ("*" sorts before every letter and digit).
  const KELValSQL& sql = KELValSQLJet::Instance();
  auto requete = KELBdd::CreerRequete(
      AliasCommun, "SELECT SECU_CODE, COL_CODE, DOS_CODE FROM DOSSIER_COLLABORATEUR_SECURITE WHERE COL_CODE = " +
                      sql.Texte(collaborateur) + " AND (CAB_CODE = " + sql.Texte(cabinet) +
                      " OR CAB_CODE = \"*\") AND (DOS_CODE = \"\" OR DOS_CODE IS NULL) ORDER BY CAB_CODE DESC");
  return requete->IsEmpty() ? std::string() : requete->FieldByName("SECU_CODE").AsString();
}

std::string MotDePasseCollaborateur() {
  if (DataModuleBDDCommun().ModeAccesClient()) return ConnexionCollaborateur().MDPAccesClient();
  return KELBdd::RecupererValeurChampStr(AliasCommun, "COLLABORATEUR", "COL_CODE", CodeCollaborateur(), "COL_MDP");
}

std::string LibelleFonction(const std::string& FoncCode) {
  if (FoncCode.empty()) return {};
  return KELBdd::RecupererValeurChampStr(AliasCommun, "FONCTION", "FONC_CODE", FoncCode, "FONC_LIB");
}

// Returned by reference so that a caller can assign the setting. ReinitialiserControleSecurite
// writes the value held at the moment of its call.
std::string& ValeurControleSecurite() {
  static std::string valeur = "314159265";
  return valeur;
}

void ReinitialiserControleSecurite(const std::string& Alias) {
  // The table is emptied first, so it ends with a single row whatever it held before.
  KELBdd::ExecuterSQL(Alias, "DELETE * FROM CONTROLESECU");
  KELBdd::ExecuterSQL(Alias, "INSERT INTO CONTROLESECU (SOMME) VALUES (" +
                                 KELValSQLJet::Instance().Texte(ValeurControleSecurite()) + ") ");
}

}  // namespace kel

namespace kel {

TMemTable* TableFonctionAccesClient() {
  // No fallback here, whereas AutoriserAccesClient turns to the accounting module's table. Without
  // an installed service AccesClientAvecFonctions therefore answers false.
  return ServicesDroits().TableFonctionAccesClient ? ServicesDroits().TableFonctionAccesClient() : nullptr;
}

bool AccesClientAvecFonctions() {
  // The existence test comes first, so a call made before the commons data module is created
  // answers false without asking for it.
  if (!DataModuleBDDCommunCree() || !DataModuleBDDCommun().ModeAccesClient()) return false;
  if (ConnexionCollaborateur().AccesCollabComptaEntWeb()) return false;
  TMemTable* liste = TableFonctionAccesClient();
  return liste != nullptr && liste->Active() && !liste->IsEmpty();
}

}  // namespace kel
